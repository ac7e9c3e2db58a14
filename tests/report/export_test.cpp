// The export "导出到Word": the export copy written as RTF under a ".doc" name, read back by
// LibreOffice; a failed write keeps the old file.

#include "common/gbk.h"
#include "doc/pagebreakitem.h"
#include "doc/pictureitem.h"
#include "doc/rtfwriter.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "report/wordexport.h"
#include "shell/errorreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>

#include <csignal>
#include <sys/resource.h>

using namespace corvanta;

namespace {

// Appends one text item. style is the text style number: 1 to 3 are the heading levels used below
// and 0 is body text. para is the paragraph style, 0 unless given.
void addText(Document &doc, const QString &text, int style, int para = 0)
{
    doc.appendItem(std::make_unique<TextItem>(text, style, para, true));
}

void setCell(TableItem &table, int row, int col, const QString &text)
{
    // Writes into the cell's first item, so it requires that item to be a text item, as in every
    // freshly made TableItem used here.
    table.cell(row, col)->items().front()->asText()->setText(text);
}

// What a full diagnosis leaves in the export copy: headings, module text, a table with
// merged cells and a coloured cell, a chart picture and a page break.
Document exportCopy()
{
    // Starts from the output view's standard styles, so the text style numbers below refer to that
    // view's styles.
    Document doc = StandardStyles::RvOutViewDocument();
    addText(doc, QStringLiteral("一、偿债能力分析"), 1);
    addText(doc, QStringLiteral("  1、短期偿债能力"), 2);
    addText(doc, QStringLiteral("    1）、流动比率"), 3);
    addText(doc, QStringLiteral("流动比率为1.52，速动比率为0.98。"), 0);
    // Braces, backslash and tab all have meaning in RTF. This line checks that they are written as
    // escapes and read back as plain text.
    addText(doc, QStringLiteral("括号{与}、反斜杠\\和制表\t符号"), 0);
    // The emoji lies outside GBK, so a reader without Unicode gets "?" for it. The euro sign is
    // expected to come back unchanged on both reading paths.
    addText(doc, QStringLiteral("GBK之外的字符：😀€"), 0);
    auto table = std::make_unique<TableItem>(3, 3);
    setCell(*table, 0, 0, QStringLiteral("项目"));
    setCell(*table, 0, 1, QStringLiteral("本期与上期"));
    // Joins row 0's columns 1 and 2, which LibreOffice's HTML must show as colspan 2. In the RTF
    // read back, row 0 then has only two cells ("项目\t本期与上期\t").
    table->mergeCells(0, 1, 1, 2);
    setCell(*table, 1, 0, QStringLiteral("流动资产"));
    // Joins column 0 of rows 1 and 2 (rowspan 2). Unlike the horizontal merge, row 2 still reads
    // back with an empty first cell ("\t合计甲\t合计乙\t").
    table->mergeCells(1, 0, 2, 1);
    setCell(*table, 1, 1, QStringLiteral("1,234.50"));
    setCell(*table, 1, 2, QStringLiteral("987.00"));
    setCell(*table, 2, 1, QStringLiteral("合计甲"));
    setCell(*table, 2, 2, QStringLiteral("合计乙"));
    // Colours one cell yellow so the writer's cell shading is part of the export.
    table->cell(1, 1)->setBackColor(QColor(255, 255, 0));
    doc.appendItem(std::move(table));
    // A 90 by 60 solid blue image; the HTML check only needs some <img> to come out.
    QImage chart(90, 60, QImage::Format_RGB32);
    chart.fill(Qt::blue);
    doc.appendItem(std::make_unique<PictureItem>(chart));
    doc.appendItem(std::make_unique<PageBreakItem>());
    addText(doc, QStringLiteral("二、盈利能力分析"), 1);
    doc.normalizeParagraphs();
    return doc;
}

// LibreOffice with Writer, which reads text documents (Calc alone does not).
bool haveLibreOfficeWriter()
{
    // Both must hold: soffice on the PATH and Writer's library at this fixed path. Otherwise the
    // LibreOffice tests skip instead of failing.
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        && QFile::exists(QStringLiteral("/usr/lib/libreoffice/program/libswlo.so"));
}

// The document converted by LibreOffice (its own profile, so runs beside others do not clash).
QString convertWithLibreOffice(const QString &path, const QString &format, const QTemporaryDir &dir)
{
    QProcess process;
    process.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                   dir.filePath(QStringLiteral("out")), path});
    // Waits up to 180000 ms (three minutes). On a timeout, or if soffice cannot start, the empty
    // string tells callers the conversion failed, and they assert against it.
    if (!process.waitForFinished(180000))
        return QString();
    const QString base = QFileInfo(path).completeBaseName();
    // The output takes the input's base name, with the filter's first ':'-separated part as
    // extension. For example "txt:Text (encoded):UTF8" on "分析结果.doc" gives out/分析结果.txt.
    QFile out(dir.filePath(QStringLiteral("out/") + base + QLatin1Char('.') + format.section(QLatin1Char(':'), 0, 0)));
    // A missing output file also yields an empty string.
    return out.open(QIODevice::ReadOnly) ? QString::fromUtf8(out.readAll()) : QString();
}

}  // namespace

TEST(WordExport, CommandWritesADocThatLibreOfficeReads)
{
    if (!haveLibreOfficeWriter())
        GTEST_SKIP() << "LibreOffice Writer (libreoffice-writer-nogui) is not installed";
    QTemporaryDir dir;
    // The dialog answer has no extension. The command is expected to append ".doc", and the
    // existence check below relies on that.
    const QString typed = dir.filePath(QStringLiteral("分析结果"));
    WordExport::Word2Click(exportCopy(), nullptr, [&](QWidget *) { return typed; });
    const QString path = typed + QStringLiteral(".doc");
    ASSERT_TRUE(QFile::exists(path));

    // Text as LibreOffice reads it (blanks and tabs kept), and the structure as HTML.
    // (Its text filter writes a blank as U+2006 and a blank.)
    const QString text = convertWithLibreOffice(path, QStringLiteral("txt:Text (encoded):UTF8"), dir).remove(QChar(0x2006));
    const QString html = convertWithLibreOffice(path, QStringLiteral("html"), dir);
    // The checks below only test containment, not order; TextReadsBackInOrder covers order.
    ASSERT_FALSE(text.isEmpty() || html.isEmpty()) << "LibreOffice did not convert " << path.toStdString();
    for (const char *expected : {"一、偿债能力分析", "  1、短期偿债能力", "    1）、流动比率", "流动比率为1.52，速动比率为0.98。",
                                 "括号{与}、反斜杠\\和制表\t符号", "GBK之外的字符：😀€", "本期与上期", "1,234.50",
                                 "合计乙", "二、盈利能力分析"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // One table of three rows; the merged cells span.
    EXPECT_EQ(html.count(QStringLiteral("<table"), Qt::CaseInsensitive), 1);
    // "[ >]" after "<tr" keeps longer tag names starting with "tr" out of the count. Three rows
    // means the vertical merge did not drop a row.
    EXPECT_EQ(html.count(QRegularExpression(QStringLiteral("<tr[ >]"), QRegularExpression::CaseInsensitiveOption)), 3);
    // The quote is optional because the attribute may be written with or without quotes.
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("colspan=\"?2"), QRegularExpression::CaseInsensitiveOption)));
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("rowspan=\"?2"), QRegularExpression::CaseInsensitiveOption)));
    EXPECT_TRUE(html.contains(QStringLiteral("<img"), Qt::CaseInsensitive));
    // Headings keep their size and weight.
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<b>[^<]*一、偿债能力分析|font-weight: ?bold[^>]*>[^<]*一、偿债能力分析"))))
        << html.toStdString();
}

// Readers without Unicode take the GBK bytes that follow each \u.
TEST(RtfWriter, ChineseTextCarriesItsGbkVariant)
{
    Document doc = StandardStyles::RvOutViewDocument();
    addText(doc, QStringLiteral("中a😀{"), 0);
    // Written in memory, without a file, so the exact control words can be compared.
    const QByteArray rtf = RtfWriter::write(doc);
    // \ansicpg936 declares code page 936 (GBK) as the ANSI code page in which the \' bytes are
    // read.
    EXPECT_TRUE(rtf.contains("\\ansicpg936"));
    EXPECT_TRUE(rtf.contains("\\uc2\\u20013\\'d6\\'d0a\\uc1\\u-10179\\'3f\\uc0\\u-8704 \\{")) << rtf.toStdString();
}

namespace {

// The text of an RTF file: \u read with its fallback skipped (or, by a reader without
// Unicode, the fallback read instead), \'hh read as GBK, destinations (fonts, colours, styles,
// pictures) left out; paragraphs as lines, cells ended by tabs.
class RtfText {
public:
    RtfText(const QByteArray &rtf, bool unicode) : mIn(rtf), mUnicode(unicode) {}

    // The whole input is walked as one implicit outer group. The final flush decodes GBK bytes
    // still pending at the end.
    QString read()
    {
        group(false);
        flush();
        return mOut;
    }

private:
    // skip is true inside destinations. Their contents are still walked, to keep the position and
    // the group nesting right, but nothing is written.
    void group(bool skip)
    {
        int uc = 1;
        while (mPos < mIn.size()) {
            const char c = mIn[mPos++];
            // A closing brace ends this group and returns to the enclosing group's loop.
            if (c == '}')
                return;
            if (c == '{') {
                // "{\*" opens an ignorable destination, which is skipped whatever its control
                // word.
                const bool dest = mIn.mid(mPos, 2) == "\\*";
                // Skipping is inherited: a group inside a skipped group is skipped too.
                group(skip || dest || isDestination());
            } else if (c == '\\') {
                control(skip, uc);
            } else if (c != '\r' && c != '\n' && !skip) {
                flush();
                mOut += QLatin1Char(c);
            }
        }
    }

    bool isDestination() const
    {
        // The control word must follow the brace directly. Each listed destination holds no
        // document text.
        for (const char *word : {"\\fonttbl", "\\colortbl", "\\stylesheet", "\\pict"})
            if (mIn.mid(mPos, qsizetype(strlen(word))) == word)
                return true;
        return false;
    }

    void control(bool skip, int &uc)
    {
        // mPos is just past the backslash here.
        const char c = mIn[mPos];
        // A control symbol is a non-letter after the backslash. \' takes two hex digits as one raw
        // byte; any other symbol, such as \{, \} or \\, is its literal character.
        if (!std::isalpha(uchar(c))) {
            ++mPos;
            if (c == '\'') {
                // The byte waits in mBytes until the next flush, so both bytes of a two-byte GBK
                // character are decoded together.
                const char byte = char(mIn.mid(mPos, 2).toInt(nullptr, 16));
                mPos += 2;
                if (!skip)
                    mBytes += byte;
            } else if (!skip) {
                flush();
                mOut += QLatin1Char(c);
            }
            return;
        }
        QByteArray word;
        while (mPos < mIn.size() && std::isalpha(uchar(mIn[mPos])))
            word += mIn[mPos++];
        QByteArray number;
        while (mPos < mIn.size() && (std::isdigit(uchar(mIn[mPos])) || mIn[mPos] == '-'))
            number += mIn[mPos++];
        // One space after a control word is its delimiter, not text.
        if (mPos < mIn.size() && mIn[mPos] == ' ')
            ++mPos;
        if (word == "uc") {
            uc = number.toInt();
        } else if (word == "u" && mUnicode) {
            if (!skip) {
                flush();
                // Masking turns the signed value back into a UTF-16 unit: -8704 & 0xffff = 56832.
                // Two such units in a row rebuild a character outside the BMP.
                mOut += QChar(char16_t(number.toInt() & 0xffff));
            }
            // The fallback is skipped even inside a skipped group, so the position stays right.
            skipFallback(uc);
        } else if (!skip) {
            // Only these words produce text. Paragraph, line and row ends become newlines, cell
            // ends and tabs become tabs, and a page break becomes a form feed. Every other word is
            // dropped.
            static const std::map<QByteArray, QString> marks{{"par", QStringLiteral("\n")}, {"line", QStringLiteral("\n")},
                                                             {"cell", QStringLiteral("\t")}, {"row", QStringLiteral("\n")},
                                                             {"tab", QStringLiteral("\t")}, {"page", QStringLiteral("\f")}};
            if (const auto found = marks.find(word); found != marks.end()) {
                flush();
                mOut += found->second;
            }
        }
    }

    // A fallback unit is either one \'hh escape (4 source bytes) or one plain character. With
    // count 2, "\'xx\'yy" skips 8 bytes. Skipping stops at the end of the input.
    void skipFallback(int count)
    {
        for (int i = 0; i < count && mPos < mIn.size(); ++i)
            mPos += mIn[mPos] == '\\' && mPos + 1 < mIn.size() && mIn[mPos + 1] == '\'' ? 4 : 1;
    }

    // Called before every other output, so bytes from \' escapes stay in their place among the
    // other characters.
    void flush()
    {
        mOut += fromGbk(mBytes);
        mBytes.clear();
    }

    QByteArray mIn;
    bool mUnicode;
    // One cursor shared by the recursive group and control calls.
    qsizetype mPos = 0;
    // GBK bytes from \' escapes that are not yet decoded.
    QByteArray mBytes;
    QString mOut;
};

}  // namespace

// Every text of the export copy comes back in order from the RTF as written, to readers with
// and without Unicode (these get "?" for a character that GBK lacks).
TEST(RtfWriter, TextReadsBackInOrder)
{
    const QByteArray rtf = RtfWriter::write(exportCopy());
    // Cells end with a tab and rows with a newline. The horizontal merge leaves two cells in row
    // 0; the vertical merge leaves an empty first cell in row 2.
    const QString expected = QStringLiteral(
        "一、偿债能力分析\n  1、短期偿债能力\n    1）、流动比率\n流动比率为1.52，速动比率为0.98。\n"
        "括号{与}、反斜杠\\和制表\t符号\nGBK之外的字符：😀€\n"
        "项目\t本期与上期\t\n流动资产\t1,234.50\t987.00\t\n\t合计甲\t合计乙\t\n\n\f二、盈利能力分析\n");
    EXPECT_EQ(RtfText(rtf, true).read(), expected);
    // Only the emoji differs between the two readers; the euro sign reads back through its GBK
    // fallback.
    EXPECT_EQ(RtfText(rtf, false).read(), QString(expected).replace(QStringLiteral("😀"), QStringLiteral("?")));
}

namespace {

// The tables of an HTML page as LibreOffice writes them: per table its rows, per row its cells,
// per cell its text, the sides its style draws ("ltrb" letters) and the tables inside it.
struct HtmlCell;
// HtmlTable and HtmlCell contain each other through vectors, which is why HtmlCell is declared
// ahead.
struct HtmlTable {
    std::vector<std::vector<HtmlCell>> rows;
};
struct HtmlCell {
    QString text;
    // Letters of "ltrb" in that order, as drawnSides builds them; empty when no side is drawn.
    QString sides;
    // Tables opened inside this cell, in document order.
    std::vector<HtmlTable> tables;
};

// "l", "t", "r", "b" for each side a td style draws (a "border:" shorthand counts for all four).
QString drawnSides(const QString &style)
{
    QString sides;
    // The shorthand must be "border:" itself, at the start or after ';' or a space, so
    // "border-left:" never counts as it.
    const QRegularExpression all(QStringLiteral("(?:^|[; ])border: *([^;]+)"));
    const auto shorthand = all.match(style);
    for (const auto &[letter, name] : {std::pair{'l', "left"}, std::pair{'t', "top"}, std::pair{'r', "right"},
                                       std::pair{'b', "bottom"}}) {
        // A side's own property wins over the shorthand. For example, "border: 1pt solid;
        // border-left: none" gives "trb".
        const auto side = QRegularExpression(QStringLiteral("border-%1: *([^;]+)").arg(QLatin1String(name))).match(style);
        const QString value = side.hasMatch() ? side.captured(1) : shorthand.hasMatch() ? shorthand.captured(1) : QString();
        // An empty value or "none" counts as not drawn. Any other value counts as drawn, even a
        // zero width.
        if (!value.isEmpty() && !value.trimmed().startsWith(QLatin1String("none")))
            sides += QLatin1Char(letter);
    }
    return sides;
}

std::vector<HtmlTable> htmlTables(const QString &html)
{
    std::vector<HtmlTable> top;
    std::vector<HtmlTable *> open;  // the tables being read, innermost last
    // Group 1 is the closing slash, group 2 the table/tr/td name and group 3 its attributes. Other
    // tags match the second alternative and are ignored; text between tags is group 4.
    static const QRegularExpression tag(QStringLiteral("<(/?)(table|tr|td)\\b([^>]*)>|<[^>]*>|([^<]+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const auto &m : tag.globalMatch(html)) {
        const QString name = m.captured(2).toLower();
        const bool closing = !m.captured(1).isEmpty();
        // Text goes to the last cell opened in the innermost open table. Closing td and tr tags
        // are not tracked, so text after a cell's end still joins that cell.
        HtmlCell *cell = open.empty() || open.back()->rows.empty() || open.back()->rows.back().empty()
                             ? nullptr : &open.back()->rows.back().back();
        if (name == QLatin1String("table") && !closing) {
            // A table opened inside a cell nests in that cell. One opened outside any cell becomes
            // a top-level table.
            std::vector<HtmlTable> &into = cell ? cell->tables : top;
            into.emplace_back();
            // While a table is open, only it gains rows and cells, so the pointers kept for the
            // tables around it stay valid.
            open.push_back(&into.back());
        } else if (name == QLatin1String("table")) {
            // A closing table tag with nothing open is ignored.
            if (!open.empty())
                open.pop_back();
        } else if (name == QLatin1String("tr") && !closing && !open.empty()) {
            // Rows appear only inside an open table; a td before any row is dropped.
            open.back()->rows.emplace_back();
        } else if (name == QLatin1String("td") && !closing && !open.empty() && !open.back()->rows.empty()) {
            // Only a double-quoted style attribute is read; a cell without one gets no sides.
            const auto style = QRegularExpression(QStringLiteral("style=\"([^\"]*)\"")).match(m.captured(3));
            open.back()->rows.back().push_back({QString(), drawnSides(style.captured(1)), {}});
        } else if (!m.captured(4).isEmpty() && cell) {
            // Text pieces are trimmed and joined with no separator, and entities are left as
            // written.
            cell->text += m.captured(4).trimmed();
        }
    }
    return top;
}

}  // namespace

// Each cell's own sides reach Word's reader as they are: LibreOffice Writer reads the export
// and draws a line on exactly those sides.
TEST(WordExport, CellBordersReachLibreOffice)
{
    if (!haveLibreOfficeWriter())
        GTEST_SKIP() << "LibreOffice Writer (libreoffice-writer-nogui) is not installed";
    Document doc = StandardStyles::RvOutViewDocument();
    auto table = std::make_unique<TableItem>(2, 3);
    // The table's own border width is 0, so any line in the output comes from a cell's own
    // borders.
    table->setBorderWidthPt(0);
    // The four values are left, top, right and bottom, as the expected letters show: {1.5, 0, 0,
    // 0} gives "l" and {0, 0, 0.75, 0.75} gives "rb". 0 means no line.
    const CellBorders sides[2][3] = {{{1.5, 0, 0, 0}, {0, 0.75, 0, 0}, {0, 0, 0.75, 0.75}},
                                     {{0.75, 0.75, 0.75, 0.75}, {0, 0, 0, 0}, {0, 0, 0, 1.5}}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            setCell(*table, r, c, QStringLiteral("格%1%2").arg(r).arg(c));
            table->cell(r, c)->setBorders(sides[r][c]);
        }
    doc.appendItem(std::move(table));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("borders.doc"));
    // Written straight through RtfWriter, without the menu command.
    ASSERT_TRUE(RtfWriter::saveFile(path, doc));

    const std::vector<HtmlTable> tables = htmlTables(convertWithLibreOffice(path, QStringLiteral("html"), dir));
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].rows.size(), 2u);
    const char *expected[2][3] = {{"l", "t", "rb"}, {"ltrb", "", "b"}};
    for (int r = 0; r < 2; ++r) {
        // Each row must have three cells before its cells are indexed.
        ASSERT_EQ(tables[0].rows[size_t(r)].size(), 3u) << r;
        for (int c = 0; c < 3; ++c) {
            const HtmlCell &cell = tables[0].rows[size_t(r)][size_t(c)];
            EXPECT_EQ(cell.text, QStringLiteral("格%1%2").arg(r).arg(c));
            EXPECT_EQ(cell.sides, QLatin1String(expected[r][c])) << "cell " << r << "," << c;
        }
    }
}

// A table inside a table's cell, two deep, is exported as a table inside the cell (not as text):
// LibreOffice Writer shows the tables nested, each cell in its place.
TEST(WordExport, NestedTablesStayTablesInLibreOffice)
{
    if (!haveLibreOfficeWriter())
        GTEST_SKIP() << "LibreOffice Writer (libreoffice-writer-nogui) is not installed";
    Document doc = StandardStyles::RvOutViewDocument();
    // Text before and after the table lets the order checks at the end see that the table kept its
    // place.
    addText(doc, QStringLiteral("表前"), 0);
    auto outer = std::make_unique<TableItem>(2, 2);
    auto inner = std::make_unique<TableItem>(2, 2);
    auto innermost = std::make_unique<TableItem>(1, 2);
    setCell(*innermost, 0, 0, QStringLiteral("深甲"));
    setCell(*innermost, 0, 1, QStringLiteral("深乙"));
    const char *texts[] = {"内一", "内二", "内三", "内四"};
    for (int i = 0; i < 4; ++i)
        setCell(*inner, i / 2, i % 2, QString::fromUtf8(texts[i]));
    // The innermost table follows the text item of inner's cell (1,1), so that cell holds text and
    // then a table.
    inner->cell(1, 1)->items().push_back(std::move(innermost));
    setCell(*outer, 0, 0, QStringLiteral("外甲"));
    setCell(*outer, 0, 1, QStringLiteral("外乙"));
    // Outer's cell (0,1) likewise holds "外乙" and then the 2 by 2 table.
    outer->cell(0, 1)->items().push_back(std::move(inner));
    setCell(*outer, 1, 0, QStringLiteral("外丙"));
    setCell(*outer, 1, 1, QStringLiteral("外丁"));
    doc.appendItem(std::move(outer));
    addText(doc, QStringLiteral("表后"), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nested.doc"));
    ASSERT_TRUE(RtfWriter::saveFile(path, doc));

    const QString html = convertWithLibreOffice(path, QStringLiteral("html"), dir);
    const std::vector<HtmlTable> tables = htmlTables(html);
    ASSERT_EQ(tables.size(), 1u) << html.toStdString();
    const HtmlTable &t = tables[0];
    ASSERT_EQ(t.rows.size(), 2u);
    ASSERT_EQ(t.rows[0].size(), 2u);
    ASSERT_EQ(t.rows[1].size(), 2u);
    EXPECT_EQ(t.rows[0][0].text, QStringLiteral("外甲"));
    // Only the start is compared, because the cell may gather more text after its nested table
    // closes.
    EXPECT_TRUE(t.rows[0][1].text.startsWith(QStringLiteral("外乙")));
    EXPECT_EQ(t.rows[1][0].text, QStringLiteral("外丙"));
    EXPECT_EQ(t.rows[1][1].text, QStringLiteral("外丁"));
    ASSERT_EQ(t.rows[0][1].tables.size(), 1u);
    const HtmlTable &in = t.rows[0][1].tables[0];
    ASSERT_EQ(in.rows.size(), 2u);
    QStringList cells;
    for (const auto &row : in.rows)
        for (const HtmlCell &cell : row)
            cells << cell.text;
    EXPECT_EQ(cells, QStringList({"内一", "内二", "内三", "内四"}));
    ASSERT_EQ(in.rows[1][1].tables.size(), 1u);
    const HtmlTable &deepest = in.rows[1][1].tables[0];
    ASSERT_EQ(deepest.rows.size(), 1u);
    ASSERT_EQ(deepest.rows[0].size(), 2u);
    EXPECT_EQ(deepest.rows[0][0].text + deepest.rows[0][1].text, QStringLiteral("深甲深乙"));
    // "表前" must come before the first outer cell and "表后" after the last closing table tag, so the
    // table is neither moved nor split from its surrounding text.
    EXPECT_LT(html.indexOf(QStringLiteral("表前")), html.indexOf(QStringLiteral("外甲")));
    EXPECT_GT(html.indexOf(QStringLiteral("表后")), html.lastIndexOf(QStringLiteral("</table>"), -1, Qt::CaseInsensitive));
}

TEST(WordExport, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.doc"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Ten bytes, written before the limit is lowered; the file is closed at the end of this
        // block.
        old.write("old report");
    }
    // Files may grow to 64 bytes only while the export writes: the write fails part way.
    rlimit saved{};
    // The current limits are saved so the limit and the signal handler can be restored right after
    // the write, before any assertion can end the test.
    getrlimit(RLIMIT_FSIZE, &saved);
    // Passing RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error instead, and the export must handle it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops. 64 bytes is too small for the export copy, so the write stops
    // part way.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = WordExport::Write(exportCopy(), path, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old report"));
    // Only old.doc remains: the failed export left no other file behind and did not replace the
    // old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.doc")});
}

TEST(WordExport, CommandReportsAFolderThatIsNotThere)
{
    QStringList reported;
    // Collects reports instead of showing them. The lambda holds a reference to the local list.
    ErrorReport::setHandler([&](const QString &text) { reported << text; });
    QTemporaryDir dir;
    // The folder does not exist inside the temporary directory, so the write must fail and be
    // reported with this path.
    const QString path = dir.filePath(QStringLiteral("没有的目录/结果.doc"));
    WordExport::Word2Click(exportCopy(), nullptr, [&](QWidget *) { return path; });
    // An empty answer means the dialog was cancelled. Nothing is written or reported, which the
    // count of one checks.
    WordExport::Word2Click(exportCopy(), nullptr, [](QWidget *) { return QString(); });  // cancelled
    // Reset before the list goes out of scope, so no later report reaches a dangling reference.
    ErrorReport::setHandler({});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(path)) << reported[0].toStdString();
}
