/*
 * Loads BIFF8 .xls files into Workbook and checks the cells, styles, formulas, formats and hidden
 * columns that come back. The fixtures come from xlwt, gnumeric and LibreOffice; some tests
 * instead write a file with python3's xlwt or read our saved file with xlrd, so those modules must
 * be present. Stored formula results are kept as loaded, and only formulas without a stored result
 * are computed on load. The damage tests build a small stream with BuildWorkbook and XlsWriter,
 * alter bytes at records located by findRecord, and give the stream straight to
 * XlsReader::readStream without a compound-file container. The last test also damages whole files
 * and loads them through Workbook::load.
 */
#include "sheet/ole2storage.h"
#include "sheet/workbook.h"
#include "sheet/workbooktext.h"
#include "sheet/xlsreader.h"
#include "sheet/xlswriter.h"
#include "qstringprint.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(CORVANTA_FIXTURES "/sheet/") + name;
}

// book is declared before ok, and members are built in declaration order, so the book exists when
// ok's initialiser calls load.
struct Loaded
{
    Workbook book;
    bool ok;
    explicit Loaded(const QString &name) : ok(book.load(fixture(name))) {}
};

}  // namespace

TEST(XlsReader, ReadsValuesStylesAndHiddenColumnsWrittenByXlwt)
{
    Loaded f(QStringLiteral("xlwt_values.xls"));
    ASSERT_TRUE(f.ok) << f.book.errorString();
    ASSERT_EQ(f.book.sheetCount(), 3);
    const Sheet &s = f.book.page(0);
    EXPECT_EQ(s.name(), QStringLiteral("资产负债表"));
    EXPECT_EQ(f.book.page(1).name(), QStringLiteral("利润表"));
    EXPECT_EQ(s.usedRowCount(), 6);
    EXPECT_EQ(s.value(0, 1), CellValue::text(QStringLiteral("货币资金")));
    EXPECT_EQ(s.value(1, 1), CellValue::number(1234.5));
    EXPECT_EQ(s.value(2, 1), CellValue::number(1000));
    EXPECT_EQ(s.value(1, 2), CellValue::number(-42));
    EXPECT_EQ(s.value(2, 2), CellValue::number(0.125));
    EXPECT_EQ(s.value(1, 3), CellValue::boolean(true));
    EXPECT_EQ(s.value(2, 3), CellValue::boolean(false));
    // xlwt's bright_green is palette entry 11, read as colour index 3.
    EXPECT_EQ(s.backgroundColor(1, 4), 3);
    EXPECT_EQ(s.backgroundColor(2, 4), 3);
    // A fill alone leaves the cell's value empty.
    EXPECT_EQ(s.value(2, 4), CellValue());
    EXPECT_EQ(s.backgroundColor(0, 4), kNoFill);
    EXPECT_EQ(s.displayText(1, 5), QStringLiteral("3.25%"));
    EXPECT_EQ(s.editText(1, 5), QStringLiteral("3.25%"));
    // The display applies the stored format, with grouping and two decimals; the edit text keeps
    // the full 1234567.891.
    EXPECT_EQ(s.displayText(2, 5), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(s.editText(2, 5), QStringLiteral("1234567.891"));
    EXPECT_TRUE(s.isColumnHidden(3));
    EXPECT_TRUE(s.isColumnHidden(4));
    EXPECT_FALSE(s.isColumnHidden(5));
    EXPECT_EQ(s.text(5, 0), QStringLiteral("隐藏列后"));
}

TEST(XlsReader, ReadsSharedStringsSplitAcrossContinueRecords)
{
    Loaded f(QStringLiteral("xlwt_values.xls"));
    ASSERT_TRUE(f.ok);
    const Sheet &s = f.book.page(2);
    ASSERT_EQ(s.usedRowCount(), 300);
    for (int i = 0; i < 300; ++i) {
        // Odd rows repeat a Chinese pattern 20 times and even rows an ASCII one 30 times, so the
        // strings are long enough to run past one record.
        const QString expected = i % 2 ? QStringLiteral("第%1行").arg(i).repeated(20)
                                       : QStringLiteral("row %1 ").arg(i).repeated(30);
        ASSERT_EQ(s.text(0, i), expected) << i;
    }
}

TEST(XlsReader, ReadsFormulasWithTheirResults)
{
    // xlwt stores no results; gnumeric and LibreOffice do, LibreOffice as shared formulas.
    Loaded xlwt(QStringLiteral("xlwt_formulas.xls"));
    Loaded gnumeric(QStringLiteral("gnumeric_formulas.xls"));
    ASSERT_TRUE(xlwt.ok && gnumeric.ok);
    for (Workbook *book : {&xlwt.book, &gnumeric.book}) {
        const Sheet &s = book->page(0);
        EXPECT_EQ(s.editText(2, 4), QStringLiteral("=A5*2+B5"));
        EXPECT_EQ(s.editText(3, 0), QStringLiteral("=SUM(C1:C10)"));
        EXPECT_EQ(s.editText(3, 1), QStringLiteral("=\"合计\"&TEXT(D1,\"0\")"));
        EXPECT_EQ(book->page(1).editText(0, 0), QStringLiteral("=数据!D1/2"));
    }
    const Sheet &g = gnumeric.book.page(0);
    EXPECT_EQ(g.value(2, 4), CellValue::number(28.5));
    EXPECT_EQ(g.value(3, 0), CellValue::number(320));
    EXPECT_EQ(g.value(3, 1), CellValue::text(QStringLiteral("合计320")));
    EXPECT_EQ(g.value(3, 2), CellValue::boolean(true));
    EXPECT_EQ(g.value(3, 3), CellValue::error(CellError::Div0));
    EXPECT_EQ(gnumeric.book.page(1).value(0, 0), CellValue::number(160));

    // xlwt's formulas are computed as the file loads (with those reading them, across sheets),
    // as Excel and LibreOffice compute them on opening, and agree with gnumeric's results.
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(xlwt.book.page(0).value(2, r), g.value(2, r)) << r;
    EXPECT_EQ(xlwt.book.page(0).value(3, 0), CellValue::number(320));
    EXPECT_EQ(xlwt.book.page(1).value(0, 0), CellValue::number(160));
}

// A result stored in the file is what the formula holds after loading, even where computing
// it now would give another; only formulas stored without a result are computed.
TEST(XlsReader, StoredFormulaResultsAreKeptAsLoaded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stale.xls"));
    Workbook written;
    Sheet &s = written.addSheet(QStringLiteral("表"));
    s.setCellText(0, 0, QStringLiteral("1"));
    s.setCellText(1, 0, QStringLiteral("=A1*2"));
    // From here writes no longer recompute, which leaves B1 at 2 although A1 becomes 5 below.
    written.setAutoRecalculate(false);
    s.setCellText(0, 0, QStringLiteral("5"));  // B1 keeps its result 2
    s.setCellText(2, 0, QStringLiteral("=B1+1"));  // never computed: no result stored
    ASSERT_EQ(s.value(2, 0), CellValue());
    ASSERT_TRUE(written.save(path)) << written.errorString();

    Workbook loaded;
    ASSERT_TRUE(loaded.load(path)) << loaded.errorString();
    EXPECT_EQ(loaded.page(0).value(1, 0), CellValue::number(2));
    // C1 had no stored result, so it is computed on load from B1's stored 2, giving 3; computing
    // everything afresh would give 5 * 2 + 1 = 11.
    EXPECT_EQ(loaded.page(0).value(2, 0), CellValue::number(3));
}

// Result type 3 is the empty text: LibreOffice stores it for IFERROR(...,""). It stays as
// stored, not computed again into #NAME? or anything else.
TEST(XlsReader, StoredEmptyTextResultsStayEmptyText)
{
    // Column B of 公式 holds the formulas; exactly these three, in row order, must read as empty
    // text.
    Loaded f(QStringLiteral("libreoffice_functions.xls"));
    ASSERT_TRUE(f.ok) << f.book.errorString();
    const Sheet &s = f.book.page(f.book.findSheet(QStringLiteral("公式")));
    QStringList emptyTexts;
    for (int row = 0; row < s.usedRowCount(); ++row) {
        if (!s.isFormula(1, row))
            continue;
        EXPECT_NE(s.value(1, row), CellValue::error(CellError::Name)) << s.formulaText(1, row);
        if (s.value(1, row) == CellValue::text(QString()))
            emptyTexts << s.formulaText(1, row);
    }
    EXPECT_EQ(emptyTexts, (QStringList{QStringLiteral("IFERROR(数据!B5/数据!C5-1,\"\")"),
                                       QStringLiteral("IF(ISNA(VLOOKUP(\"没有\",数据!A2:B11,2,0)),\"\",1)"),
                                       QStringLiteral("MID(\"abc\",5,2)")}));
}

// A running total of 16,000 rows written by python3-xlwt (which stores no results): every
// total is computed as the file loads, each once, in order.
TEST(XlsReader, RunningTotalWithoutStoredResultsIsComputedOnLoading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("running.xls"));
    QProcess p;
    // Column A holds 1 to 16000, and column B is a running sum, so row r holds (r + 1)(r + 2) / 2;
    // row 9999 gives 10000 * 10001 / 2 = 50005000.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, xlwt\n"
                                                  "b = xlwt.Workbook(); s = b.add_sheet('S')\n"
                                                  "for r in range(16000):\n"
                                                  "    s.write(r, 0, r + 1)\n"
                                                  "    s.write(r, 1, xlwt.Formula('A1' if r == 0 else 'B%d+A%d' % (r, r + 1)))\n"
                                                  "b.save(sys.argv[1])\n"),
             path});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardError());
    Workbook book;
    ASSERT_TRUE(book.load(path)) << book.errorString();
    const Sheet &s = book.page(0);
    EXPECT_EQ(s.value(1, 0), CellValue::number(1));
    EXPECT_EQ(s.value(1, 9999), CellValue::number(10000.0 * 10001 / 2));
    EXPECT_EQ(s.value(1, 15999), CellValue::number(16000.0 * 16001 / 2));
}

// Compound files compare stream names without letter case: a "WORKBOOK" stream is the
// workbook (LibreOffice and python3-xlrd read it so).
TEST(XlsReader, WorkbookStreamNameIgnoresLetterCase)
{
    QFile in(fixture(QStringLiteral("xlwt_values.xls")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray file = in.readAll();
    // The directory stores names in UTF-16LE, hence the zero byte after each letter; the
    // upper-case name has the same length, so nothing else in the file moves.
    const QByteArray name("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    const qsizetype at = file.indexOf(name);
    ASSERT_GT(at, 0);
    file.replace(at, name.size(), QByteArray("W\0O\0R\0K\0B\0O\0O\0K\0", 16));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("upper.xls"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    Workbook book;
    ASSERT_TRUE(book.load(path)) << book.errorString();
    EXPECT_EQ(book.page(0).value(1, 1), CellValue::number(1234.5));
}

// Built-in formats named by index (14, a date; 11, scientific) show as Excel shows them and
// are written back under the same index; rows of bordered blank cells below the data hold
// nothing, whatever ROW records say.
TEST(XlsReader, BuiltinFormatsAndUsedRowsByCells)
{
    // The third cell uses a user-defined format, which xlrd reports as index 164; the two built-in
    // ones must keep indexes 14 and 11 after saving.
    Loaded f(QStringLiteral("xlwt_formats.xls"));
    ASSERT_TRUE(f.ok) << f.book.errorString();
    const Sheet &s = f.book.page(0);
    EXPECT_EQ(s.usedRowCount(), 3);
    EXPECT_EQ(s.displayText(1, 0), QStringLiteral("2009/1/15"));
    EXPECT_EQ(s.displayText(1, 1), QStringLiteral("1.23E+03"));
    EXPECT_EQ(s.displayText(1, 2), QStringLiteral("2009-01-15 18:00"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formats.xls"));
    ASSERT_TRUE(f.book.save(path)) << f.book.errorString();
    QProcess p;
    // The script prints nrows, the format index of column B in rows 0 to 2, and B1's date as a
    // year, month and day tuple.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, xlrd\n"
                                                  "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                                                  "s = b.sheet_by_index(0)\n"
                                                  "print(s.nrows, *[b.xf_list[s.cell_xf_index(r, 1)].format_key for r in range(3)],\n"
                                                  "      xlrd.xldate_as_tuple(s.cell_value(0, 1), b.datemode)[:3])\n"),
             path});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("3 14 11 164 (2009, 1, 15)"))
        << QString::fromUtf8(p.readAllStandardError());
}

TEST(XlsReader, ReadsSharedFormulasMulRkAndFillsWrittenByLibreOffice)
{
    Loaded f(QStringLiteral("libreoffice_shared.xls"));
    ASSERT_TRUE(f.ok) << f.book.errorString();
    const Sheet &s = f.book.page(0);
    EXPECT_EQ(s.usedRowCount(), 13);
    // B is r * 100 and C is r * 10 + 1, so D = r * 100 + (r * 10 + 1) * 2, read through
    // LibreOffice's shared formulas.
    for (int r = 1; r <= 12; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(s.value(1, r), CellValue::number(r * 100));
        EXPECT_EQ(s.value(2, r), CellValue::number(r * 10 + 1));
        EXPECT_EQ(s.editText(3, r), QStringLiteral("=B%1+C%1*2").arg(r + 1));
        EXPECT_EQ(s.value(3, r), CellValue::number(r * 100 + (r * 10 + 1) * 2));
        EXPECT_EQ(s.editText(4, r), QStringLiteral("=ROUND(D%1/3,2)").arg(r + 1));
    }
    EXPECT_EQ(s.backgroundColor(5, 0), 3);
    EXPECT_TRUE(s.isColumnHidden(3) && s.isColumnHidden(4) && !s.isColumnHidden(2));
    const Sheet &cash = f.book.page(1);
    EXPECT_EQ(cash.editText(0, 0), QStringLiteral("=SUM(资产负债表!B2:B13)"));
    // 100 * (1 + 2 + ... + 12) = 7800.
    EXPECT_EQ(cash.value(0, 0), CellValue::number(7800));
    EXPECT_EQ(cash.value(1, 0), CellValue::text(QStringLiteral("多")));

    // A write recalculates the dependents with our own evaluator, across sheets.
    f.book.page(0).setCellText(1, 1, QStringLiteral("1100"));
    EXPECT_EQ(s.value(3, 1), CellValue::number(1122));
    EXPECT_EQ(s.value(4, 1), CellValue::number(374));
    EXPECT_EQ(cash.value(0, 0), CellValue::number(8800));
}

TEST(XlsReader, RefusesFilesThatAreNoExcel97Workbook)
{
    // Each file must fail with the same message, and the book's earlier sheet "kept" must survive
    // the failed load.
    const char *files[] = {"broken/empty.xls", "broken/text.xls", "broken/truncated_ole2.xls", "broken/biff5.xls"};
    for (const char *name : files) {
        Workbook book;
        book.addSheet(QStringLiteral("kept")).setCellText(0, 0, QStringLiteral("1"));
        EXPECT_FALSE(book.load(fixture(QLatin1String(name)))) << name;
        EXPECT_EQ(book.errorString(), QStringLiteral("非法的流格式")) << name;
        ASSERT_EQ(book.sheetCount(), 1) << name;  // the old content stays
        EXPECT_EQ(book.page(0).text(0, 0), QStringLiteral("1"));
    }
    Workbook book;
    const QString missing = fixture(QStringLiteral("no such file.xls"));
    EXPECT_FALSE(book.load(missing));
    // For a missing file, the message is followed by a space and the path; an empty path and a
    // folder must also fail.
    EXPECT_EQ(book.errorString(), QStringLiteral("非法的文件名 ") + missing);
    EXPECT_FALSE(book.load(QString()));
    EXPECT_FALSE(book.load(QStringLiteral(CORVANTA_FIXTURES)));  // a folder
}

namespace {

// A small valid stream from our writer, to damage in place.
QByteArray validStream()
{
    Workbook book;
    QString error;
    // Two sheets with a text, a number, a formula and a cross-sheet formula, so the stream
    // contains the records the damage cases look for.
    EXPECT_TRUE(BuildWorkbook(QStringLiteral("sheet 甲\nrow 1 项目\t1\t=B1*2\nsheet 乙\nset A1 =甲!B1\n"), book, &error));
    return XlsWriter().workbookStream(book);
}

// Offset of the first record with id at or after from.
qsizetype findRecord(const QByteArray &s, quint16 id, qsizetype from = 0)
{
    // Each record starts with a little-endian 16-bit id and a 16-bit body length, so the walk
    // jumps 4 + length from one header to the next and stops once fewer than 4 bytes remain. It
    // returns -1 when no record has the id.
    for (qsizetype pos = from; pos + 4 <= s.size();) {
        if (qFromLittleEndian<quint16>(s.constData() + pos) == id)
            return pos;
        pos += 4 + qFromLittleEndian<quint16>(s.constData() + pos + 2);
    }
    return -1;
}

void patch16(QByteArray &s, qsizetype at, quint16 v)
{
    // Overwrites the two bytes at at with v, little-endian.
    qToLittleEndian(v, s.data() + at);
}

}  // namespace

TEST(XlsReader, RefusesDamagedStreams)
{
    // The undamaged stream must read, so each failure below comes from its damage alone.
    const QByteArray good = validStream();
    {
        Workbook book;
        XlsReader reader;
        ASSERT_TRUE(reader.readStream(good, book)) << reader.detail();
    }
    struct Damage
    {
        const char *what;
        std::function<void(QByteArray &)> apply;
    };
    // Offsets count from the record start: +2 is the header's length field, and +4 is the first
    // byte of the body. Offset 4 of the stream falls inside the first record's body, and offset 0
    // is its id.
    const Damage damages[] = {
        {"record longer than its stream", [](QByteArray &s) { patch16(s, findRecord(s, 0x0203, 0) + 2, 0xFFF0); }},
        {"BIFF5 version", [](QByteArray &s) { patch16(s, 4, 0x0500); }},
        {"no BOF", [](QByteArray &s) { patch16(s, 0, 0x0001); }},
        {"cut in the middle", [](QByteArray &s) { s.truncate(s.size() / 2); }},
        {"last EOF missing", [](QByteArray &s) { s.chop(4); }},
        {"sheet offset past the end", [](QByteArray &s) { qToLittleEndian(quint32(s.size() + 10), s.data() + findRecord(s, 0x0085) + 4); }},
        {"sheet offset not at a BOF", [](QByteArray &s) { qToLittleEndian(quint32(0x10), s.data() + findRecord(s, 0x0085) + 4); }},
        {"string index past the table", [](QByteArray &s) { qToLittleEndian(quint32(99), s.data() + findRecord(s, 0x00FD) + 10); }},
        {"more strings counted than stored", [](QByteArray &s) { qToLittleEndian(quint32(500000), s.data() + findRecord(s, 0x00FC) + 8); }},
        {"column beyond IV", [](QByteArray &s) { patch16(s, findRecord(s, 0x0203) + 6, 300); }},
        {"NUMBER record too short", [](QByteArray &s) { patch16(s, findRecord(s, 0x0203) + 2, 6); }},
        {"empty stream", [](QByteArray &s) { s.clear(); }},
        {"encrypted", [](QByteArray &s) { patch16(s, findRecord(s, 0x00E1), 0x002F); }},
    };
    // Every case must fail with the one user-facing message and leave the book with no sheets;
    // only the encrypted case is also told apart through detail().
    for (const Damage &d : damages) {
        QByteArray s = good;
        d.apply(s);
        Workbook book;
        XlsReader reader;
        EXPECT_FALSE(reader.readStream(s, book)) << d.what;
        EXPECT_EQ(reader.errorString(), QStringLiteral("非法的流格式")) << d.what;
        EXPECT_EQ(book.sheetCount(), 0) << d.what;
        if (QLatin1String(d.what) == QLatin1String("encrypted")) {
            EXPECT_TRUE(reader.detail().contains(QLatin1String("encrypted"))) << reader.detail();
        }
    }
}

// Random damage to real files: every outcome is fine except a crash, a hang or a sanitizer
// report. A load that succeeds must give a workbook that can be described and written.
TEST(XlsReader, SurvivesRandomDamage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.xls"));
    // A fixed seed makes every run apply the same damage, so a failure can be reproduced.
    QRandomGenerator random(20091231);
    for (const char *name : {"xlwt_values.xls", "gnumeric_formulas.xls", "libreoffice_shared.xls"}) {
        QFile in(fixture(QLatin1String(name)));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray original = in.readAll();
        QByteArray stream;
        QString detail;
        // The workbook stream is taken out of its container once, so the rounds below damage the
        // records themselves rather than the container.
        ASSERT_EQ(ReadWorkbookStream(original, &stream, &detail), Ole2Status::Ok);
        for (int round = 0; round < 150; ++round) {
            QByteArray damaged = stream;
            const int flips = 1 + int(random.bounded(8));
            for (int i = 0; i < flips; ++i)
                damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
            // Every fifth round, starting at round 0, the damaged stream is also cut to a random
            // length.
            if (round % 5 == 0)
                damaged.truncate(random.bounded(int(damaged.size())));
            Workbook book;
            XlsReader reader;
            if (reader.readStream(damaged, book)) {
                // A stream that reads must also survive being described, recomputed and written
                // again.
                DescribeWorkbook(book);
                book.recalculateAll();
                XlsWriter().workbookStream(book);
            }
        }
        // Damage to the container itself.
        for (int round = 0; round < 40; ++round) {
            QByteArray file = original;
            for (int i = 0; i < 4; ++i)
                file[random.bounded(int(file.size()))] = char(random.bounded(256));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Every fourth round writes only a random prefix of the damaged file.
            out.write(round % 4 == 0 ? file.left(random.bounded(int(file.size()))) : file);
            out.close();
            Workbook book;
            // The result is ignored: any outcome counts, as long as the load returns.
            book.load(path);
        }
    }
}
