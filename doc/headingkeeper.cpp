#include "doc/headingkeeper.h"

#include "doc/docrenderer.h"
#include "doc/standardstyles.h"
#include "doc/textitem.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <set>
#include <vector>

namespace corvanta {

namespace {

bool isHeadingStyle(int textStyleNo)
{
    return textStyleNo == StandardStyles::Heading || textStyleNo == StandardStyles::Subheading
           || textStyleNo == StandardStyles::Subheading1;
}

// Blocks that show something on the page: the empty blocks Qt keeps around tables and empty
// paragraphs do not, a table's cells do even when empty.
bool shows(const QTextBlock &block)
{
    if (block.blockFormat().hasProperty(DocRenderer::StructuralBlockProperty))
        return false;
    return !block.text().isEmpty() || QTextCursor(block).currentTable();
}

QTextBlock nextShown(QTextBlock block)
{
    for (block = block.next(); block.isValid() && !shows(block); block = block.next()) {
    }
    return block;
}

QTextBlock previousShown(QTextBlock block)
{
    for (block = block.previous(); block.isValid() && !shows(block); block = block.previous()) {
    }
    return block;
}

// Whether the author put a page break before the block (or before the table it begins).
bool breaksBefore(const QTextBlock &block)
{
    if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        return true;
    const QTextTable *table = QTextCursor(block).currentTable();
    return table && (table->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

class PagedLines {
public:
    PagedLines(QTextDocument &body, double pageHeight) : mLayout(*body.documentLayout()), mHeight(pageHeight) {}

    // The page (0-based) of the block's first or last line; -1 for a block without lines.
    int first(const QTextBlock &block) const { return pageOf(block, false); }
    int last(const QTextBlock &block) const { return pageOf(block, true); }

private:
    int pageOf(const QTextBlock &block, bool lastLine) const
    {
        const double top = mLayout.blockBoundingRect(block).top();  // lays the block out
        const QTextLayout *lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            return -1;
        const QTextLine line = lines->lineAt(lastLine ? lines->lineCount() - 1 : 0);
        return int(std::floor((top + line.y() + 0.5) / mHeight));
    }

    QAbstractTextDocumentLayout &mLayout;
    double mHeight;
};

// The block numbers of the top-level paragraphs that open with an item in a heading style.
std::vector<int> headingBlocks(const QTextDocument &body, const Document &source, const PositionMap &positions)
{
    std::vector<int> blocks;
    for (int i = 0; i < source.itemCount() && i < positions.itemCount(); ++i) {
        const DocItem &item = *source.item(i);
        const bool opens = i == 0 || item.startsParagraph() || source.item(i - 1)->isTable();
        if (opens && item.isText() && isHeadingStyle(item.textStyleNo()) && !item.asText()->text().isEmpty())
            blocks.push_back(body.findBlock(positions.startOf(i)).blockNumber());
    }
    return blocks;
}

}  // namespace

int KeepHeadingsWithNext(QTextDocument &body, const Document &source, const PositionMap &positions,
                         double pageHeight)
{
    if (pageHeight <= 0)
        return 0;
    const std::vector<int> numbers = headingBlocks(body, source, positions);
    const std::set<int> headings(numbers.begin(), numbers.end());
    const PagedLines pages(body, pageHeight);
    int moved = 0;
    // In reading order, so each heading is judged on the pages the moves before it made.
    for (const int number : numbers) {
        const QTextBlock heading = body.findBlockByNumber(number);
        const QTextBlock next = nextShown(heading);
        const int page = pages.last(heading);
        if (!next.isValid() || page < 0 || pages.first(next) <= page || breaksBefore(next))
            continue;
        // The headings right above it on its page go along (a chapter's over its first section's).
        QTextBlock first = heading;
        QTextBlock before = previousShown(first);
        while (before.isValid() && headings.count(before.blockNumber()) && pages.last(before) == pages.first(first)) {
            first = before;
            before = previousShown(first);
        }
        // Headings that open their page (or the body) have nowhere better to go.
        if (!before.isValid() || pages.last(before) != pages.first(first))
            continue;
        QTextBlockFormat format = first.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(first).setBlockFormat(format);
        // The layout redoes a changed block only and moves the blocks after it as they were
        // broken into pages: a block that straddled a page end keeps its old break. Marking
        // everything from the moved heading on as changed lays that part out anew, so every
        // later page breaks where it now ends; what lies before it is not laid out again.
        body.markContentsDirty(first.position(), body.characterCount() - first.position());
        ++moved;
    }
    return moved;
}

}  // namespace corvanta
