/*
 * Turns a Document into a QTextDocument. build() makes an empty text document with a null page
 * size and a fixed-DPI measuring device, then one Builder walks the top-level items in order and
 * writes paragraphs, text runs, images and tables through a single cursor, appending each item's
 * start and end to the PositionMap. A page-break item only sets a pending flag; the next paragraph
 * or table turns it into a break-before policy. The render overloads then give the finished
 * document a width or a page size, which lays it out once; renderPages also puts the sheet margins
 * on the root frame and keeps headings with what follows them.
 */
#include "doc/docrenderer.h"

#include "doc/cellborderformat.h"
#include "doc/fontsubstitutes.h"
#include "doc/headingkeeper.h"
#include "doc/pictureitem.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <climits>
#include <map>
#include <utility>

namespace corvanta {

namespace {

// Prefix of every link href made here; itemFromLink rejects any href that lacks it.
const QString kLinkScheme = QStringLiteral("item:");

// The paint device the layout measures fonts on: the same everywhere, so pages break alike.
QPaintDevice *layoutDevice()
{
    // The 1x1 image serves only for its resolution; the function-local static is made once, on
    // first use.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 96 / 0.0254 is about 3779.5, so the image holds 3780 dots per meter, which reads back as
        // about 96.01 dpi.
        const int dotsPerMeter = qRound(DocRenderer::LayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// Each style field maps to one format property, so two equal styles give equal formats.
QTextCharFormat charFormat(const TextStyle &style)
{
    QTextCharFormat format;
    format.setFontFamilies(DocumentFontFamilies(style.fontFamily));
    format.setFontPointSize(style.sizePt);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setFontStrikeOut(style.strikeOut);
    format.setFontOverline(style.overline);
    // Any other script value leaves the vertical alignment at its default.
    if (style.script == TextStyle::Script::Subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    else if (style.script == TextStyle::Script::Superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    format.setForeground(style.color);
    // An invalid back color sets no background, so the text gets no fill.
    if (style.backColor.isValid())
        format.setBackground(style.backColor);
    return format;
}

// Only the fields that choose the face and its size are set; the font serves for metrics and as
// the default font.
QFont fontOf(const TextStyle &style)
{
    QFont font;
    font.setFamilies(DocumentFontFamilies(style.fontFamily));
    font.setPointSizeF(style.sizePt);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

// Line spacing adds its share of the leading text style's line height between lines; unlike a
// proportional height it does not stretch lines that hold a tall picture.
QTextBlockFormat blockFormat(const ParaStyle &style, const TextStyle &lead)
{
    QTextBlockFormat format;
    switch (style.alignment) {
    case ParaStyle::Align::Center: format.setAlignment(Qt::AlignHCenter); break;
    case ParaStyle::Align::Right: format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case ParaStyle::Align::Justify: format.setAlignment(Qt::AlignJustify); break;
    default: format.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    }
    // At 150% with a leading line spacing of 20 px, Qt is given a line distance of 20 * 50 / 100 =
    // 10 px. At 80% each line is 80% of its own height. At exactly 100% neither height nor
    // property is set.
    if (style.lineSpacingPercent > 100) {
        const double lineHeight = QFontMetricsF(fontOf(lead), layoutDevice()).lineSpacing();
        format.setLineHeight(lineHeight * (style.lineSpacingPercent - 100) / 100.0,
                             QTextBlockFormat::LineDistanceHeight);
    } else if (style.lineSpacingPercent < 100) {
        format.setLineHeight(style.lineSpacingPercent, QTextBlockFormat::ProportionalHeight);
    }
    // A block without this property therefore means 100%.
    if (style.lineSpacingPercent != 100)
        format.setProperty(DocRenderer::LineSpacingProperty, style.lineSpacingPercent);
    // Points become layout pixels, for example 12 pt * 96 / 72 = 16 px.
    format.setLeftMargin(DocRenderer::ptToPx(style.leftIndentPt));
    format.setRightMargin(DocRenderer::ptToPx(style.rightIndentPt));
    format.setTextIndent(DocRenderer::ptToPx(style.firstIndentPt));
    format.setTopMargin(DocRenderer::ptToPx(style.spaceBeforePt));
    format.setBottomMargin(DocRenderer::ptToPx(style.spaceAfterPt));
    if (style.background.isValid())
        format.setBackground(style.background);
    return format;
}

// Writes items through a cursor; one instance per document.
class Builder {
public:
    // A new QTextDocument already holds one empty block; the cursor starts inside it at position
    // 0.
    Builder(const Document &doc, QTextDocument *text) : mDoc(doc), mText(text), mCursor(text) {}

    void build(PositionMap *positions)
    {
        // fresh starts true, so the first item fills the existing block instead of adding a new
        // one in front of it.
        bool fresh = true;
        for (int i = 0; i < mDoc.itemCount(); ++i) {
            int start = 0;
            const int end = writeItem(*mDoc.item(i), i, &fresh, &start);
            // One entry is appended for every top-level item, including breaks and empty tables,
            // so entry i belongs to item i.
            if (positions)
                positions->append(start, end);
        }
    }

private:
    // Writes one item; returns the position after it and sets start to where it begins.
    int writeItem(const DocItem &item, int link, bool *fresh, int *start)
    {
        // A break writes nothing: its start and end are the same position, and the next paragraph
        // or table picks it up.
        if (item.isPageBreak()) {
            mPendingBreak = true;
            *start = mCursor.position();
            return *start;
        }
        // A table opens no paragraph because insertTable makes its own frame. A fresh block
        // (document start, cell start, after a table) is always opened, even by an item that
        // continues a paragraph.
        if ((item.startsParagraph() || *fresh) && !item.isTable())
            openParagraph(item, fresh);
        *start = mCursor.position();
        // An item that is none of these writes nothing, so its start equals its end.
        if (const TextItem *text = item.asText())
            writeText(*text, link);
        else if (const PictureItem *picture = item.asPicture())
            writePicture(*picture, item.tag());
        else if (const TableItem *table = item.asTable())
            return writeTable(*table, link, fresh, start);
        return mCursor.position();
    }

    void openParagraph(const DocItem &item, bool *fresh)
    {
        // A non-text item, such as a picture, takes text style 0 as the lead for its paragraph's
        // line height.
        const int lead = item.isText() ? item.textStyleNo() : 0;
        QTextBlockFormat format = blockFormatOf(item.paraStyleNo(), lead);
        if (mPendingBreak)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // The flag is cleared on every opened paragraph, so a break affects only the first one
        // after it.
        mPendingBreak = false;
        const QTextCharFormat &chars = charFormatOf(lead);
        if (*fresh) {
            // The char format of a cell's first block holds the cell's span: merge, never replace.
            mCursor.setBlockFormat(format);
            mCursor.mergeBlockCharFormat(chars);
        } else {
            // Outside a fresh block a new block is added, with the lead style as its char format.
            mCursor.insertBlock(format, chars);
        }
        *fresh = false;
    }

    void writeText(const TextItem &item, int link)
    {
        const TextStyle &style = mDoc.styles().textStyle(item.textStyleNo());
        QTextCharFormat format = charFormatOf(item.textStyleNo());
        // A link is set only when the style is hypertext and the index is not negative; inside
        // cells the index is the table's.
        if (style.hypertext && link >= 0) {
            format.setAnchor(true);
            format.setAnchorHref(DocRenderer::linkForItem(link));
        }
        if (!item.tag().isEmpty())
            format.setToolTip(item.tag());
        // Empty text inserts no characters but still gives the block its style's char format.
        if (item.text().isEmpty())
            mCursor.mergeBlockCharFormat(format);
        else
            mCursor.insertText(item.text(), format);
    }

    void writePicture(const PictureItem &item, const QString &tag)
    {
        // The counter gives each picture in a build its own resource name (picture-1, picture-2,
        // ...), so the image format finds its own picture and not another one's.
        const QString name = QStringLiteral("picture-%1").arg(++mPictures);
        mText->addResource(QTextDocument::ImageResource, QUrl(name), item.image());
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(item.shownSize().width());
        format.setHeight(item.shownSize().height());
        format.setVerticalAlignment(QTextCharFormat::AlignBaseline);
        if (!tag.isEmpty())
            format.setToolTip(tag);
        mCursor.insertImage(format);
    }

    int writeTable(const TableItem &item, int link, bool *fresh, int *start)
    {
        // A table with no rows or no columns writes nothing; start was already set to this
        // position, so start equals end.
        if (item.rowCount() == 0 || item.columnCount() == 0)
            return mCursor.position();
        QTextTableFormat format;
        format.setBorder(DocRenderer::ptToPx(item.borderWidthPt()));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(Qt::black);
        // Collapsed borders with no spacing draw a single line between adjacent cells.
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(DocRenderer::ptToPx(item.cellPaddingPt()));
        // Only the alignment of the paragraph style matters here, so no lead text style is needed.
        format.setAlignment(blockFormatOf(item.paraStyleNo(), kNoLead).alignment());
        // With no positive percentage the table keeps Qt's default width.
        if (item.widthPercent() > 0)
            format.setWidth(QTextLength(QTextLength::PercentageLength, item.widthPercent()));
        if (mPendingBreak)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        mPendingBreak = false;
        // Placed at the start of a block, a table leaves that block empty in front of it; the
        // block is marked so it is not taken for an item.
        if (*fresh)
            markStructural();  // Qt keeps a block in front of a table; no item of ours
        QTextTable *table = mCursor.insertTable(item.rowCount(), item.columnCount(), format);
        *start = table->firstPosition() - 1;
        fillTable(item, table, link);
        // The cursor moves past the table into the block Qt keeps after it.
        mCursor = table->lastCursorPosition();
        mCursor.movePosition(QTextCursor::NextBlock);
        markStructural();  // the block after a table is empty until an item claims it
        *fresh = true;
        return table->lastPosition() + 1;
    }

    // The formats of a style (and a paragraph style with its leading text style), made once
    // per build: making one resolves fonts, and a report repeats a few styles thousands of times.
    static constexpr int kNoLead = INT_MIN;  // a default text style leads
    // std::map keeps references to its elements valid across later insertions, so the returned
    // reference stays good while the cache grows.
    const QTextCharFormat &charFormatOf(int textStyleNo)
    {
        auto found = mCharFormats.find(textStyleNo);
        if (found == mCharFormats.end())
            found = mCharFormats.emplace(textStyleNo, charFormat(mDoc.styles().textStyle(textStyleNo))).first;
        return found->second;
    }
    const QTextBlockFormat &blockFormatOf(int paraStyleNo, int leadTextStyleNo)
    {
        // The key pairs the paragraph style with its lead, because the line height depends on the
        // lead's font.
        const std::pair<int, int> key(paraStyleNo, leadTextStyleNo);
        auto found = mBlockFormats.find(key);
        if (found == mBlockFormats.end()) {
            // kNoLead uses a default-constructed TextStyle instead of looking one up in the sheet.
            const TextStyle lead = leadTextStyleNo == kNoLead ? TextStyle() : mDoc.styles().textStyle(leadTextStyleNo);
            found = mBlockFormats.emplace(key, blockFormat(mDoc.styles().paraStyle(paraStyleNo), lead)).first;
        }
        return found->second;
    }

    void markStructural()
    {
        // A fresh format replaces the block's whole format, so the block keeps only the marker
        // property.
        QTextBlockFormat format;
        format.setProperty(DocRenderer::StructuralBlockProperty, true);
        mCursor.setBlockFormat(format);
    }

    // Links inside cells name the table, the top-level item that holds them.
    void fillTable(const TableItem &item, QTextTable *table, int link)
    {
        // All spans are merged before any cell is filled, so cellAt sees the final cell layout.
        for (int r = 0; r < item.rowCount(); ++r)
            for (int c = 0; c < item.columnCount(); ++c)
                if (const TableCell *cell = item.cell(r, c); cell && (cell->rowSpan() > 1 || cell->colSpan() > 1))
                    table->mergeCells(r, c, cell->rowSpan(), cell->colSpan());
        for (int r = 0; r < item.rowCount(); ++r)
            for (int c = 0; c < item.columnCount(); ++c)
                if (const TableCell *cell = item.cell(r, c))
                    fillCell(*cell, table->cellAt(r, c), link);
    }

    void fillCell(const TableCell &cell, QTextTableCell textCell, int link)
    {
        // The cell's existing format is the starting point; only its background and borders
        // change.
        QTextTableCellFormat format = textCell.format().toTableCellFormat();
        if (cell.backColor().isValid())
            format.setBackground(cell.backColor());
        SetCellBorderFormat(format, cell.borders());
        textCell.setFormat(format);
        // The outer cursor is saved and restored, because writeItem always works on mCursor. Items
        // inside a cell use their own fresh flag and record no positions.
        const QTextCursor outer = mCursor;
        mCursor = textCell.firstCursorPosition();
        bool fresh = true;
        for (const auto &inner : cell.items()) {
            int start = 0;
            writeItem(*inner, link, &fresh, &start);
        }
        mCursor = outer;
    }

    const Document &mDoc;
    QTextDocument *mText;
    QTextCursor mCursor;
    bool mPendingBreak = false;
    int mPictures = 0;
    std::map<int, QTextCharFormat> mCharFormats;
    std::map<std::pair<int, int>, QTextBlockFormat> mBlockFormats;
};

}  // namespace

// The document built on a null page size, which keeps its layout idle: otherwise every one of
// the build's many small insertions lays out what it touches (a table whole), and the build
// takes time growing with the square of the document. The caller's page size lays it out once.
std::unique_ptr<QTextDocument> DocRenderer::build(const Document &doc, PositionMap *positions)
{
    auto text = std::make_unique<QTextDocument>();
    // See the comment above: the null page size keeps the layout idle until the render call sets
    // the real size.
    text->setPageSize(QSizeF(0, 0));
    text->documentLayout()->setPaintDevice(layoutDevice());
    // Design metrics measure fonts without hinting, so line widths do not depend on the device's
    // hinting.
    text->setUseDesignMetrics(true);
    // A zero margin makes the text width equal to the body width.
    text->setDocumentMargin(0);
    text->setDefaultFont(fontOf(doc.styles().textStyle(0)));
    // The map is cleared first because the Builder only appends to it.
    if (positions)
        positions->clear();
    Builder(doc, text.get()).build(positions);
    return text;
}

std::unique_ptr<QTextDocument> DocRenderer::render(const Document &doc, double widthPx, PositionMap *positions)
{
    auto text = build(doc, positions);
    // A text width with no page height gives one long page laid out at this width.
    text->setTextWidth(widthPx);
    return text;
}

std::unique_ptr<QTextDocument> DocRenderer::render(const Document &doc, const QSizeF &pagePx, PositionMap *positions)
{
    auto text = build(doc, positions);
    text->setPageSize(pagePx);
    return text;
}

std::unique_ptr<QTextDocument> DocRenderer::render(const Document &doc, PositionMap *positions)
{
    // Millimetres become pixels, for example a 160 mm body gives 160 / 25.4 * 96 ≈ 604.7 px.
    return render(doc, mmToPx(doc.pageSetup().bodyWidthMM()), positions);
}

std::unique_ptr<QTextDocument> DocRenderer::renderPages(const Document &doc, PositionMap *positions)
{
    const PageSetup &page = doc.pageSetup();
    PositionMap own;
    // A local map is used when the caller passes none, because keeping headings with what follows
    // needs the item positions.
    PositionMap *map = positions ? positions : &own;
    auto text = build(doc, map);
    QTextFrameFormat frame = text->rootFrame()->frameFormat();
    // The margins go on the root frame, so the page size below is the whole sheet.
    frame.setLeftMargin(mmToPx(page.leftMM));
    frame.setRightMargin(mmToPx(page.rightMM));
    frame.setTopMargin(mmToPx(page.topMM));
    frame.setBottomMargin(mmToPx(page.bottomMM));
    text->rootFrame()->setFrameFormat(frame);
    // The page size is set after the margins, so the one layout it starts already uses them; an A4
    // sheet is 297 mm, or about 1122.5 px tall.
    text->setPageSize(QSizeF(mmToPx(page.widthMM), mmToPx(page.heightMM)));
    KeepHeadingsWithNext(*text, doc, *map, mmToPx(page.heightMM));
    return text;
}

// For example, item 12 gives "item:12".
QString DocRenderer::linkForItem(int item) { return kLinkScheme + QString::number(item); }

// "item:12" gives 12; "item:x", "item:-3" and hrefs with another scheme all give -1.
int DocRenderer::itemFromLink(const QString &link)
{
    if (!link.startsWith(kLinkScheme))
        return -1;
    bool ok = false;
    const int item = link.mid(kLinkScheme.size()).toInt(&ok);
    return ok && item >= 0 ? item : -1;
}

}  // namespace corvanta
