#include "doc/rtfwriter.h"
#include "common/savefile.h"

#include "common/gbk.h"
#include "doc/pictureitem.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QBuffer>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace corvanta {

namespace {

// 20 twips per point: 12 pt gives 240.
int twips(double pt) { return int(std::lround(pt * 20)); }
// 1440 twips per inch: 210 mm gives 11905.5, rounded to 11906; 25 mm gives 1417.
int mmTwips(double mm) { return int(std::lround(mm / 25.4 * 1440)); }
// Character styles are numbered apart from paragraph styles in the RTF style sheet.
const int kCharStyleBase = 10;

// For every slot of a table, the (row, column) of the cell covering it; (-1, -1) for none.
using Origins = std::vector<std::vector<std::pair<int, int>>>;

// Slots with no cell keep (-1, -1); spans reaching past the table are cut at its edge. A cell at
// (0, 0) spanning two rows and two columns marks (0, 0), (0, 1), (1, 0) and (1, 1) with (0, 0).
Origins originsOf(const TableItem &t, int cols)
{
    Origins origin(size_t(t.rowCount()), std::vector<std::pair<int, int>>(size_t(cols), {-1, -1}));
    for (int r = 0; r < t.rowCount(); ++r)
        for (int c = 0; c < cols; ++c)
            if (const TableCell *cell = t.cell(r, c))
                for (int rr = r; rr < std::min(t.rowCount(), r + cell->rowSpan()); ++rr)
                    for (int cc = c; cc < std::min(cols, c + cell->colSpan()); ++cc)
                        origin[size_t(rr)][size_t(cc)] = {r, c};
    return origin;
}

// One pass over a document: fonts and colours are gathered first, as RTF wants its tables in
// front of the text.
class RtfOut {
public:
    explicit RtfOut(const Document &doc) : mDoc(doc) {}
    QByteArray run();

private:
    void gatherTables();
    int colorIndex(const QColor &color) const;
    void header();
    void styleSheet();
    // depth: 0 in the body, 1 in a table's cell, 2 in a cell of a table inside a cell, ...
    void items(const ItemList &list, int depth, double widthTwips);
    void paragraph(const ItemList &list, size_t from, size_t to, int depth);
    void paraFormat(int paraNo, int depth);
    void paraProperties(const ParaStyle &style);
    void charFormat(int textNo);
    void textRun(const TextItem &text);
    void picture(const PictureItem &picture);
    void table(const TableItem &table, int depth, double widthTwips);
    void rowDefinition(const TableItem &table, int row, const std::vector<int> &edges, const Origins &origins);
    void cellBorders(const TableCell &cell, bool firstRow, bool lastRow);
    void endCell(int depth);
    void text(const QString &text);
    void put(const char *s) { mOut += s; }
    void put(const QByteArray &s) { mOut += s; }
    void putInt(const char *word, int value) { mOut += word + QByteArray::number(value); }

    const Document &mDoc;
    QByteArray mOut;
    // Family to font number; mFontOrder gives each number's family back in table order.
    std::map<QString, int> mFonts;
    std::vector<QString> mFontOrder;
    // RTF colour number n is mColors[n − 1]; number 0 is the empty first entry of the colour
    // table.
    std::vector<QRgb> mColors;
};

QByteArray RtfOut::run()
{
    // Must come first: header writes the tables it fills.
    gatherTables();
    header();
    // Body tables get the page's body width in twips to share among their columns.
    items(mDoc.items(), 0, mmTwips(mDoc.pageSetup().bodyWidthMM()));
    put("}\n");
    return mOut;
}

void RtfOut::gatherTables()
{
    const StyleSheet &sheet = mDoc.styles();
    auto addColor = [this](const QColor &color) {
        // Colours are kept once per RGB value; invalid colours are left out.
        if (color.isValid() && std::find(mColors.begin(), mColors.end(), color.rgb()) == mColors.end())
            mColors.push_back(color.rgb());
    };
    for (int i = 0; i <= sheet.textStyleCount(); ++i) {  // the last one: the spare style
        const TextStyle &style = sheet.textStyle(i);
        if (!mFonts.count(style.fontFamily)) {
            // Each new family takes the next font number in first-seen order; charFormat looks
            // families up with at, so every family it meets must be here.
            mFonts[style.fontFamily] = int(mFontOrder.size());
            mFontOrder.push_back(style.fontFamily);
        }
        addColor(style.color);
        addColor(style.backColor);
    }
    for (int i = 0; i < sheet.paraStyleCount(); ++i)
        addColor(sheet.paraStyle(i).background);
    // A std::function, so the lambda can call itself for tables nested in cells.
    std::function<void(const ItemList &)> cells = [&](const ItemList &list) {
        for (const auto &item : list)
            if (const TableItem *t = item->asTable())
                for (int r = 0; r < t->rowCount(); ++r)
                    for (int c = 0; c < t->columnCount(); ++c)
                        if (const TableCell *cell = t->cell(r, c)) {
                            addColor(cell->backColor());
                            cells(cell->items());
                        }
    };
    cells(mDoc.items());
}

int RtfOut::colorIndex(const QColor &color) const
{
    const auto found = std::find(mColors.begin(), mColors.end(), color.rgb());
    // The first gathered colour is 1; a colour that was not gathered gives 0.
    return found == mColors.end() ? 0 : int(found - mColors.begin()) + 1;
}

void RtfOut::header()
{
    put("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\uc1\n{\\fonttbl");
    for (size_t i = 0; i < mFontOrder.size(); ++i) {
        const QString &family = mFontOrder[i];
        // A family with any non-ASCII character is declared with charset 134, the Chinese GB
        // charset.
        const bool chinese = std::any_of(family.begin(), family.end(), [](QChar c) { return c.unicode() > 127; });
        putInt("{\\f", int(i));
        put(chinese ? "\\fnil\\fcharset134 " : "\\fswiss\\fcharset0 ");
        text(family);
        put(";}");
    }
    // The lone semicolon is colour 0, which is why colorIndex adds 1.
    put("}\n{\\colortbl;");
    for (QRgb rgb : mColors) {
        putInt("\\red", qRed(rgb));
        putInt("\\green", qGreen(rgb));
        putInt("\\blue", qBlue(rgb));
        put(";");
    }
    put("}\n");
    styleSheet();
    const PageSetup &page = mDoc.pageSetup();
    putInt("\\paperw", mmTwips(page.widthMM));
    putInt("\\paperh", mmTwips(page.heightMM));
    putInt("\\margl", mmTwips(page.leftMM));
    putInt("\\margr", mmTwips(page.rightMM));
    putInt("\\margt", mmTwips(page.topMM));
    putInt("\\margb", mmTwips(page.bottomMM));
    put("\\viewkind1\n");
}

void RtfOut::styleSheet()
{
    const StyleSheet &sheet = mDoc.styles();
    put("{\\stylesheet\n");
    for (int i = 0; i < sheet.paraStyleCount(); ++i) {
        // Paragraph styles keep their own numbers; character styles start at kCharStyleBase.
        putInt("{\\s", i);
        paraProperties(sheet.paraStyle(i));
        put(" ");
        text(sheet.paraStyle(i).name);
        put(";}\n");
    }
    for (int i = 0; i < sheet.textStyleCount(); ++i) {
        putInt("{\\*\\cs", kCharStyleBase + i);
        put("\\additive");
        charFormat(i);
        put(" ");
        text(sheet.textStyle(i).name);
        put(";}\n");
    }
    put("}\n");
}

// Paragraphs run from an item that starts one to the next such item; tables and page breaks
// stand alone (a page break only in the body).
void RtfOut::items(const ItemList &list, int depth, double widthTwips)
{
    size_t i = 0;
    while (i < list.size()) {
        const DocItem &item = *list[i];
        if (item.isTable()) {
            // A body table is depth 1, a table in its cells depth 2.
            table(*item.asTable(), depth + 1, widthTwips);
            ++i;
            continue;
        }
        if (item.isPageBreak()) {
            if (depth == 0)
                put("\\page\n");
            ++i;
            continue;
        }
        size_t end = i + 1;
        // Items [A starting a paragraph, B, a picture, C starting one] give A, B and the picture
        // as one paragraph and C as the next.
        while (end < list.size() && !list[end]->startsParagraph() && !list[end]->isTable() && !list[end]->isPageBreak())
            ++end;
        paragraph(list, i, end, depth);
        i = end;
    }
}

void RtfOut::paragraph(const ItemList &list, size_t from, size_t to, int depth)
{
    // The paragraph's first item decides its style.
    paraFormat(list[from]->paraStyleNo(), depth);
    put(" ");
    for (size_t i = from; i < to; ++i) {
        if (const TextItem *t = list[i]->asText())
            textRun(*t);
        else if (const PictureItem *p = list[i]->asPicture())
            picture(*p);
    }
    put("\\par\n");
}

// A paragraph in a table says so, and how deep the table is nested (\itap, 1 when omitted).
void RtfOut::paraFormat(int paraNo, int depth)
{
    put("\\pard\\plain");
    // A style number the sheet lacks is written as style 0.
    putInt("\\s", mDoc.styles().hasParaStyle(paraNo) ? paraNo : 0);
    if (depth > 0)
        put("\\intbl");
    if (depth > 1)
        putInt("\\itap", depth);
    paraProperties(mDoc.styles().paraStyle(paraNo));
}

void RtfOut::paraProperties(const ParaStyle &style)
{
    switch (style.alignment) {
    case ParaStyle::Align::Left: put("\\ql"); break;
    case ParaStyle::Align::Center: put("\\qc"); break;
    case ParaStyle::Align::Right: put("\\qr"); break;
    case ParaStyle::Align::Justify: put("\\qj"); break;
    }
    if (style.lineSpacingPercent != 100) {
        // 150% gives \sl360 with \slmult1, i.e. 1.5 × 240; 100% writes nothing, leaving single
        // spacing.
        putInt("\\sl", style.lineSpacingPercent * 240 / 100);
        put("\\slmult1");
    }
    putInt("\\li", twips(style.leftIndentPt));
    putInt("\\ri", twips(style.rightIndentPt));
    putInt("\\fi", twips(style.firstIndentPt));
    putInt("\\sb", twips(style.spaceBeforePt));
    putInt("\\sa", twips(style.spaceAfterPt));
    if (style.background.isValid())
        putInt("\\cbpat", colorIndex(style.background));
}

void RtfOut::charFormat(int textNo)
{
    const TextStyle &style = mDoc.styles().textStyle(textNo);
    putInt("\\f", mFonts.at(style.fontFamily));
    // Half-points: 10.5 pt gives 21, and anything under a quarter point still gives 1.
    putInt("\\fs", std::max(1, int(std::lround(style.sizePt * 2))));
    if (style.bold)
        put("\\b");
    if (style.italic)
        put("\\i");
    if (style.underline)
        put("\\ul");
    if (style.strikeOut)
        put("\\strike");
    if (style.script == TextStyle::Script::Subscript)
        put("\\sub");
    else if (style.script == TextStyle::Script::Superscript)
        put("\\super");
    putInt("\\cf", colorIndex(style.color));
    if (style.backColor.isValid()) {
        putInt("\\cb", colorIndex(style.backColor));
        // The background goes out both as \cb and as \chcbpat, the two RTF words for it.
        putInt("\\chcbpat", colorIndex(style.backColor));
    }
}

void RtfOut::textRun(const TextItem &item)
{
    put("{");
    // The character style is named only when the sheet has it; the full formatting follows either
    // way.
    if (mDoc.styles().hasTextStyle(item.textStyleNo()))
        putInt("\\cs", kCharStyleBase + item.textStyleNo());
    charFormat(item.textStyleNo());
    put(" ");
    text(item.text());
    put("}");
}

void RtfOut::picture(const PictureItem &item)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A null image, or one that will not encode as PNG, writes nothing.
    if (item.image().isNull() || !item.image().save(&buffer, "PNG"))
        return;
    const QSize shown = item.shownSize();
    putInt("{\\pict\\pngblip\\picw", item.image().width());
    putInt("\\pich", item.image().height());
    // 15 twips per pixel: a 96-pixel width gives 1440 twips, one inch.
    putInt("\\picwgoal", shown.width() * 15);  // 96 pixels to the inch, 1440 twips
    putInt("\\pichgoal", shown.height() * 15);
    put("\n");
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        put(hex.mid(i, 128));
        put("\n");
    }
    put("}");
}

// A row lists the cells that begin in it and, for a cell spanning rows, a continuation cell in
// each row below; a cell spanning columns is one wider cell. A table of the body (depth 1) gives
// each row's definition in front of its cells and ends it with \row; a table inside a cell gives
// it behind them, in \nesttableprops ending with \nestrow, its cells ending with \nestcell.
void RtfOut::table(const TableItem &t, int depth, double widthTwips)
{
    // At least one column, so edges and every row of origins are never empty.
    const int cols = std::max(1, t.columnCount());
    // A 50% table in a 9071-twip body is 4535.5 wide; with two columns the edges are 2268 and
    // 4536.
    const double width = widthTwips * (t.widthPercent() > 0 ? t.widthPercent() / 100.0 : 1.0);
    std::vector<int> edges;  // the right edge of each column
    for (int c = 1; c <= cols; ++c)
        edges.push_back(int(std::lround(width * c / cols)));
    const Origins origins = originsOf(t, cols);
    for (int r = 0; r < t.rowCount(); ++r) {
        if (depth == 1)
            rowDefinition(t, r, edges, origins);
        for (int c = 0; c < cols;) {
            const auto [orow, ocol] = origins[size_t(r)][size_t(c)];
            const TableCell *cell = orow >= 0 ? t.cell(orow, ocol) : nullptr;
            // A cell's span counts only at its own first column; a slot covered by a cell further
            // left steps by one.
            const int span = cell && ocol == c ? cell->colSpan() : 1;
            // A continuation of a cell spanning rows, or an empty slot, is an empty cell.
            if (cell && orow == r && ocol == c && !cell->items().empty()) {
                const int right = std::min(cols, c + span) - 1;
                // The width passed on is the right edge of the last column covered minus the left
                // edge: 4536 − 2268 = 2268 for the second column above.
                items(cell->items(), depth, edges[size_t(right)] - (c > 0 ? edges[size_t(c - 1)] : 0));
            }
            // Steps by the same spans as rowDefinition, so each row has one end mark per cell
            // definition.
            endCell(depth);
            c += span;
        }
        if (depth == 1) {
            put("\\row\n");
        } else {
            put("{\\*\\nesttableprops");
            rowDefinition(t, r, edges, origins);
            // \nonesttables holds a paragraph that only readers without nested tables show.
            put("\\nestrow}{\\nonesttables\\par}\n");
        }
    }
    if (depth == 1)
        put("\\pard\\plain\n");
}

// The cell's sides that have a line; a cell spanning rows has its top in its first row and its
// bottom in its last.
void RtfOut::cellBorders(const TableCell &cell, bool firstRow, bool lastRow)
{
    const CellBorders &b = cell.borders();
    const std::pair<const char *, double> sides[] = {{"\\clbrdrt", firstRow ? b.top : 0},
                                                     {"\\clbrdrl", b.left},
                                                     {"\\clbrdrb", lastRow ? b.bottom : 0},
                                                     {"\\clbrdrr", b.right}};
    for (const auto &[side, width] : sides) {
        if (width <= 0)
            continue;
        put(side);
        // Points become twips held within 1 to 75: 0.5 pt gives 10, while 5 pt gives 100 and is
        // held at 75.
        putInt("\\brdrs\\brdrw", std::clamp(twips(width), 1, 75));
    }
}

void RtfOut::endCell(int depth)
{
    if (mOut.endsWith("\\par\n")) {
        // The cell's last paragraph ends with the cell mark instead of its own \par (five bytes
        // with the newline), so no empty paragraph is left in the cell.
        mOut.chop(5);
    } else {
        // An empty cell still needs a paragraph marked as lying in the table.
        put("\\pard\\plain\\intbl");
        if (depth > 1)
            putInt("\\itap", depth);
        put(" ");
    }
    put(depth > 1 ? "\\nestcell\n" : "\\cell\n");
}

// \trowd and one cell definition per cell of the row: merge marks, borders, colour, right edge.
void RtfOut::rowDefinition(const TableItem &t, int r, const std::vector<int> &edges, const Origins &origins)
{
    const int cols = int(edges.size());
    putInt("\\trowd\\trgaph", twips(t.cellPaddingPt()));
    put("\\trleft0\n");
    for (int c = 0; c < cols;) {
        const auto [orow, ocol] = origins[size_t(r)][size_t(c)];
        const TableCell *cell = orow >= 0 ? t.cell(orow, ocol) : nullptr;
        const int span = cell && ocol == c ? cell->colSpan() : 1;
        // \clvmgf opens a vertical merge in the cell's first row; \clvmrg continues it in each row
        // below.
        if (cell && cell->rowSpan() > 1)
            put(orow == r ? "\\clvmgf" : "\\clvmrg");
        if (cell)
            cellBorders(*cell, orow == r, orow + cell->rowSpan() - 1 == r);
        if (cell && cell->backColor().isValid())
            putInt("\\clcbpat", colorIndex(cell->backColor()));
        // The right edge of the last column the cell covers, cut at the table's last column.
        putInt("\\cellx", edges[size_t(std::min(cols, c + span) - 1)]);
        put("\n");
        c += span;
    }
}

// ASCII goes as it is; any other character as \u with its GBK bytes for readers without Unicode.
void RtfOut::text(const QString &s)
{
    int uc = 1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        const ushort code = ch.unicode();
        if (code == '\\' || code == '{' || code == '}') {
            mOut += '\\';
            mOut += char(code);
        } else if (code == '\t') {
            put("\\tab ");
        } else if (code == '\r' || code == '\n') {
            // A \r\n pair makes one \line: the \r writes nothing when a \n follows.
            if (code == '\n' || i + 1 >= s.size() || s[i + 1] != QLatin1Char('\n'))
                put("\\line ");
        } else if (code >= 0x20 && code < 0x7f) {
            mOut += char(code);
        } else if (code >= 0x80) {
            const bool pair = ch.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
            // A surrogate pair falls back to one question mark; anything else falls back to its
            // GBK bytes.
            const QByteArray fallback = pair ? QByteArray("?") : toGbk(QString(ch));
            if (int(fallback.size()) != uc) {
                uc = int(fallback.size());
                putInt("\\uc", uc);
            }
            putInt("\\u", code > 32767 ? int(code) - 65536 : int(code));
            for (char byte : fallback)
                mOut += "\\'" + QByteArray::number(uchar(byte), 16).rightJustified(2, '0');
            if (pair) {
                if (uc != 0)
                    put("\\uc0");
                uc = 0;
                putInt("\\u", int(s[++i].unicode()) - 65536);
                put(" ");  // no fallback follows to end the control word
            }
        }
    }
    if (uc != 1)
        put("\\uc1 ");
}

}  // namespace

QByteArray RtfWriter::write(const Document &doc)
{
    return RtfOut(doc).run();
}

bool RtfWriter::saveFile(const QString &path, const Document &doc, QString *error)
{
    QString reason;
    if (!SaveFileWhole(path, write(doc), &reason)) {
        if (error)
            *error = QCoreApplication::translate("RtfWriter", "无法保存文件“%1”：%2").arg(path, reason);
        return false;
    }
    return true;
}

}  // namespace corvanta
