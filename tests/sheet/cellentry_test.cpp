/*
 * Tests how typed cell text is classified and which number format it carries, how General renders
 * doubles with fifteen significant digits, and how format codes render numbers, dates, times,
 * fractions and non-numeric values.
 */
#include "sheet/cellentry.h"
#include "sheet/cellformat.h"

#include "qstringprint.h"

#include <gtest/gtest.h>

using namespace corvanta;

TEST(CellEntry, TypedTextBecomesNumberPercentFormulaOrText)
{
    struct Case
    {
        const char *typed;
        CellEntry::Kind kind;
        CellValue::Type type;
        double number;
        const char *format;
    };
    // An empty format means none is attached; percentages get "0%" when whole and "0.00%" once any
    // decimal is typed. Currency signs and commas grouping threes are dropped, but "12,34", a lone
    // "=", "¥" or "%", and TRUE stay text.
    const Case cases[] = {
        {"1234.50", CellEntry::Kind::Value, CellValue::Type::Number, 1234.5, ""},
        {" -3 ", CellEntry::Kind::Value, CellValue::Type::Number, -3, ""},
        {"1E5", CellEntry::Kind::Value, CellValue::Type::Number, 1e5, ""},
        {".5", CellEntry::Kind::Value, CellValue::Type::Number, 0.5, ""},
        {"1,234,567.5", CellEntry::Kind::Value, CellValue::Type::Number, 1234567.5, ""},
        {"¥1,234.00", CellEntry::Kind::Value, CellValue::Type::Number, 1234, ""},
        {"-$5", CellEntry::Kind::Value, CellValue::Type::Number, -5, ""},
        {"¥", CellEntry::Kind::Value, CellValue::Type::Text, 0, ""},
        {"3%", CellEntry::Kind::Value, CellValue::Type::Number, 0.03, "0%"},
        {"17.5%", CellEntry::Kind::Value, CellValue::Type::Number, 0.175, "0.00%"},
        {"=A1+1", CellEntry::Kind::Formula, CellValue::Type::Empty, 0, ""},
        {"", CellEntry::Kind::Empty, CellValue::Type::Empty, 0, ""},
        {"2009年", CellEntry::Kind::Value, CellValue::Type::Text, 0, ""},
        {"12,34", CellEntry::Kind::Value, CellValue::Type::Text, 0, ""},
        {"1.2.3", CellEntry::Kind::Value, CellValue::Type::Text, 0, ""},
        {"TRUE", CellEntry::Kind::Value, CellValue::Type::Text, 0, ""},
        {"=", CellEntry::Kind::Value, CellValue::Type::Text, 0, ""},
        {"%", CellEntry::Kind::Value, CellValue::Type::Text, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const CellEntry e = ParseCellEntry(QString::fromUtf8(c.typed));
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.value.type(), c.type);
        if (c.type == CellValue::Type::Number) {
            EXPECT_DOUBLE_EQ(e.value.toNumber(), c.number);
        }
        EXPECT_EQ(e.numberFormat, QString::fromLatin1(c.format));
    }
    // The formula is kept without its leading '='.
    EXPECT_EQ(ParseCellEntry(QStringLiteral("=SUM(A1:A3)")).formula, QStringLiteral("SUM(A1:A3)"));
    EXPECT_EQ(ParseCellEntry(QStringLiteral("货币资金")).value.toText(), QStringLiteral("货币资金"));
}

TEST(CellFormat, GeneralNumbersKeepFifteenDigits)
{
    // General switches to scientific at 1E+15 and below 0.0001, with at least two exponent digits;
    // 0.1+0.2 and 99999.99999999999 round to 0.3 and 100000 at fifteen digits.
    const std::pair<double, const char *> cases[] = {
        {1234.5, "1234.5"},        {0, "0"},           {-42, "-42"},
        {0.1 + 0.2, "0.3"},        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},         {1e15, "1E+15"},
        {0.0001, "0.0001"},        {0.00009, "9E-05"}, {1.5e20, "1.5E+20"},
        {-2.5e-7, "-2.5E-07"},     {99999.99999999999, "100000"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},  // the smallest denormal
        {1.7976931348623157e308, "1.79769313486232E+308"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(GeneralNumberText(value), QLatin1String(text)) << value;
}

TEST(CellFormat, FormatCodesShowPercentagesDecimalsAndGroups)
{
    // A second section formats negatives without their sign, as in (3.00), and a third formats
    // zero; 2.675 and 1.005 must round up although their doubles lie just below the half.
    const struct
    {
        double value;
        const char *code;
        const char *shown;
    } cases[] = {
        {0.03, "0%", "3%"},
        {0.0325, "0.00%", "3.25%"},
        {-0.5, "0%", "-50%"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {2.5, "0", "3"},
        {0.25, "0.0", "0.3"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.5, "#.00", ".50"},
        {-3, "0.00;(0.00)", "(3.00)"},
        {0, "0;-0;\"零\"", "零"},
        {12, "0\"元\"", "12元"},
        {1234.5, "General", "1234.5"},
        {45000, "yyyy-mm-dd", "2023-03-15"},
        {60, "yyyy-mm-dd", "1900-02-29"},  // Lotus' leap day, kept by Excel
        {45000.75, "yyyy/m/d h:mm", "2023/3/15 18:00"},
        {40179, "yyyy\"年\"m\"月\"d\"日\"", "2010年1月1日"},
        {40179, "dddd d-mmm-yy", "Friday 1-Jan-10"},
        {0.5, "h:mm AM/PM", "12:00 PM"},
        {0.99999, "hh:mm:ss", "23:59:59"},
        {1.25, "[h]:mm:ss", "30:00:00"},
        {0.6, "上午/下午h\"时\"mm\"分\"", "下午2时24分"},
        {1234.5, "0.00E+00", "1.23E+03"},
        {0.000123, "0.0E+0", "1.2E-4"},
        {9.999, "0.00E+00", "1.00E+01"},
        {1234.5, "##0.0E+0", "1.2E+3"},
        {1.5, "# ?/?", "1 1/2"},
        {0.75, "# ?/?", "3/4"},
        {1234567, "#,##0,", "1,235"},
    };
    // A trailing comma divides by 1000, so 1234567 shows 1,235; [h] counts elapsed hours, so 1.25
    // days is 30:00:00; 0.6 days is 14:24, hence 下午2时24分; ##0.0E+0 keeps exponents at multiples of
    // three.
    for (const auto &c : cases)
        EXPECT_EQ(FormatCellValue(CellValue::number(c.value), QString::fromUtf8(c.code)), QString::fromUtf8(c.shown))
            << c.code;
    // Text passes through any format unchanged; booleans and errors show their names, and an empty
    // value shows nothing.
    EXPECT_EQ(FormatCellValue(CellValue::text(QStringLiteral("项目")), QStringLiteral("0.00")), QStringLiteral("项目"));
    EXPECT_EQ(FormatCellValue(CellValue::boolean(true), QStringLiteral("General")), QStringLiteral("TRUE"));
    EXPECT_EQ(FormatCellValue(CellValue::error(CellError::Div0), QStringLiteral("0%")), QStringLiteral("#DIV/0!"));
    EXPECT_EQ(FormatCellValue(CellValue(), QStringLiteral("0%")), QString());
}
