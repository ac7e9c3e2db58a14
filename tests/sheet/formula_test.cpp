#include "sheet/cellformat.h"
#include "sheet/formulaevaluator.h"
#include "sheet/formulaparser.h"
#include "sheet/formulatokens.h"
#include "sheet/workbook.h"
#include "qstringprint.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// Tab-separated lines of a fixture file, without comments.
QList<QStringList> fixtureLines(const char *name)
{
    QFile file(QStringLiteral(CORVANTA_FIXTURES "/sheet/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QList<QStringList> lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines.append(line.split(QLatin1Char('\t')));
    }
    return lines;
}

// The workbook that formula_results.txt describes.
void fillContext(Workbook &book)
{
    Sheet &data = book.addSheet(QStringLiteral("数据"));
    data.setCellText(0, 0, QStringLiteral("10"));
    data.setCellText(0, 1, QStringLiteral("20"));
    data.setCellText(0, 2, QStringLiteral("文本"));
    data.setValue(0, 4, CellValue::boolean(true));
    data.setValue(0, 5, CellValue::text(QStringLiteral("5")));
    data.setFormula(0, 6, QStringLiteral("1/0"));
    for (int r = 0; r < 3; ++r)
        data.setValue(1, r, CellValue::number(r + 1));
    book.addSheet(QStringLiteral("My sheet")).setValue(0, 0, CellValue::number(3));
}

const char *typeName(const CellValue &v)
{
    static const char *names[] = {"empty", "number", "text", "bool", "error"};
    return names[int(v.type())];
}

TokenEncodeContext encodeContext(const Workbook &book)
{
    TokenEncodeContext c;
    c.externIndex = [&book](const QString &, const QString &name) { return book.findSheet(name); };
    return c;
}

TokenDecodeContext decodeContext(const Workbook &book)
{
    TokenDecodeContext c;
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
        const QString expected = c.value(1).isEmpty() ? c[0] : c[1];
        EXPECT_EQ(FormulaText(*f), expected);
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
        EXPECT_TRUE(error.contains(QLatin1String("position"))) << text << " " << error.toStdString();
    }
    // Deep nesting and very long formulas end with an error, not a crash.
    EXPECT_FALSE(ParseFormula(QString(500, QLatin1Char('(')) + QLatin1Char('1') + QString(500, QLatin1Char(')'))));
    EXPECT_FALSE(ParseFormula(QString(600, QLatin1Char('-')) + QLatin1Char('1')));
    EXPECT_FALSE(ParseFormula(QStringLiteral("1+").repeated(5000) + QLatin1Char('1')));
    EXPECT_FALSE(ParseFormula(QStringLiteral("1+").repeated(3500) + QLatin1Char('1')));
}

TEST(Formula, LongChainsStayUsableButAreNotSavedAsConstants)
{
    Workbook book;
    Sheet &s = book.addSheet(QStringLiteral("S"));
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
    for (const char *name : {"It's", "A1", "Nowhere"})
        book.addSheet(QLatin1String(name));
    const QStringList unstorable = {QStringLiteral("NOSUCHFUNC(1)"), QStringLiteral("unknownname"),
                                    QStringLiteral("ROUND(1)")};
    for (const auto &lines : {fixtureLines("formula_results.txt"), fixtureLines("formula_texts.txt")}) {
        for (const QStringList &c : lines) {
            const FormulaPtr f = ParseFormula(c[0]);
            ASSERT_TRUE(f);
            QByteArray tokens;
            if (!EncodeFormulaTokens(*f, encodeContext(book), &tokens)) {
                EXPECT_TRUE(unstorable.contains(c[0])) << c[0].toStdString();
                continue;
            }
            QString error;
            const FormulaPtr back = DecodeFormulaTokens(tokens, decodeContext(book), &error);
            ASSERT_TRUE(back) << c[0].toStdString() << ": " << error.toStdString();
            EXPECT_EQ(FormulaText(*back), FormulaText(*f));
        }
    }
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
        context.col = int(random.bounded(256));
        context.row = int(random.bounded(65536));
        const FormulaPtr f = DecodeFormulaTokens(tokens, context, nullptr);
        if (!f)
            continue;
        ++decoded;
        FormulaText(*f);
        FormulaEvaluator(book, 0).evaluate(*f);
        QByteArray again;
        EncodeFormulaTokens(*f, encodeContext(book), &again);
    }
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
    a.setCellText(0, 0, QStringLiteral("3%"));
    EXPECT_DOUBLE_EQ(a.value(3, 0).toNumber(), 0.15);

    // Replacing a formula by a value drops its dependencies.
    b.setCellText(1, 0, QStringLiteral("100"));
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
    s.setFormula(2, 0, QStringLiteral("C1"));
    s.setFormula(3, 0, QStringLiteral("A1*2"));
    EXPECT_EQ(s.value(0, 0), CellValue::error(CellError::Value));
    EXPECT_EQ(s.value(1, 0), CellValue::error(CellError::Value));
    EXPECT_EQ(s.value(2, 0), CellValue::error(CellError::Value));
    EXPECT_EQ(s.value(3, 0), CellValue::error(CellError::Value));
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
    s.setCellText(0, 0, QStringLiteral("1"));
    EXPECT_EQ(s.value(0, rows - 1), CellValue::number(rows));
    s.setFormula(1, 0, QStringLiteral("SUM(A:A)"));
    EXPECT_DOUBLE_EQ(s.value(1, 0).toNumber(), double(rows) * (rows + 1) / 2);
}
