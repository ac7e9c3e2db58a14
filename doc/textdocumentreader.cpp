/*
 * Converts a QTextDocument back into the program's Document. A Reader walks the root frame in
 * order and turns each block into text, picture and page-break items. Each table becomes a
 * TableItem whose cells are read recursively. Each Qt format becomes a text or paragraph style
 * merged into the new document's sheet. The sheet starts from the base document's, so matching
 * styles are reused and only new looks are appended.
 */
#include "doc/textdocumentreader.h"

#include "doc/cellborderformat.h"
#include "doc/docrenderer.h"
#include "doc/pagebreakitem.h"
#include "doc/pictureitem.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

// Converts layout pixels at DocRenderer::LayoutDpi to points, at 72 points per inch.
double pxToPt(double px) { return px * 72.0 / DocRenderer::LayoutDpi; }

class Reader {
public:
    Reader(const QTextDocument &text, Document &doc) : mText(text), mDoc(doc) {}

    // Blocks and frames of a frame or a cell, in order.
    void readFrame(QTextFrame::iterator it, ItemList &items)
    {
        // Records whether the previous entry was a table, because the trailing empty block Qt adds
        // follows one.
        bool afterTable = false;
        for (; !it.atEnd(); ++it) {
            const QTextFrame *frame = it.currentFrame();
            if (const QTextTable *table = qobject_cast<const QTextTable *>(frame))
                readTable(table, items);
            else if (frame)
                readFrame(frame->begin(), items);
            else if (!isStructural(it, afterTable))
                readBlock(it.currentBlock(), items);
            afterTable = qobject_cast<const QTextTable *>(frame) != nullptr;
        }
    }

private:
    // Qt keeps empty blocks around tables (one in front of a table that begins a frame, one after
    // a table that ends it); they are no paragraphs of ours. Rendered ones carry a mark.
    static bool isStructural(QTextFrame::iterator it, bool afterTable)
    {
        const QTextBlock block = it.currentBlock();
        // length() counts the block separator, so a length above 1 means the block holds text and
        // is kept.
        if (block.length() > 1)
            return false;
        if (block.blockFormat().boolProperty(DocRenderer::StructuralBlockProperty))
            return true;
        // An unmarked empty block counts as structural only when it directly follows a table and
        // is the last entry of its frame.
        return afterTable && (++it).atEnd();
    }

    TextStyle textStyle(const QTextCharFormat &format) const
    {
        const QFont font = format.font().resolve(mText.defaultFont());
        TextStyle style;
        style.fontFamily = font.families().value(0, font.family());
        // pointSizeF() is not positive for a font sized in pixels, so the size of text style 0 is
        // used instead.
        style.sizePt = font.pointSizeF() > 0 ? font.pointSizeF() : mDoc.styles().textStyle(0).sizePt;
        style.bold = font.weight() >= QFont::DemiBold;
        style.italic = font.italic();
        style.underline = font.underline();
        style.strikeOut = font.strikeOut();
        style.overline = font.overline();
        if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            style.script = TextStyle::Script::Subscript;
        else if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            style.script = TextStyle::Script::Superscript;
        if (format.foreground().style() != Qt::NoBrush)
            style.color = format.foreground().color();
        if (format.background().style() != Qt::NoBrush)
            style.backColor = format.background().color();
        style.hypertext = format.isAnchor();
        style.unicode = true;
        return style;
    }

    // The spacing the paragraph was given; else (a paragraph pasted in) what its line height
    // comes to, within the range a document may hold.
    int lineSpacingPercent(const QTextBlockFormat &format, const QTextCharFormat &lead) const
    {
        double percent = 100;
        // A spacing stored by DocRenderer wins; otherwise it is derived from Qt's line height
        // type.
        if (format.hasProperty(DocRenderer::LineSpacingProperty)) {
            percent = format.intProperty(DocRenderer::LineSpacingProperty);
        } else if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight) {
            percent = format.lineHeight();
        } else if (format.lineHeightType() == QTextBlockFormat::LineDistanceHeight) {
            const QFont font = lead.font().resolve(mText.defaultFont());
            const double line = QFontMetricsF(font, mText.documentLayout()->paintDevice()).lineSpacing();
            // Example: a LineDistanceHeight of 6 px on a font with 20 px line spacing gives 100 +
            // 100 × 6 / 20 = 130 percent.
            percent = line > 0 ? 100 + 100 * format.lineHeight() / line : 100;
        }
        // Comparing with >= sends NaN to the minimum as well; values above the minimum are capped
        // at MaxLineSpacing and rounded.
        if (!(percent >= ParaStyle::MinLineSpacing))  // NaN included
            return ParaStyle::MinLineSpacing;
        return qRound(std::min(percent, double(ParaStyle::MaxLineSpacing)));
    }

    ParaStyle paraStyle(const QTextBlockFormat &format, const QTextCharFormat &lead) const
    {
        ParaStyle style;
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        // Only the horizontal bits are tested, centre first; any other alignment keeps the
        // ParaStyle default.
        if (align & Qt::AlignHCenter)
            style.alignment = ParaStyle::Align::Center;
        else if (align & Qt::AlignRight)
            style.alignment = ParaStyle::Align::Right;
        else if (align & Qt::AlignJustify)
            style.alignment = ParaStyle::Align::Justify;
        style.lineSpacingPercent = lineSpacingPercent(format, lead);
        style.leftIndentPt = pxToPt(format.leftMargin());
        style.rightIndentPt = pxToPt(format.rightMargin());
        style.firstIndentPt = pxToPt(format.textIndent());
        style.spaceBeforePt = pxToPt(format.topMargin());
        style.spaceAfterPt = pxToPt(format.bottomMargin());
        if (format.background().style() != Qt::NoBrush)
            style.background = format.background().color();
        return style;
    }

    void readBlock(const QTextBlock &block, ItemList &items)
    {
        const QTextBlockFormat format = block.blockFormat();
        // A break before the paragraph becomes its own item ahead of the text; a break after it
        // follows the text.
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            items.push_back(std::make_unique<PageBreakItem>());
        // The first fragment's format stands for the paragraph when its line height is measured;
        // an empty block offers only its block char format.
        const QTextCharFormat lead = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
        const int para = mDoc.styles().mergeParaStyle(paraStyle(format, lead), -1);
        const size_t first = items.size();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            readFragment(it.fragment(), para, items);
        // A block with no fragments still yields one empty text item, so the paragraph is not
        // lost.
        if (items.size() == first) {
            items.push_back(std::make_unique<TextItem>(QString(), textNo(block.charFormat()), para));
            items.back()->setTag(block.charFormat().toolTip());
        }
        // first always indexes this paragraph's first item: every fragment adds at least one item,
        // and an empty block adds the fallback.
        items[first]->setStartsParagraph(true);
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
            items.push_back(std::make_unique<PageBreakItem>());
    }

    int textNo(const QTextCharFormat &format) { return mDoc.styles().mergeTextStyle(textStyle(format), -1); }

    void readFragment(const QTextFragment &fragment, int para, ItemList &items)
    {
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // Each character of an image fragment is one image, so a fragment of length n gives n
            // pictures.
            for (int i = 0; i < fragment.length(); ++i)
                items.push_back(picture(format.toImageFormat(), para));
            return;
        }
        const int style = textNo(format);
        // A line separator (Shift+Enter) ends a paragraph here.
        const QStringList lines = fragment.text().split(QChar::LineSeparator);
        for (int i = 0; i < lines.size(); ++i) {
            // Example: a fragment of a line separator followed by "b" splits into "" and "b". The
            // leading empty piece is dropped, and "b" is added with i > 0 marking that it follows
            // a separator.
            if (lines[i].isEmpty() && i == 0 && lines.size() > 1)
                continue;
            auto item = std::make_unique<TextItem>(lines[i], style, para, i > 0);
            item->setTag(format.toolTip());
            items.push_back(std::move(item));
        }
    }

    std::unique_ptr<DocItem> picture(const QTextImageFormat &format, int para) const
    {
        // Looks the image up as a document resource first, as a QImage and then as a QPixmap; only
        // after that is the name loaded as a file.
        const QVariant resource = mText.resource(QTextDocument::ImageResource, QUrl(format.name()));
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image = resource.value<QPixmap>().toImage();
        if (image.isNull())
            image.load(format.name());
        auto item = std::make_unique<PictureItem>(image);
        item->setParaStyleNo(para);
        item->setTag(format.toolTip());
        const QSize size(qRound(format.width()), qRound(format.height()));
        // An unset width or height is 0, which makes the size empty, so the picture keeps its
        // natural size.
        if (!size.isEmpty() && size != image.size())
            item->setDisplaySize(size);
        return item;
    }

    void readTable(const QTextTable *table, ItemList &items)
    {
        auto item = std::make_unique<TableItem>(table->rows(), table->columns(), TableItem::NoCells{});
        const QTextTableFormat format = table->format();
        // No cells exist yet, so this only stores the width, which CellBorderFormat then uses as
        // each cell's fallback.
        item->setBorderWidthPt(pxToPt(format.border()));
        const double tableBorder = item->borderWidthPt();
        item->setCellPaddingPt(pxToPt(format.cellPadding()));
        if (format.width().type() == QTextLength::PercentageLength)
            item->setWidthPercent(qRound(format.width().rawValue()));
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // cellAt returns the covering cell for every slot of a span, so a cell is placed
                // only at its top-left slot. Example: a cell at (0,0) spanning two columns comes
                // back for (0,1) with column 0 and is skipped there.
                if (cell.row() == r && cell.column() == c)
                    item->setCell(r, c, readCell(cell, tableBorder));
            }
        items.push_back(std::move(item));
    }

    std::unique_ptr<TableCell> readCell(const QTextTableCell &cell, double tableBorder)
    {
        auto result = std::make_unique<TableCell>();
        result->setSpan(cell.rowSpan(), cell.columnSpan());
        result->setBorders(CellBorderFormat(cell.format().toTableCellFormat(), tableBorder));
        const QBrush back = cell.format().background();
        if (back.style() != Qt::NoBrush)
            result->setBackColor(back.color());
        // Cell contents go through readFrame again, so tables and frames inside a cell are read
        // the same way.
        readFrame(cell.begin(), result->items());
        return result;
    }

    const QTextDocument &mText;
    Document &mDoc;
};

}  // namespace

Document TextDocumentReader::read(const QTextDocument &text, const Document &base)
{
    // Starts from the base's styles, page setup and background, but from none of its items.
    Document doc(base.styles(), base.pageSetup());
    doc.setBackground(base.background());
    Reader(text, doc).readFrame(text.rootFrame()->begin(), doc.items());
    doc.normalizeParagraphs();
    return doc;
}

}  // namespace corvanta
