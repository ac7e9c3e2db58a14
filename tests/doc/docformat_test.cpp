// The native document format: round trip of every item kind, and refusal of damaged files.
#include "doc/docformat.h"
#include "doc/pagebreakitem.h"
#include "doc/pictureitem.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// Joins name onto CORVANTA_FIXTURES followed by '/doc/'.
QString fixture(const char *name) { return QStringLiteral(CORVANTA_FIXTURES "/doc/") + QLatin1String(name); }

// One document with every item kind and an awkward value for each: XML special characters and edge
// blanks in text, a half-transparent picture shown at ten times its pixel size, and a table with a
// merged block, own cell sides, a cell background and a nested table. A page break and an empty
// text item follow.
Document everyKind()
{
    Document doc = StandardStyles::CoverDocument();
    doc.setBackground(QColor(250, 240, 200));
    // A changed field, so the style comparison after the round trip has a non-default value to
    // check.
    doc.styles().textStyle(4).script = TextStyle::Script::Superscript;
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("  一、标题 \"<&>\""), 1, 1));
    doc.items().back()->setTag(QStringLiteral("10"));
    QImage image(7, 5, QImage::Format_ARGB32);
    // Alpha 128 is checked pixel for pixel after loading, so the file must keep transparency.
    image.fill(QColor(10, 20, 30, 128));
    auto picture = std::make_unique<PictureItem>(image);
    picture->setTag(QStringLiteral("P1"));
    picture->setDisplaySize(QSize(70, 50));
    doc.appendItem(std::move(picture));
    auto table = std::make_unique<TableItem>(3, 3);
    // The tag mixes '\r\n', '\r' and '\n' with blanks at both ends. The round trip and the Python
    // reader both expect it back unchanged.
    table->setTag(QStringLiteral("Visible=0\r\nAType=1\rX=0\nTitle= 销售 "));
    // Merges two rows by two columns at (0,0). Slot (1,1) then holds no cell, which the round trip
    // checks as nullptr.
    table->mergeCells(0, 0, 2, 2);
    table->cell(0, 0)->items().front()->setTag(QStringLiteral("Var1"));
    table->cell(2, 2)->setBackColor(Qt::yellow);
    // Sides differing from the table's own, which makes save() write version 2.
    table->cell(2, 2)->setBorders({0, 1.5, 0.75, 0});
    auto inner = std::make_unique<TableItem>(1, 2);
    inner->cell(0, 1)->setBorders({0.5, 0, 0, 2.25});
    // Pushed after the cell's first text item, so it becomes item 1 of cell (2,0).
    table->cell(2, 0)->items().push_back(std::move(inner));
    table->setWidthPercent(80);
    doc.appendItem(std::move(table));
    doc.appendItem(std::make_unique<PageBreakItem>());
    // An empty last item, so that an empty text must survive as well.
    doc.appendItem(std::make_unique<TextItem>(QString(), 0, 0));
    return doc;
}

}  // namespace

TEST(DocFormat, RoundTripKeepsEveryItemKindStyleSpanAndPage)
{
    const Document original = everyKind();
    const QByteArray bytes = DocFormat::save(original);
    Document loaded;
    QString error;
    ASSERT_TRUE(DocFormat::load(bytes, loaded, &error)) << error.toStdString();
    // Saving what was loaded gives the same bytes, so load and save keep every value the writer
    // emits.
    EXPECT_EQ(DocFormat::save(loaded), bytes);

    EXPECT_TRUE(loaded.styles() == original.styles());
    EXPECT_EQ(loaded.pageSetup(), StandardStyles::CoverPage());
    EXPECT_EQ(loaded.background(), QColor(250, 240, 200));
    ASSERT_EQ(loaded.itemCount(), 5);
    EXPECT_EQ(loaded.itemText(0), QStringLiteral("  一、标题 \"<&>\""));
    const PictureItem *picture = loaded.item(1)->asPicture();
    ASSERT_TRUE(picture);
    // Pixel (3, 2) lies inside the 7 x 5 image, and its colour must come back alpha included.
    EXPECT_EQ(picture->image().pixelColor(3, 2), QColor(10, 20, 30, 128));
    EXPECT_EQ(picture->displaySize(), QSize(70, 50));
    const TableItem *table = loaded.item(2)->asTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->tag(), QStringLiteral("Visible=0\r\nAType=1\rX=0\nTitle= 销售 "));
    EXPECT_EQ(table->cell(0, 0)->rowSpan(), 2);
    EXPECT_EQ(table->cell(0, 0)->colSpan(), 2);
    EXPECT_EQ(table->cell(1, 1), nullptr);
    EXPECT_EQ(table->cell(0, 0)->item(0)->tag(), QStringLiteral("Var1"));
    EXPECT_TRUE(table->cell(2, 0)->item(1)->isTable());
    EXPECT_EQ(table->cell(2, 2)->backColor(), QColor(Qt::yellow));
    EXPECT_EQ(table->cell(2, 2)->borders(), (CellBorders{0, 1.5, 0.75, 0}));
    // Cell (0,0) gives no sides of its own and reports the table's 0.75 points on all four. The
    // next test shows 0.75 as what a table without a border attribute has.
    EXPECT_EQ(table->cell(0, 0)->borders(), CellBorders::all(0.75));
    EXPECT_EQ(table->cell(2, 0)->item(1)->asTable()->cell(0, 1)->borders(), (CellBorders{0.5, 0, 0, 2.25}));
    EXPECT_TRUE(bytes.contains("version=\"2\""));
    EXPECT_TRUE(loaded.item(3)->isPageBreak());
}

// Cells take their table's border unless they give their own sides (version 2); a document
// whose cells all have their table's border is written as version 1, which older readers take.
TEST(DocFormat, CellBordersAndTheVersionThatHoldsThem)
{
    // A one-row, two-column table with only cell (0,0) written, so slot (0,1) shows what a slot
    // without a cell receives.
    const auto document = [](const char *version, const char *table, const char *cell) {
        return QByteArray("<corvanta-document version=\"") + version + "\"><items><table rows=\"1\" cols=\"2\" "
               + table + "><cell row=\"0\" col=\"0\" " + cell + "/></table></items></corvanta-document>";
    };
    const struct {
        QByteArray bytes;
        CellBorders first;
        CellBorders second;  // the slot no cell took
    } cases[] = {
        {document("1", "", ""), CellBorders::all(0.75), CellBorders::all(0.75)},
        {document("1", "border=\"0\"", ""), CellBorders::all(0), CellBorders::all(0)},
        {document("1", "border=\"1.5\"", ""), CellBorders::all(1.5), CellBorders::all(1.5)},
        {document("2", "border=\"0\"", "borders=\"0.75 0 1 0.5\""), {0.75, 0, 1, 0.5}, CellBorders::all(0)},
    };
    // In version 1, a table without a border attribute gives 0.75 on every side of both slots, and
    // 'border' sets both slots. In version 2 the cell's 'borders' hold for that cell alone, while
    // slot (0,1) keeps the table's 0.
    for (const auto &c : cases) {
        Document doc;
        QString error;
        ASSERT_TRUE(DocFormat::load(c.bytes, doc, &error)) << c.bytes.toStdString() << ": " << error.toStdString();
        const TableItem *table = doc.item(0)->asTable();
        EXPECT_EQ(table->cell(0, 0)->borders(), c.first) << c.bytes.toStdString();
        EXPECT_EQ(table->cell(0, 1)->borders(), c.second) << c.bytes.toStdString();
        // A cell with sides of its own must be saved as version 2, otherwise as version 1. In the
        // last case {0.75, 0, 1, 0.5} differs from all(0); in the second, all(0) equals it.
        const bool own = c.first != CellBorders::all(table->borderWidthPt());
        EXPECT_TRUE(DocFormat::save(doc).contains(own ? "version=\"2\"" : "version=\"1\"")) << c.bytes.toStdString();
    }
    // Each must be refused: three numbers instead of four, one that is no number, and values out
    // of range below (-1) and above (101).
    for (const char *bad : {"borders=\"1 2 3\"", "borders=\"1 2 3 x\"", "borders=\"1 2 3 -1\"", "borders=\"1 2 3 101\""}) {
        Document target;
        EXPECT_FALSE(DocFormat::load(document("2", "", bad), target)) << bad;
    }
}

TEST(DocFormat, ReadsAHandWrittenTemplate)
{
    Document doc;
    QString error;
    ASSERT_TRUE(DocFormat::loadFile(fixture("template.xml"), doc, &error)) << error.toStdString();
    ASSERT_EQ(doc.itemCount(), 5);
    EXPECT_EQ(doc.item(1)->tag(), QStringLiteral("Var017"));
    // Item 1 carries a tag yet continues the paragraph of item 0.
    EXPECT_FALSE(doc.item(1)->startsParagraph());
    EXPECT_EQ(doc.styles().textStyle(1).backColor, QColor(255, 128, 192));
    EXPECT_EQ(doc.styles().paraStyle(0).lineSpacingPercent, 150);
    const TableItem *table = doc.item(2)->asTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->tag(), QStringLiteral("Visible=0\r\nAType=1"));
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->cell(0, 1), nullptr);
    EXPECT_EQ(table->cell(1, 1)->item(0)->tag(), QStringLiteral("Cs2"));
    EXPECT_TRUE(doc.item(3)->isPageBreak());
    EXPECT_EQ(doc.pageSetup().leftMM, 20);
}

TEST(DocFormat, UnreadablePictureAndUnknownStylesAreMended)
{
    Document doc;
    QString error;
    // A picture whose data cannot be read still loads as a picture item, with a null image instead
    // of failing the whole file.
    ASSERT_TRUE(DocFormat::loadFile(fixture("bad-picture.xml"), doc, &error)) << error.toStdString();
    ASSERT_TRUE(doc.item(3)->isPicture());
    EXPECT_TRUE(doc.item(3)->asPicture()->image().isNull());
    // The sheet holds only text style 0 and paragraph style 0, so numbers 9 and 4 fall outside it.
    // The checks below show both read back as 0.
    const QByteArray unknownStyle = "<corvanta-document version=\"1\"><styles><textstyle font=\"宋体\"/>"
                                    "<parastyle/></styles><items><text style=\"9\" para=\"4\" text=\"x\"/></items>"
                                    "</corvanta-document>";
    ASSERT_TRUE(DocFormat::load(unknownStyle, doc));
    EXPECT_EQ(doc.item(0)->textStyleNo(), 0);
    EXPECT_EQ(doc.item(0)->paraStyleNo(), 0);
}

TEST(DocFormat, DamagedOrForeignFilesAreRefusedAndTheTargetStays)
{
    // Each file must be refused with its name in the message, and the target must stay byte for
    // byte as it was.
    const char *files[] = {"truncated.xml", "overlapping-span.xml", "newer-version.xml", "foreign.rvf",
                           "missing-file.xml"};
    // Filled with everyKind(), so a partial load before a refusal would change the saved bytes.
    Document target = everyKind();
    const QByteArray before = DocFormat::save(target);
    for (const char *name : files) {
        QString error;
        EXPECT_FALSE(DocFormat::loadFile(fixture(name), target, &error)) << name;
        EXPECT_TRUE(error.contains(QLatin1String(name))) << error.toStdString();
        EXPECT_EQ(DocFormat::save(target), before) << name;
    }
}

TEST(DocFormat, HostileBytesAreRefusedQuickly)
{
    // Fifty tables, each opening a cell, with nothing ever closed.
    QByteArray nested = "<corvanta-document version=\"1\"><items>";
    for (int i = 0; i < 50; ++i)
        nested += "<table rows=\"1\" cols=\"1\"><cell row=\"0\" col=\"0\">";
    // Each case breaks a different rule: empty input, a PNG signature instead of XML, a 10000 x
    // 256 table, a row span of 3 from row 0 in a two-row table, a style that is no number, margins
    // of 200 on both sides, an unknown element, and the deep unclosed nesting.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\x89PNG\r\n\x1a\n", 8),
        "<corvanta-document version=\"1\"><items><table rows=\"10000\" cols=\"256\"/></items></corvanta-document>",
        "<corvanta-document version=\"1\"><items><table rows=\"2\" cols=\"2\"><cell row=\"0\" col=\"0\" rowspan=\"3\"/>"
        "</table></items></corvanta-document>",
        "<corvanta-document version=\"1\"><items><text style=\"x\"/></items></corvanta-document>",
        "<corvanta-document version=\"1\"><page left=\"200\" right=\"200\"/><items/></corvanta-document>",
        "<corvanta-document version=\"1\"><items><bogus/></items></corvanta-document>",
        nested,
    };
    for (const QByteArray &bytes : cases) {
        Document target;
        // '留' must survive every refusal, so a refused load has to leave a filled target as it
        // found it.
        target.appendItem(std::make_unique<TextItem>(QStringLiteral("留")));
        QString error;
        EXPECT_FALSE(DocFormat::load(bytes, target, &error)) << bytes.left(80).toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(target.itemText(0), QStringLiteral("留"));
    }
}

// Empty table slots and one-colour pictures take almost no bytes in a file but a cell or a pixel
// each in memory: what a document holds of them is bounded by its size; and a text that cannot
// break a line lays out in time with the square of its length, so it is bounded too.
TEST(DocFormat, TableSlotsAndPicturePixelsAreBoundedByTheFileSize)
{
    // Wraps items in a version 1 document.
    auto document = [](const QByteArray &items) {
        return "<corvanta-document version=\"1\"><items>" + items + "</items></corvanta-document>";
    };
    // A table with no cell written, whose slots take nothing in the file.
    auto emptyTable = [](int rows, int cols) {
        return QByteArray("<table rows=\"") + QByteArray::number(rows) + "\" cols=\"" + QByteArray::number(cols) + "\"/>";
    };
    // 100 x 100 = 10000 slots, each with a cell element. It loads because the file spends bytes on
    // every slot.
    QByteArray written = "<table rows=\"100\" cols=\"100\">";  // every cell in the file
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 100; ++c)
            written += "<cell row=\"" + QByteArray::number(r) + "\" col=\"" + QByteArray::number(c) + "\"/>";
    written += "</table>";
    // A one-colour picture compresses to a small PNG, so its pixel count far exceeds its bytes in
    // the file.
    auto picture = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return "<picture>" + png.toBase64() + "</picture>";
    };
    // A crafted file kept among the fuzz regressions under the source folder.
    QFile crafted(QStringLiteral(CORVANTA_SOURCE_DIR "/fuzz/regressions/document/tables-300-empty-10000x20.xml"));
    ASSERT_TRUE(crafted.open(QIODevice::ReadOnly));
    const struct
    {
        const char *label;
        QByteArray bytes;
        const char *refusal;  // nullptr: loads
    } cases[] = {
        {"300 empty tables of 10000 x 20 in 9.7 KB", crafted.readAll(), "单元格位置"},
        {"one empty 10000 x 20 table", document(emptyTable(10000, 20)), "单元格位置"},
        {"an empty table within the base allowance", document(emptyTable(100, 16)), nullptr},
        {"empty tables beyond it together", document(emptyTable(100, 16) + emptyTable(100, 16)), "单元格位置"},
        {"10000 slots that the file writes out", document(written), nullptr},
        {"5000 letters without a blank", document("<text text=\"" + QByteArray(5000, 'x') + "\"/>"), "不能换行"},
        {"5000 words", document("<text text=\"" + QByteArray("word ").repeated(5000) + "\"/>"), nullptr},
        {"5000 Chinese characters", document("<text text=\"" + QByteArray("汉").repeated(5000) + "\"/>"), nullptr},
        {"a one-colour picture of 2000 x 2000", document(picture(2000, 2000)), nullptr},
        {"one of 5000 x 5000", document(picture(5000, 5000)), "像素"},
    };
    // 10000 x 20 = 200000 empty slots are refused. 100 x 16 = 1600 load on their own, but two such
    // tables, 3200 together, are refused, so the allowance counts over the whole document and not
    // per table. 2000 x 2000 = 4 million pixels load; 5000 x 5000 = 25 million do not.
    for (const auto &c : cases) {
        Document target;
        QString error;
        const bool loaded = DocFormat::load(c.bytes, target, &error);
        // A case with a refusal word must fail and one with nullptr must load. The error text is
        // printed either way.
        EXPECT_EQ(loaded, c.refusal == nullptr) << c.label << ": " << error.toStdString();
        if (c.refusal) {
            // The message must contain the word given for the case, so each refusal names its
            // cause.
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << c.label << ": " << error.toStdString();
        }
    }
}

TEST(DocFormat, EveryTruncationOrFlippedByteLoadsOrFailsCleanly)
{
    const QByteArray bytes = DocFormat::save(everyKind());
    int refused = 0;
    // Every seventh prefix, starting with the empty one.
    for (int length = 0; length < bytes.size(); length += 7) {
        Document target;
        refused += DocFormat::load(bytes.left(length), target) ? 0 : 1;
    }
    // About size/7 prefixes are tried, so more than size/8 refusals means most of them: for 7000
    // bytes, 1000 prefixes and more than 875 refusals.
    EXPECT_GT(refused, bytes.size() / 8);
    for (int at = 0; at < bytes.size(); at += 5) {
        QByteArray damaged = bytes;
        // One byte at a time, every fifth, is XORed with 0x5a. A changed byte can leave a
        // well-formed file, so loading may succeed, but a refusal must carry a message.
        damaged[at] = char(damaged[at] ^ 0x5a);
        Document target;
        QString error;
        if (!DocFormat::load(damaged, target, &error)) {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST(DocFormat, AnotherXmlReaderSeesTheSameTagsTextsAndPictures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("$TmpFile"));
    ASSERT_TRUE(DocFormat::saveFile(path, everyKind()));
    // Python's own XML parser and PNG signature check, independent of Qt.
    const QString script = QStringLiteral(
        "import sys, base64, xml.etree.ElementTree as ET\n"
        "root = ET.parse(sys.argv[1]).getroot()\n"
        "items = root.find('items')\n"
        "table = items.find('table')\n"
        "png = base64.b64decode(items.find('picture').text)\n"
        "out = [root.get('version'), items[0].get('text'), table.get('tag'), table[0].find('text').get('tag'),\n"
        "       str(png[:8] == b'\\x89PNG\\r\\n\\x1a\\n'), str(len(table.findall('cell'))),\n"
        "       table.findall('cell')[-1].get('borders')]\n"
        "sys.stdout.buffer.write(repr(out).encode('utf-8'))\n");
    QProcess python;
    // Runs python3 with the script inline and the saved path as its one argument.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // Thirty seconds at most; a timeout fails the test.
    ASSERT_TRUE(python.waitForFinished(30000));
    // Six cells: the 3 x 3 table has nine slots, and the 2 x 2 merge at (0,0) covers three. The
    // last cell carries (2,2)'s sides as four numbers separated by blanks.
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
              QStringLiteral("['2', '  一、标题 \"<&>\"', 'Visible=0\\r\\nAType=1\\rX=0\\nTitle= 销售 ', 'Var1', 'True', '6', "
                             "'0 1.5 0.75 0']"))
        << python.readAllStandardError().toStdString();
}

TEST(DocFormat, SaveFileReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("R1"));
    ASSERT_TRUE(DocFormat::saveFile(path, everyKind()));
    Document header = StandardStyles::HeaderFooterDocument();
    header.appendItem(std::make_unique<TextItem>(QStringLiteral("页眉")));
    // The smaller second document replaces the first. Loading back a single item shows that
    // nothing of the five-item file remains.
    ASSERT_TRUE(DocFormat::saveFile(path, header));
    Document loaded;
    ASSERT_TRUE(DocFormat::loadFile(path, loaded));
    ASSERT_EQ(loaded.itemCount(), 1);
    EXPECT_EQ(loaded.itemText(0), QStringLiteral("页眉"));
    QString error;
    // A path into folders that do not exist must fail with the file's name in the error.
    EXPECT_FALSE(DocFormat::saveFile(dir.filePath(QStringLiteral("no/such/folder/R2")), header, &error));
    EXPECT_TRUE(error.contains(QLatin1String("R2")));
}
