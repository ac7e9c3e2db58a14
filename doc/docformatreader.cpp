/*
 * Reads the native XML format into a Document with a QXmlStreamReader, element by element and
 * depth first. It reads the root and its version, then the page, styles and items, with tables
 * recursing through cells back into item lists. Every attribute goes through the typed helpers,
 * which apply a fallback when the attribute is absent and fail when its value is out of range. The
 * constructor sets budgets from the byte size that limit how many table slots and picture pixels
 * the whole document may claim. fail keeps the first error; after reading, unknown style numbers
 * are settled and paragraphs normalised.
 */
#include "doc/docformatreader.h"

#include "doc/docformat.h"
#include "doc/pagebreakitem.h"
#include "doc/pictureitem.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace corvanta {

namespace {

// Messages are translated in the same context as DocFormat's file messages.
QString tr(const char *text) { return QCoreApplication::translate("DocFormat", text); }

// Fixed caps that hold whatever the document's size: styles in the sheet, each side of a picture's
// display size, and the slots of a single table.
constexpr int kMaxStyles = 100000;
constexpr int kMaxPicturePixels = 20000;
constexpr int kMaxTableSlots = 200000;

}  // namespace

// The budgets grow with the input. Each BytesPerTableSlot bytes add one slot beyond
// BaseTableSlots, and each byte adds PicturePixelsPerByte pixels beyond BasePicturePixels.
DocFormatReader::DocFormatReader(const QByteArray &bytes)
    : mXml(bytes)
    , mSize(bytes.size())
    , mSlotsLeft(BaseTableSlots + mSize / BytesPerTableSlot)
    , mPixelsLeft(BasePicturePixels + mSize * PicturePixelsPerByte)
{
}

bool DocFormatReader::read(Document &doc, QString *error)
{
    const bool ok = readDocument(doc);
    if (!ok && error)
        *error = mError;
    return ok;
}

bool DocFormatReader::fail(const QString &reason)
{
    // Only the first failure is kept, so later calls made while unwinding do not replace the
    // precise reason; the line is where the reader stood at that first failure.
    if (mError.isEmpty())
        mError = tr("文档已损坏（第%1行）：%2").arg(mXml.lineNumber()).arg(reason);
    return false;
}

bool DocFormatReader::readDocument(Document &doc)
{
    // The first element must be the root; anything else is refused before any attribute is read.
    if (!mXml.readNextStartElement() || mXml.name() != QLatin1String("corvanta-document")) {
        mError = tr("不是Corvanta文档");
        return false;
    }
    int version = 0;
    // version is required: its fallback of 0 lies below the minimum of 1, so intAttr fails when it
    // is absent.
    if (!intAttr("version", 0, 1, 1 << 30, &version))
        return false;
    // A newer version is refused outright, while child elements this reader does not know are
    // skipped below.
    if (version > DocFormat::Version) {
        mError = tr("文档版本%1比本程序所能读取的版本%2新").arg(version).arg(DocFormat::Version);
        return false;
    }
    bool sawItems = false;
    while (mXml.readNextStartElement()) {
        const auto name = mXml.name();
        bool ok = true;
        // Children may come in any order and may repeat; a second items or styles element appends
        // to what was already read.
        if (name == QLatin1String("page"))
            ok = readPage(doc);
        else if (name == QLatin1String("styles"))
            ok = readStyles(doc.styles());
        else if (name == QLatin1String("items"))
            ok = (sawItems = true) && readItems(doc.items(), 0);
        else
            ok = skipToEnd();  // elements of later versions
        if (!ok)
            return false;
    }
    if (mXml.hasError())
        return fail(mXml.errorString());
    // A document with no items element is refused, but an empty items element is accepted.
    if (!sawItems)
        return fail(tr("缺少内容"));
    // Style numbers are settled only after all children are read, because the styles may follow
    // the items in the file.
    settleStyleNumbers(doc.items(), doc.styles());
    doc.normalizeParagraphs();
    return true;
}

// Text items naming a style the sheet lacks take style 0, as do paragraph styles.
void DocFormatReader::settleStyleNumbers(ItemList &items, const StyleSheet &sheet)
{
    for (auto &item : items) {
        // A number is replaced only when the sheet has a style 0 to fall back on; otherwise it is
        // kept as read.
        if (!sheet.hasParaStyle(item->paraStyleNo()) && sheet.hasParaStyle(0))
            item->setParaStyleNo(0);
        TextItem *text = item->asText();
        if (text && !sheet.hasTextStyle(text->textStyleNo()) && sheet.hasTextStyle(0))
            text->setTextStyleNo(0);
        if (TableItem *table = item->asTable())
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (TableCell *cell = table->cell(r, c))
                        settleStyleNumbers(cell->items(), sheet);
    }
}

bool DocFormatReader::skipToEnd()
{
    // Consumes the rest of the current element, including any children, up to its end tag.
    mXml.skipCurrentElement();
    return !mXml.hasError() || fail(mXml.errorString());
}

bool DocFormatReader::readPage(Document &doc)
{
    PageSetup &page = doc.pageSetup();
    QColor background;
    // Missing attributes give an A4 page with 25 mm margins; attributes that are present must lie
    // in range.
    const bool ok = realAttr("width", 210, 10, 5000, &page.widthMM) && realAttr("height", 297, 10, 5000, &page.heightMM)
        && realAttr("left", 25, 0, 1000, &page.leftMM) && realAttr("right", 25, 0, 1000, &page.rightMM)
        && realAttr("top", 25, 0, 1000, &page.topMM) && realAttr("bottom", 25, 0, 1000, &page.bottomMM)
        && colorAttr("background", &background);
    if (!ok)
        return false;
    // Margins that leave less than 1 mm of body in either direction are refused.
    if (page.bodyWidthMM() < 1 || page.bodyHeightMM() < 1)
        return fail(tr("页边距大于页面"));
    doc.setBackground(background);
    return skipToEnd();
}

bool DocFormatReader::readStyles(StyleSheet &sheet)
{
    while (mXml.readNextStartElement()) {
        // The count is checked before each child, so at most kMaxStyles + 1 styles are accepted.
        if (sheet.textStyleCount() + sheet.paraStyleCount() > kMaxStyles)
            return fail(tr("样式过多"));
        if (mXml.name() == QLatin1String("textstyle")) {
            TextStyle style;
            if (!readTextStyle(style))
                return false;
            sheet.addTextStyle(style);
        } else if (mXml.name() == QLatin1String("parastyle")) {
            ParaStyle style;
            if (!readParaStyle(style))
                return false;
            sheet.addParaStyle(style);
        }
        // Unknown children are skipped the same way as style elements, whose end tags are consumed
        // here.
        if (!skipToEnd())
            return false;
    }
    return !mXml.hasError() || fail(mXml.errorString());
}

bool DocFormatReader::readTextStyle(TextStyle &s)
{
    s.name = textAttr("name");
    // Without a font attribute the style keeps the family it was constructed with.
    if (mXml.attributes().hasAttribute(QLatin1String("font")))
        s.fontFamily = textAttr("font");
    const QString script = textAttr("script");
    s.script = script == QLatin1String("sub")     ? TextStyle::Script::Subscript
        : script == QLatin1String("super") ? TextStyle::Script::Superscript
                                           : TextStyle::Script::Normal;
    // color starts black so that an absent attribute gives black; s.color is set even when a later
    // attribute fails.
    QColor color = Qt::black;
    const bool ok = realAttr("size", 10, 1, 1638, &s.sizePt) && flagAttr("bold", false, &s.bold)
        && flagAttr("italic", false, &s.italic) && flagAttr("underline", false, &s.underline)
        && flagAttr("strikeout", false, &s.strikeOut) && flagAttr("overline", false, &s.overline)
        && colorAttr("color", &color) && colorAttr("back", &s.backColor)
        && flagAttr("hypertext", false, &s.hypertext) && flagAttr("unicode", false, &s.unicode)
        && intAttr("charset", 1, 0, 255, &s.charset);
    s.color = color.isValid() ? color : QColor(Qt::black);
    return ok;
}

bool DocFormatReader::readParaStyle(ParaStyle &s)
{
    s.name = textAttr("name");
    const QString align = textAttr("align");
    s.alignment = align == QLatin1String("center")    ? ParaStyle::Align::Center
        : align == QLatin1String("right")   ? ParaStyle::Align::Right
        : align == QLatin1String("justify") ? ParaStyle::Align::Justify
                                            : ParaStyle::Align::Left;
    // Absent attributes give 100% line spacing, zero indents and spacings, and no background.
    return intAttr("spacing", 100, ParaStyle::MinLineSpacing, ParaStyle::MaxLineSpacing, &s.lineSpacingPercent)
        && realAttr("left", 0, -1000, 1000, &s.leftIndentPt) && realAttr("right", 0, -1000, 1000, &s.rightIndentPt)
        && realAttr("first", 0, -1000, 1000, &s.firstIndentPt)
        && realAttr("before", 0, 0, 1000, &s.spaceBeforePt) && realAttr("after", 0, 0, 1000, &s.spaceAfterPt)
        && colorAttr("background", &s.background);
}

bool DocFormatReader::readItems(ItemList &items, int depth)
{
    // depth counts enclosing tables and is 0 at the top level; a table's cells are read at that
    // table's depth, so a table inside them is read at depth + 1.
    while (mXml.readNextStartElement()) {
        const auto name = mXml.name();
        std::unique_ptr<DocItem> item;
        if (name == QLatin1String("text"))
            item = readText();
        else if (name == QLatin1String("picture"))
            item = readPicture();
        else if (name == QLatin1String("table"))
            item = readTable(depth + 1);
        else if (name == QLatin1String("pagebreak"))
            item = readBreak();
        else
            return fail(tr("未知的项目“%1”").arg(name.toString()));
        if (!item)
            return false;
        // Pictures and tables have read their content; the others end here.
        if (!item->isPicture() && !item->isTable() && !skipToEnd())
            return false;
        items.push_back(std::move(item));
    }
    return !mXml.hasError() || fail(mXml.errorString());
}

bool DocFormatReader::readCommon(DocItem &item)
{
    item.setTag(textAttr("tag"));
    int para = 0;
    bool starts = true;
    // start defaults to true for every item except pictures, which by default continue the
    // paragraph they stand in. para accepts any number in range; numbers the sheet lacks are
    // settled later.
    if (!intAttr("para", 0, -1000000, 1000000, &para) || !flagAttr("start", !item.isPicture(), &starts))
        return false;
    item.setParaStyleNo(para);
    item.setStartsParagraph(starts);
    return true;
}

std::unique_ptr<DocItem> DocFormatReader::readText()
{
    int style = 0;
    if (!intAttr("style", 0, -1000000, 1000000, &style))
        return nullptr;
    auto text = std::make_unique<TextItem>(textAttr("text"), style);
    // A text whose longest stretch without a line-break opportunity exceeds MaxUnbreakableRun
    // characters is refused.
    if (longestUnbreakableRun(text->text()) > MaxUnbreakableRun) {
        fail(tr("文字中有一段超过 %1 个字符而中间不能换行").arg(MaxUnbreakableRun));
        return nullptr;
    }
    return readCommon(*text) ? std::move(text) : nullptr;
}

qsizetype DocFormatReader::longestUnbreakableRun(const QString &text)
{
    // A text no longer than the limit cannot hold a longer run, so the boundary search is skipped
    // for it.
    if (text.size() <= MaxUnbreakableRun)
        return text.size();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0;
    qsizetype last = 0;
    // Each boundary ends a run that began at the previous one; for example, boundaries at 4 and 9
    // give runs of 4 and 5.
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        longest = std::max(longest, at - last);
        last = at;
    }
    return longest;
}

std::unique_ptr<DocItem> DocFormatReader::readBreak()
{
    auto pageBreak = std::make_unique<PageBreakItem>();
    return readCommon(*pageBreak) ? std::move(pageBreak) : nullptr;
}

std::unique_ptr<DocItem> DocFormatReader::readPicture()
{
    int width = 0;
    int height = 0;
    // Width and height are the display size; 0 or an absent attribute means none is set.
    if (!intAttr("width", 0, 0, kMaxPicturePixels, &width) || !intAttr("height", 0, 0, kMaxPicturePixels, &height))
        return nullptr;
    auto picture = std::make_unique<PictureItem>();
    if (!readCommon(*picture))
        return nullptr;
    // readElementText consumes the end tag, which is why readItems does not skip pictures
    // afterwards.
    const QByteArray base64 = mXml.readElementText().toLatin1();
    if (mXml.hasError()) {
        fail(mXml.errorString());
        return nullptr;
    }
    // A picture that does not decode is skipped: the item stays with its tag and no image.
    QImage image;
    // An empty body leaves the picture without an image; only exceeding the pixel budget fails the
    // document.
    if (!base64.trimmed().isEmpty() && !decodePicture(QByteArray::fromBase64(base64), &image))
        return nullptr;
    picture->setImage(image);
    if (width > 0 && height > 0)
        picture->setDisplaySize(QSize(width, height));
    return picture;
}

// Decodes a PNG within what is left of the document's pixels; false (the document is refused)
// when it would take more. A picture that does not decode leaves image null.
bool DocFormatReader::decodePicture(const QByteArray &png, QImage *image)
{
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    const QSize size = reader.size();
    // A header that yields no size keeps the picture without an image and spends none of the
    // budget.
    if (!size.isValid())
        return true;
    const qint64 pixels = qint64(size.width()) * size.height();
    // Pixels count against the whole document, so many small pictures can use up the budget just
    // as one large picture can.
    if (pixels > mPixelsLeft)
        return fail(tr("图片的像素共计超出了 %1 字节的文档所允许的 %2 个")
                        .arg(mSize).arg(BasePicturePixels + mSize * PicturePixelsPerByte));
    mPixelsLeft -= pixels;
    *image = reader.read();
    return true;
}

std::unique_ptr<DocItem> DocFormatReader::readTable(int depth)
{
    // MaxTableDepth bounds nesting, and with it how deep readTable and readItems recurse.
    if (depth > MaxTableDepth) {
        fail(tr("表格嵌套过深"));
        return nullptr;
    }
    int rows = 0;
    int cols = 0;
    int width = 0;
    double border = 0.75;
    double padding = 2;
    if (!intAttr("rows", 0, 0, MaxTableRows, &rows) || !intAttr("cols", 0, 0, MaxTableCols, &cols)
        || !intAttr("width", 0, 0, 100, &width) || !realAttr("border", 0.75, 0, 100, &border)
        || !realAttr("padding", 2, 0, 100, &padding))
        return nullptr;
    // A single table may not exceed kMaxTableSlots whatever the budget; after that check it is
    // charged against the shared budget.
    if (rows * cols > kMaxTableSlots) {
        fail(tr("表格过大"));
        return nullptr;
    }
    if (rows * cols > mSlotsLeft) {
        fail(tr("表格的单元格位置共计超出了 %1 字节的文档所允许的 %2 个")
                 .arg(mSize).arg(BaseTableSlots + mSize / BytesPerTableSlot));
        return nullptr;
    }
    mSlotsLeft -= rows * cols;
    // The grid starts with no cells: cells from the file fill it, and the loop below fills
    // whatever remains.
    auto table = std::make_unique<TableItem>(rows, cols, TableItem::NoCells{});
    table->setWidthPercent(width);
    table->setBorderWidthPt(border);
    table->setCellPaddingPt(padding);
    if (!readCommon(*table))
        return nullptr;
    // taken marks the slots covered by cells read so far, in row-major order, so slot (r, c) is at
    // index r * cols + c.
    std::vector<bool> taken(size_t(rows) * size_t(cols), false);
    while (mXml.readNextStartElement()) {
        // A table may hold only cell elements.
        if (mXml.name() != QLatin1String("cell")) {
            fail(tr("表格中有未知的元素"));
            return nullptr;
        }
        if (!readCell(*table, taken, depth))
            return nullptr;
    }
    if (mXml.hasError()) {
        fail(mXml.errorString());
        return nullptr;
    }
    // Slots that no cell took become empty cells, so the grid stays whole.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!taken[size_t(r) * size_t(cols) + size_t(c)]) {
                auto empty = std::make_unique<TableCell>();
                // Filler cells take the table's border on every side, so they are written back
                // without a borders attribute.
                empty->setBorders(CellBorders::all(border));
                table->setCell(r, c, std::move(empty));
            }
    return table;
}

bool DocFormatReader::readCell(TableItem &table, std::vector<bool> &taken, int depth)
{
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    auto cell = std::make_unique<TableCell>();
    QColor back;
    // row and col are required, because their fallback of -1 is below 0. Spans default to 1 and
    // may not run past the grid; for example, in a 3-row table a cell at row 1 may span at most 2
    // rows.
    if (!intAttr("row", -1, 0, table.rowCount() - 1, &row) || !intAttr("col", -1, 0, table.columnCount() - 1, &col)
        || !intAttr("rowspan", 1, 1, table.rowCount() - row, &rowSpan)
        || !intAttr("colspan", 1, 1, table.columnCount() - col, &colSpan) || !colorAttr("back", &back))
        return false;
    cell->setBackColor(back);
    if (!bordersAttr(table.borderWidthPt(), cell.get()))
        return false;
    // A cell may only take free slots: not covered by an earlier span, and covering no cell.
    const size_t cols = size_t(table.columnCount());
    // A slot that is already taken means cells overlap, and the whole read fails.
    for (int r = row; r < row + rowSpan; ++r)
        for (int c = col; c < col + colSpan; ++c) {
            if (taken[size_t(r) * cols + size_t(c)])
                return fail(tr("表格单元格重叠"));
            taken[size_t(r) * cols + size_t(c)] = true;
        }
    // Cell contents are read at the table's depth, so a table nested inside is read at depth + 1.
    if (!readItems(cell->items(), depth))
        return false;
    cell->setSpan(rowSpan, colSpan);
    table.setCell(row, col, std::move(cell));
    return true;
}

// "left top right bottom" in points (version 2); absent: the table's border on every side.
bool DocFormatReader::bordersAttr(double tableBorder, TableCell *cell)
{
    const auto value = mXml.attributes().value(QLatin1String("borders"));
    if (value.isNull()) {
        cell->setBorders(CellBorders::all(tableBorder));
        return true;
    }
    // Empty parts from repeated spaces are dropped, so "1  0 1 0" still gives four values.
    const QStringList parts = value.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double sides[4] = {};
    bool ok = parts.size() == 4;
    for (int i = 0; ok && i < 4; ++i) {
        sides[i] = parts[i].toDouble(&ok);
        // Each side must be a number from 0 to 100, and any failure ends the loop.
        ok = ok && sides[i] >= 0 && sides[i] <= 100;
    }
    if (!ok)
        return fail(tr("属性“%1”的值无效").arg(QLatin1String("borders")));
    cell->setBorders({sides[0], sides[1], sides[2], sides[3]});
    return true;
}

bool DocFormatReader::intAttr(const char *name, int fallback, int min, int max, int *out)
{
    const auto value = mXml.attributes().value(QLatin1String(name));
    if (value.isNull()) {
        // A fallback outside the range marks the attribute as required, so its absence then fails.
        if (fallback < min || fallback > max)
            return fail(tr("缺少属性“%1”").arg(QLatin1String(name)));
        *out = fallback;
        return true;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < min || number > max)
        return fail(tr("属性“%1”的值无效").arg(QLatin1String(name)));
    *out = number;
    return true;
}

bool DocFormatReader::realAttr(const char *name, double fallback, double min, double max, double *out)
{
    const auto value = mXml.attributes().value(QLatin1String(name));
    if (value.isNull()) {
        *out = fallback;
        return true;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The test is written as !(min <= x <= max) so that NaN, which fails every comparison, is
    // refused.
    if (!ok || !(number >= min && number <= max))
        return fail(tr("属性“%1”的值无效").arg(QLatin1String(name)));
    *out = number;
    return true;
}

bool DocFormatReader::flagAttr(const char *name, bool fallback, bool *out)
{
    const auto value = mXml.attributes().value(QLatin1String(name));
    // Only "1" and "0" count as flags; "true" or any other text fails.
    if (value.isNull())
        *out = fallback;
    else if (value == QLatin1String("1") || value == QLatin1String("0"))
        *out = value == QLatin1String("1");
    else
        return fail(tr("属性“%1”的值无效").arg(QLatin1String(name)));
    return true;
}

bool DocFormatReader::colorAttr(const char *name, QColor *out)
{
    const auto value = mXml.attributes().value(QLatin1String(name));
    if (value.isNull())
        return true;
    // Accepts any form QColor::fromString takes, such as #rrggbb or a colour name; an absent
    // attribute leaves out unchanged.
    const QColor color = QColor::fromString(value);
    if (!color.isValid())
        return fail(tr("属性“%1”的值无效").arg(QLatin1String(name)));
    *out = color;
    return true;
}

QString DocFormatReader::textAttr(const char *name) const
{
    // An absent attribute reads as an empty string.
    return mXml.attributes().value(QLatin1String(name)).toString();
}

}  // namespace corvanta
