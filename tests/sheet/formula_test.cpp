/*
 * Tests drive the formula parser, the token encoder and decoder, the evaluator and workbook
 * recalculation, using fixture tables and workbooks built in code. fixtureLines reads the
 * tab-separated cases, and fillContext builds the sheets those cases refer to. Links keeps the
 * numbering a writer would give to names, later functions and other workbooks' sheets, and
 * encodeContext/decodeContext turn either Links or a bare Workbook into the callbacks that
 * EncodeFormulaTokens and DecodeFormulaTokens call. Because the callbacks capture by reference,
 * the Links or Workbook must outlive every context made from it.
 */
#include "sheet/cellformat.h"
#include "sheet/formulaevaluator.h"
#include "sheet/formulafunctions.h"
#include "sheet/formulaparser.h"
#include "sheet/formulatokens.h"
#include "sheet/workbook.h"
#include "qstringprint.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// Tab-separated lines of a fixture file, without comments.
QList<QStringList> fixtureLines(const char *name)
{
    // CORVANTA_FIXTURES is a string literal, so the macro and "/sheet/" join at compile time into
    // one path prefix.
    QFile file(QStringLiteral(CORVANTA_FIXTURES "/sheet/") + QLatin1String(name));
    // EXPECT rather than ASSERT, because this helper returns a value; if the open fails, readAll
    // yields nothing, the list comes back empty and the test checks no cases for that fixture.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QList<QStringList> lines;
    // Splitting on '\n' leaves an empty last entry when the file ends with a newline, and the
    // empty-line check below drops it.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines.append(line.split(QLatin1Char('\t')));
    }
    return lines;
}

// The workbook that formula_results.txt describes.
void fillContext(Workbook &book)
{
    // Sheet 0, "数据", holds, in (column, row) order: A1=10, A2=20, A3 text, A4 left empty, A5 TRUE,
    // A6 the text "5", A7 =1/0 and B1:B3 = 1,2,3; sheet 1, "My sheet", holds A1=3.
    Sheet &data = book.addSheet(QStringLiteral("数据"));
    data.setCellText(0, 0, QStringLiteral("10"));
    data.setCellText(0, 1, QStringLiteral("20"));
    data.setCellText(0, 2, QStringLiteral("文本"));
    data.setValue(0, 4, CellValue::boolean(true));
    // setValue with a text value keeps "5" as text, while setCellText("5") elsewhere gives a
    // number; the fixture needs a numeric-looking text cell.
    data.setValue(0, 5, CellValue::text(QStringLiteral("5")));
    data.setFormula(0, 6, QStringLiteral("1/0"));
    for (int r = 0; r < 3; ++r)
        data.setValue(1, r, CellValue::number(r + 1));
    book.addSheet(QStringLiteral("My sheet")).setValue(0, 0, CellValue::number(3));
}

const char *typeName(const CellValue &v)
{
    // Indexed by the integer value of CellValue::type(), so the array order must match the order
    // of that type's values; the strings are compared with the fixture's second column.
    static const char *names[] = {"empty", "number", "text", "bool", "error"};
    return names[int(v.type())];
}

// What a written file numbers for names, later functions and sheets of other workbooks,
// kept here as the writer and the reader would.
struct Links
{
    // Sheets of this workbook are numbered by their own index; only other workbooks' sheets go
    // into the external list.
    const Workbook &book;
    // The number written for a name is its position here plus one, so the first name gets 1.
    QStringList names;                          // NAME records: index - 1
    // Each (other workbook, sheet) pair is numbered after this workbook's sheets, in the order
    // first met.
    std::vector<std::pair<QString, QString>> external;  // EXTERNSHEET entries after the sheets

    // The first sight of a text appends it, and repeats return the same number: "a", "b", "a" give
    // 1, 2, 1.
    int name(const QString &text)
    {
        if (!names.contains(text))
            names << text;
        return int(names.indexOf(text)) + 1;
    }
    int extern_(const QString &other, const QString &sheet)
    {
        // An empty workbook name means a sheet of this book, numbered by findSheet.
        if (other.isEmpty())
            return book.findSheet(sheet);
        const auto key = std::make_pair(other, sheet);
        auto it = std::find(external.begin(), external.end(), key);
        if (it == external.end())
            it = external.insert(external.end(), key);
        // With 3 sheets in the book, the first new external pair gets 3 and the next 4; a repeated
        // pair finds its old slot and keeps its number.
        return book.sheetCount() + int(it - external.begin());
    }
};

TokenEncodeContext encodeContext(Links &links)
{
    TokenEncodeContext c;
    c.externIndex = [&links](const QString &other, const QString &name) { return links.extern_(other, name); };
    c.nameIndex = [&links](const QString &name) { return links.name(name); };
    // Functions stored by name share the name list with defined names, so the function test later
    // finds "_xlfn.IFERROR" among the names.
    c.functionIndex = [&links](const QString &stored) { return links.name(stored); };
    return c;
}

TokenDecodeContext decodeContext(const Links &links)
{
    TokenDecodeContext c;
    const Workbook &book = links.book;
    // Numbers below sheetCount that name a sheet resolve to it; a higher number is offset into the
    // external list, and anything outside both gives a default ExternTarget.
    c.externSheet = [&links, &book](int i) {
        if (book.sheet(i))
            return ExternTarget{true, QString(), book.sheet(i)->name()};
        const int k = i - book.sheetCount();
        return k >= 0 && k < int(links.external.size())
                   ? ExternTarget{true, links.external[size_t(k)].first, links.external[size_t(k)].second}
                   : ExternTarget{};
    };
    // QStringList::value returns an empty string for an index out of range, so an unknown name
    // number decodes to an empty name rather than failing here.
    c.nameOf = [&links](int i) { return links.names.value(i - 1); };
    return c;
}

TokenEncodeContext encodeContext(const Workbook &book)
{
    TokenEncodeContext c;
    // The other-workbook argument is ignored: every sheet reference resolves among this book's
    // sheets by name.
    c.externIndex = [&book](const QString &, const QString &name) { return book.findSheet(name); };
    return c;
}

TokenDecodeContext decodeContext(const Workbook &book)
{
    TokenDecodeContext c;
    // Only this book's sheets resolve; any other number gives a default ExternTarget.
    c.externSheet = [&book](int i) {
        return book.sheet(i) ? ExternTarget{true, QString(), book.sheet(i)->name()} : ExternTarget{};
    };
    return c;
}

}  // namespace

TEST(Formula, ResultsFollowExcelRules)
{
    Workbook book;
    fillContext(book);
    Sheet &data = *book.sheet(0);
    // Results go in column F from row 11 on, clear of the context cells in columns A and B, and
    // each case keeps its own cell.
    int row = 10;
    for (const QStringList &c : fixtureLines("formula_results.txt")) {
        ASSERT_EQ(c.size(), 3) << c.join(QLatin1Char('|')).toStdString();
        SCOPED_TRACE(c[0].toStdString());
        ASSERT_TRUE(data.setFormula(5, row, c[0]));
        EXPECT_STREQ(typeName(data.value(5, row)), qPrintable(c[1]));
        EXPECT_EQ(data.displayText(5, row), c[2]);
        ++row;
    }
}

TEST(Formula, TextIsKeptInOneCanonicalForm)
{
    for (const QStringList &c : fixtureLines("formula_texts.txt")) {
        SCOPED_TRACE(c[0].toStdString());
        QString error;
        const FormulaPtr f = ParseFormula(c[0], &error);
        ASSERT_TRUE(f) << error.toStdString();
        // An empty or missing second column means the input is already canonical; c.value(1) gives
        // an empty string when the line has one field.
        const QString expected = c.value(1).isEmpty() ? c[0] : c[1];
        EXPECT_EQ(FormulaText(*f), expected);
        // Canonical text must also be a fixed point: parsed and printed again, it comes out
        // unchanged.
        EXPECT_EQ(FormulaText(*ParseFormula(expected)), expected);
    }
}

TEST(Formula, BadTextIsRefusedWithItsPosition)
{
    const char *bad[] = {"1+", "(1", "SUM(1", "\"abc", "A1:", "A1:3", "#FOO!", "'sheet", "'sheet'A1",
                         "1 2", ")", "Sheet!", "A1:B", "SUM(1,2", "*3"};
    for (const char *text : bad) {
        QString error;
        EXPECT_FALSE(ParseFormula(QLatin1String(text), &error)) << text;
        // Each refusal must report where parsing stopped, so the message has to contain
        // "position".
        EXPECT_TRUE(error.contains(QLatin1String("position"))) << text << " " << error.toStdString();
    }
    // Deep nesting and very long formulas end with an error, not a crash.
    EXPECT_FALSE(ParseFormula(QString(500, QLatin1Char('(')) + QLatin1Char('1') + QString(500, QLatin1Char(')'))));
    EXPECT_FALSE(ParseFormula(QString(600, QLatin1Char('-')) + QLatin1Char('1')));
    // The 2000-addition chain in the next test parses, so the length limit lies between 2001 and
    // 3501 terms.
    EXPECT_FALSE(ParseFormula(QStringLiteral("1+").repeated(5000) + QLatin1Char('1')));
    EXPECT_FALSE(ParseFormula(QStringLiteral("1+").repeated(3500) + QLatin1Char('1')));
}

TEST(Formula, LongChainsStayUsableButAreNotSavedAsConstants)
{
    Workbook book;
    Sheet &s = book.addSheet(QStringLiteral("S"));
    // 2000 copies of "1+" and a final 1 give 2001 ones, hence the value 2001.
    ASSERT_TRUE(s.setFormula(0, 0, QStringLiteral("1+").repeated(2000) + QLatin1Char('1')));
    EXPECT_EQ(s.value(0, 0), CellValue::number(2001));
    // Beyond BIFF8's 1800 bytes of tokens the file cannot hold the formula: the save is
    // refused with the cell and the reason, and no file is left.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xls"));
    EXPECT_FALSE(book.save(path));
    EXPECT_TRUE(book.errorString().contains(QStringLiteral("S!A1"))) << book.errorString();
    EXPECT_TRUE(book.errorString().contains(QStringLiteral("1800"))) << book.errorString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(Formula, TokensRoundTripTheText)
{
    Workbook book;
    fillContext(book);
    for (const char *name : {"It's", "A1", "Nowhere", ".5x", "R1C1", "1A", "Sheet1"})
        book.addSheet(QLatin1String(name));
    // One Links serves every case, so name and external numbers build up across both fixtures just
    // as they would in one written file.
    Links links{book, {}, {}};
    const QStringList unstorable = {QStringLiteral("ROUND(1)")};
    for (const auto &lines : {fixtureLines("formula_results.txt"), fixtureLines("formula_texts.txt")}) {
        for (const QStringList &c : lines) {
            const FormulaPtr f = ParseFormula(c[0]);
            ASSERT_TRUE(f) << c[0].toStdString();
            QByteArray tokens, extra;
            QString reason;
            if (!EncodeFormulaTokens(*f, encodeContext(links), &tokens, &extra, &reason)) {
                // ROUND(1) parses but the encoder refuses it; it is the only case allowed to fail,
                // and the failure must give a reason.
                EXPECT_TRUE(unstorable.contains(c[0])) << c[0].toStdString() << ": " << reason.toStdString();
                EXPECT_FALSE(reason.isEmpty());
                continue;
            }
            QString error;
            const FormulaPtr back = DecodeFormulaTokens(tokens, extra, decodeContext(links), &error);
            ASSERT_TRUE(back) << c[0].toStdString() << ": " << error.toStdString();
            // Both sides pass through FormulaText, so the comparison ignores differences between
            // the raw fixture text and its canonical form.
            EXPECT_EQ(FormulaText(*back), FormulaText(*f));
        }
    }
}

// Every function of the file format's tables is stored under its index (or, for later ones,
// its name) and read back under its name, with the smallest argument count it takes.
TEST(Formula, EveryTableFunctionTravelsThroughTokens)
{
    Workbook book;
    book.addSheet(QStringLiteral("S"));
    Links links{book, {}, {}};
    int stored = 0;
    for (const FunctionInfo *f : AllFunctions()) {
        if (f->macroOnly)
            continue;
        SCOPED_TRACE(f->name);
        QStringList args;
        // Arguments are 1, 2, … up to minArgs, so a function taking two at least is called as
        // NAME(1,2).
        for (int i = 0; i < f->minArgs; ++i)
            args << QString::number(i + 1);
        const QString text = QLatin1String(f->name) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
        const FormulaPtr tree = ParseFormula(text);
        ASSERT_TRUE(tree);
        QByteArray tokens, extra;
        ASSERT_TRUE(EncodeFormulaTokens(*tree, encodeContext(links), &tokens, &extra, nullptr));
        const FormulaPtr back = DecodeFormulaTokens(tokens, extra, decodeContext(links), nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(FormulaText(*back), text);
        // Built-ins by index: tFunc for a fixed count, tFuncVar with the count otherwise.
        if (f->id >= 0 && f->id != 1) {
            // A tFunc call ends with the token byte and a 2-byte index (3 bytes from the end);
            // tFuncVar puts an argument-count byte between them (4 bytes). Masking with 0x1F drops
            // the class bits, so 0x41 and 0x22 read as 0x01 and 0x02.
            const quint8 token = quint8(tokens[tokens.size() - (f->fixedArgs() ? 3 : 4)]) & 0x1F;
            EXPECT_EQ(token, f->fixedArgs() ? 0x01 : 0x02);
            // The last two bytes are the function index, little-endian.
            EXPECT_EQ(qFromLittleEndian<quint16>(tokens.constData() + tokens.size() - 2), f->id);
        }
        ++stored;
    }
    EXPECT_GT(stored, 300);
    EXPECT_TRUE(links.names.contains(QStringLiteral("_xlfn.IFERROR")));
}

// Formulas alike but for their cell (=B1*2 in A1, =B2*2 in A2) give one token key, so a
// column of them is decoded once; formulas that differ relative to their cells do not.
TEST(Formula, AlikeFormulasShareOneTokenKey)
{
    Workbook book;
    fillContext(book);
    Links links{book, {}, {}};
    // The formula is parsed relative to (col, row) and encoded with the same cell in the context,
    // so the key reflects offsets from the cell, not absolute addresses.
    auto key = [&](const char *text, int col, int row) {
        const FormulaPtr f = ParseFormula(QString::fromUtf8(text), col, row);
        EXPECT_TRUE(f) << text;
        TokenEncodeContext c = encodeContext(links);
        c.col = col;
        c.row = row;
        QByteArray tokens, extra, k;
        EXPECT_TRUE(EncodeFormulaTokens(*f, c, &tokens, &extra, nullptr)) << text;
        EXPECT_TRUE(FormulaTokenKey(tokens, col, row, &k)) << text;
        return k;
    };
    EXPECT_EQ(key("B1*2", 0, 0), key("B2*2", 0, 1));
    EXPECT_EQ(key("SUM(B1:C1)+'My sheet'!A1-$D$9", 0, 0), key("SUM(B6:C6)+'My sheet'!A6-$D$9", 0, 5));
    // From H1, A1 lies seven columns left; from I1, B1 does too, and B$3/C$3 keep row 3 absolute
    // with the same column offset, so the keys match.
    EXPECT_EQ(key("IF(A1>0,\"正\",B$3)", 7, 0), key("IF(B1>0,\"正\",C$3)", 8, 0));
    // The same text in A1 and A2 points at different offsets (same row and one row up), so the
    // keys differ.
    EXPECT_NE(key("B1*2", 0, 0), key("B1*2", 0, 1));
    EXPECT_EQ(key("$B1*2", 0, 0), key("$B1*2", 1, 0));  // the column is absolute
    // Same start, different range shape: the extra row changes the key.
    EXPECT_NE(key("SUM(B1:C1)", 0, 0), key("SUM(B1:C2)", 0, 0));
    EXPECT_EQ(key("$B$1*2", 0, 0), key("$B$1*2", 3, 9));
    // Array constants keep their values after the tokens: no key.
    QByteArray k;
    // A token byte of 0x60 (0x20 in the reference class) begins an array constant, so no key can
    // be built.
    EXPECT_FALSE(FormulaTokenKey(QByteArray("\x60\0\0\0\0\0\0\0", 8), 0, 0, &k));
}

TEST(Formula, MalformedTokensAreRefused)
{
    const QByteArray cases[] = {
        QByteArray("\x03", 1),                  // + without operands
        QByteArray("\x1E\x01", 2),              // tInt cut short
        QByteArray("\x1E\x01\x00\x1E\x02\x00", 6),  // two results
        QByteArray("\x41\xFF\x7F", 3),          // unknown fixed function
        QByteArray("\x22\x05\x04\x00", 4),      // SUM of 5 missing arguments
        QByteArray("\x17\x10\x01" "ab", 5),     // string shorter than its count
        QByteArray("\x20\x00\x00\x00\x00\x00\x00\x00", 8),  // array constant
        QByteArray(),
        QByteArray("\x1E\x01\x00", 3) + QByteArray(5000, '\x13'),  // a tree too deep to walk
    };
    // Each case must fail with a message; the context is default-constructed, so the refusals come
    // from the bytes alone.
    for (const QByteArray &tokens : cases) {
        QString error;
        EXPECT_FALSE(DecodeFormulaTokens(tokens, TokenDecodeContext{}, &error)) << tokens.toHex().toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

// Random token bytes: whatever decodes must print, evaluate and encode without harm.
TEST(Formula, RandomTokensNeverHurt)
{
    Workbook book;
    fillContext(book);
    // A fixed seed makes every run draw the same 20000 inputs, so a failure reproduces.
    QRandomGenerator random(1997);
    const quint8 common[] = {0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0B, 0x13, 0x14, 0x15, 0x16, 0x17, 0x19,
                             0x1C, 0x1D, 0x1E, 0x1F, 0x21, 0x22, 0x24, 0x25, 0x2C, 0x2D, 0x3A, 0x3B, 0x41, 0x42, 0x44};
    int decoded = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray tokens;
        const int length = 1 + int(random.bounded(40));
        for (int i = 0; i < length; ++i)
            tokens.append(char(random.bounded(3) == 0 ? common[random.bounded(int(sizeof common))] : random.bounded(256)));
        TokenDecodeContext context = decodeContext(book);
        // Random anchor cells vary how relative references resolve against the sheet's edges.
        context.col = int(random.bounded(256));
        context.row = int(random.bounded(65536));
        const FormulaPtr f = DecodeFormulaTokens(tokens, context, nullptr);
        if (!f)
            continue;
        ++decoded;
        // Results are thrown away; the test checks only that printing, evaluating and encoding a
        // decoded tree return.
        FormulaText(*f);
        FormulaEvaluator(book, 0).evaluate(*f);
        QByteArray again;
        EncodeFormulaTokens(*f, encodeContext(book), &again);
    }
    // At least 100 successful decodes show that the generator reaches the decoder's success paths.
    EXPECT_GT(decoded, 100);
}

TEST(Recalculation, DependentsFollowAcrossSheetsInOrder)
{
    Workbook book;
    Sheet &a = book.addSheet(QStringLiteral("甲"));
    Sheet &b = book.addSheet(QStringLiteral("乙"));
    // Set in an order that differs from the evaluation order.
    a.setFormula(3, 0, QStringLiteral("C1+乙!B1"));   // D1 = C1 + B1'
    a.setFormula(2, 0, QStringLiteral("乙!B1+A1"));   // C1 = B1' + A1
    b.setFormula(1, 0, QStringLiteral("甲!A1*2"));    // 乙!B1 = 2 * A1
    b.setFormula(2, 0, QStringLiteral("SUM(甲!A1:D1)"));
    a.setCellText(0, 0, QStringLiteral("5"));
    EXPECT_EQ(b.value(1, 0), CellValue::number(10));
    EXPECT_EQ(a.value(2, 0), CellValue::number(15));
    EXPECT_EQ(a.value(3, 0), CellValue::number(25));
    EXPECT_EQ(b.value(2, 0), CellValue::number(45));
    // A1 becomes 0.03, so 乙!B1=0.06, C1=0.09 and D1=0.15.
    a.setCellText(0, 0, QStringLiteral("3%"));
    EXPECT_DOUBLE_EQ(a.value(3, 0).toNumber(), 0.15);

    // Replacing a formula by a value drops its dependencies.
    b.setCellText(1, 0, QStringLiteral("100"));
    // 乙!B1 now holds 100 and ignores A1, so C1=101 and D1=201.
    a.setCellText(0, 0, QStringLiteral("1"));
    EXPECT_EQ(a.value(3, 0), CellValue::number(201));
}

TEST(Recalculation, RangesOfAnySizeFindTheirFormulas)
{
    Workbook book;
    Sheet &s = book.addSheet(QStringLiteral("S"));
    // Within one block of rows, across two blocks, over many blocks, a whole column.
    const char *formulas[] = {"SUM(A1:A10)", "SUM(A60:A70)", "SUM(A1:A1000)", "SUM(A:A)", "COUNT(A65:B66)"};
    for (int i = 0; i < 5; ++i)
        s.setFormula(3, i, QLatin1String(formulas[i]));
    s.setCellText(0, 4, QStringLiteral("1"));
    s.setCellText(0, 64, QStringLiteral("10"));
    s.setCellText(0, 999, QStringLiteral("100"));
    s.setCellText(1, 65, QStringLiteral("5"));
    // A5=1, A65=10, A1000=100 and B66=5: SUM(A1:A10)=1, SUM(A60:A70)=10, the two long sums both
    // 111, and COUNT(A65:B66) counts A65 and B66 = 2.
    const double expected[] = {1, 10, 111, 111, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.value(3, i), CellValue::number(expected[i])) << formulas[i];
    // A formula replaced by a value no longer follows its ranges.
    for (int i = 0; i < 5; ++i)
        s.setCellText(3, i, QStringLiteral("-1"));
    s.setCellText(0, 64, QStringLiteral("20"));
    s.setCellText(1, 65, QString());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.value(3, i), CellValue::number(-1)) << formulas[i];
}

TEST(Recalculation, CyclesGiveAnErrorAndEndWhenBroken)
{
    Workbook book;
    Sheet &s = book.addSheet(QStringLiteral("S"));
    s.setFormula(0, 0, QStringLiteral("B1+1"));
    s.setFormula(1, 0, QStringLiteral("A1+1"));
    // C1 reads only itself, a cycle of one cell, and stays in a cycle after B1 is fixed.
    s.setFormula(2, 0, QStringLiteral("C1"));
    s.setFormula(3, 0, QStringLiteral("A1*2"));
    EXPECT_EQ(s.value(0, 0), CellValue::error(CellError::Value));
    EXPECT_EQ(s.value(1, 0), CellValue::error(CellError::Value));
    EXPECT_EQ(s.value(2, 0), CellValue::error(CellError::Value));
    EXPECT_EQ(s.value(3, 0), CellValue::error(CellError::Value));
    // B1 becomes a constant, breaking the A1↔B1 loop: A1=6 and D1=12.
    s.setCellText(1, 0, QStringLiteral("5"));
    EXPECT_EQ(s.value(0, 0), CellValue::number(6));
    EXPECT_EQ(s.value(3, 0), CellValue::number(12));
}

TEST(Recalculation, LongChainsNeitherOverflowNorCrawl)
{
    Workbook book;
    Sheet &s = book.addSheet(QStringLiteral("S"));
    const int rows = 20000;
    for (int r = 1; r < rows; ++r)
        s.setFormula(0, r, QStringLiteral("A%1+1").arg(r));
    // A1 is written last, so one write must drive a chain 19,999 formulas long; A20000 = 20000.
    s.setCellText(0, 0, QStringLiteral("1"));
    EXPECT_EQ(s.value(0, rows - 1), CellValue::number(rows));
    s.setFormula(1, 0, QStringLiteral("SUM(A:A)"));
    // 1 + 2 + … + 20000 = 20000 × 20001 / 2 = 200,010,000.
    EXPECT_DOUBLE_EQ(s.value(1, 0).toNumber(), double(rows) * (rows + 1) / 2);
}

TEST(Recalculation, ManyFormulasOverOneRangeFollowAWrite)
{
    Workbook book;
    Sheet &s = book.addSheet(QStringLiteral("S"));
    // Automatic recalculation is off while the 2000 formulas are entered, then one recalculateAll
    // settles them all.
    book.setAutoRecalculate(false);
    for (int r = 0; r < 2000; ++r)
        s.setFormula(2, r, QStringLiteral("SUM($A$1:$A$100)+B%1").arg(r + 1));
    s.setFormula(3, 0, QStringLiteral("SUM(C1:C2000)"));
    s.setFormula(3, 1, QStringLiteral("SUM(D1:D5)"));  // reads itself
    book.setAutoRecalculate(true);
    book.recalculateAll();
    // A50 = 5, so each C cell is 5 + 0 and D1 sums 2000 × 5 = 10000.
    s.setCellText(0, 49, QStringLiteral("5"));
    for (int r = 0; r < 2000; ++r)
        ASSERT_EQ(s.value(2, r), CellValue::number(5)) << r;
    EXPECT_EQ(s.value(3, 0), CellValue::number(10000));
    EXPECT_EQ(s.value(3, 1), CellValue::error(CellError::Value));
    // B2000 = 1 changes only C2000, to 6, and D1 grows by one to 10001.
    s.setCellText(1, 1999, QStringLiteral("1"));
    EXPECT_EQ(s.value(2, 1999), CellValue::number(6));
    EXPECT_EQ(s.value(3, 0), CellValue::number(10001));
}

TEST(Recalculation, DependentsFollowNamesAndArrayFormulas)
{
    Workbook book;
    ASSERT_TRUE(book.load(QStringLiteral(CORVANTA_FIXTURES "/sheet/libreoffice_functions.xls"))) << book.errorString();
    Sheet &data = book.page(book.findSheet(QStringLiteral("数据")));
    Sheet &formulas = book.page(book.findSheet(QStringLiteral("公式")));
    Sheet &rates = book.page(book.findSheet(QStringLiteral("税率")));

    // {=数据!B2:B4*2} in D3:D5: a write into its range recomputes the array, cell by cell.
    EXPECT_EQ(formulas.arrayRange(3, 3), QRect(3, 2, 1, 3));
    EXPECT_EQ(formulas.editText(3, 3), QStringLiteral("{=数据!B2:B4*2}"));
    data.setCellText(1, 2, QStringLiteral("100"));
    // D3 comes from 数据!B2, which was not written; D4 comes from the written B3, giving 200.
    EXPECT_EQ(formulas.value(3, 2), CellValue::number(2469));
    EXPECT_EQ(formulas.value(3, 3), CellValue::number(200));
    // Part of an array formula is not written over, as Excel refuses it.
    formulas.setCellText(3, 3, QStringLiteral("7"));
    EXPECT_TRUE(formulas.isFormula(3, 3));

    // VLOOKUP(20000,税率表,2) reads the name 税率表 = 税率!$A$2:$C$8.
    int row = 0;
    // The VLOOKUP is found by its text in column B; ASSERT_LT stops the test if no row holds it.
    while (row < formulas.usedRowCount() && formulas.formulaText(1, row) != QStringLiteral("VLOOKUP(20000,税率表,2)"))
        ++row;
    ASSERT_LT(row, formulas.usedRowCount());
    EXPECT_EQ(formulas.value(1, row), CellValue::number(0.25));
    // Writing 0.22 into 税率!B5 changes the table the name refers to, and the lookup follows.
    rates.setCellText(1, 4, QStringLiteral("0.22"));
    EXPECT_EQ(formulas.value(1, row), CellValue::number(0.22));
}

TEST(Recalculation, FormulasNotComputedKeepTheirResultAndFeedOthers)
{
    Workbook book;
    ASSERT_TRUE(book.load(QStringLiteral(CORVANTA_FIXTURES "/sheet/libreoffice_functions.xls"))) << book.errorString();
    Sheet &formulas = book.page(book.findSheet(QStringLiteral("公式")));
    int row = 0;
    // The NORMDIST row is located by text prefix; its stored value is the one saved in the file.
    while (row < formulas.usedRowCount() && !formulas.formulaText(1, row).startsWith(QLatin1String("NORMDIST")))
        ++row;
    ASSERT_LT(row, formulas.usedRowCount());
    const CellValue stored = formulas.value(1, row);
    ASSERT_TRUE(stored.isNumber());
    EXPECT_FALSE(formulas.isComputed(1, row));
    EXPECT_TRUE(formulas.notComputedReason(1, row).contains(QStringLiteral("NORMDIST")));
    // F1 reads the stored result: it is computed from the kept value while the NORMDIST cell
    // itself stays as loaded.
    formulas.setFormula(5, 0, QStringLiteral("B%1*2").arg(row + 1));
    book.recalculateAll();
    EXPECT_EQ(formulas.value(1, row), stored);
    EXPECT_EQ(formulas.value(5, 0), CellValue::number(stored.toNumber() * 2));
    EXPECT_TRUE(formulas.isComputed(5, 0));

    // Saved and loaded again, it is still the formula with the same result.
    QTemporaryDir dir;
    ASSERT_TRUE(book.save(dir.filePath(QStringLiteral("kept.xls")))) << book.errorString();
    Workbook back;
    ASSERT_TRUE(back.load(dir.filePath(QStringLiteral("kept.xls"))));
    const Sheet &again = back.page(back.findSheet(QStringLiteral("公式")));
    EXPECT_EQ(again.formulaText(1, row), formulas.formulaText(1, row));
    EXPECT_EQ(again.value(1, row), stored);

    // A function no table knows, typed in: Excel's #NAME?.
    formulas.setFormula(6, 0, QStringLiteral("NOSUCHFUNC(1)"));
    EXPECT_EQ(formulas.value(6, 0), CellValue::error(CellError::Name));
}
