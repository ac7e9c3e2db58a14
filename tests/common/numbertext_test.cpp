/*
 * Checks, case by case, which texts IsNumberText and IsIntegerText accept and what value they
 * store. On success the value goes through the optional pointer; on failure the pointer is left as
 * it was. Each loop starts the value at -999, a number no case expects, so both outcomes show.
 */
#include "common/numbertext.h"

#include <gtest/gtest.h>

using corvanta::IsIntegerText;
using corvanta::IsNumberText;

TEST(NumberText, TextsThatReadAsNumbers)
{
    // A sign, spaces at either end, a bare trailing point, leading zeros and either exponent
    // letter are all accepted. 1e-400 underflows and still counts, reading as 0. A 30-digit
    // integer reads as the nearest double.
    const std::initializer_list<std::pair<const char *, double>> cases = {
        {"0", 0},
        {"12", 12},
        {"12.5", 12.5},
        {"5.", 5},
        {"  -3.25", -3.25},
        {"+7", 7},
        {"1e5", 1e5},
        {"1E5", 1e5},
        {"2.5e-3", 0.0025},
        {"2.5E+3", 2500},
        {" 42 ", 42},
        {"007", 7},
        {"-0", 0},
        {"1e-400", 0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        double value = -999;
        EXPECT_TRUE(IsNumberText(QString::fromUtf8(text), &value));
        EXPECT_DOUBLE_EQ(value, expected);
    }
}

TEST(NumberText, TextsThatAreNoNumber)
{
    // Spaces pass but a tab or newline does not. Also refused are a leading point, a sign without
    // digits after it, values that overflow to infinity, and the words inf and nan. Hex,
    // full-width digits, grouping commas and underscores are refused too.
    for (const char *text : {"", " ", "1,200", "abc", "12a", "1.2.3", "--1", "+-1", "- 1", ".5",
                             "-.5", "1e", "1e+", "e5", "1 2", "N/A", "12%", "1e400", "-1e400",
                             "inf", "nan", "0x10", "\t5", "5\n", "１２", "1_000"}) {
        SCOPED_TRACE(text);
        double value = -999;
        EXPECT_FALSE(IsNumberText(QString::fromUtf8(text), &value));
        EXPECT_EQ(value, -999) << "value must stay untouched";
    }
}

TEST(NumberText, ValueIsOptional)
{
    // With no pointer given, only the answer is checked, so the value argument can be left out.
    EXPECT_TRUE(IsNumberText(QStringLiteral("3.5")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("3,5")));
}

TEST(IntegerText, Table)
{
    // IsIntegerText is stricter than IsNumberText: leading spaces pass but trailing ones fail. Any
    // point, exponent or comma fails. Values just outside the int range, 2147483648 and
    // -2147483649, fail rather than wrap.
    const struct
    {
        const char *text;
        bool integer;
        int value;
    } cases[] = {
        {"2", true, 2},
        {"  2", true, 2},
        {"-3", true, -3},
        {"+4", true, 4},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {" 2 ", false, 0},
        {"2 ", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"1.0", false, 0},
        {"1e2", false, 0},
        {"1,000", false, 0},
        {"- 1", false, 0},
        {"$1F", false, 0},
        {"一", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        int value = -999;
        EXPECT_EQ(IsIntegerText(QString::fromUtf8(c.text), &value), c.integer);
        // An accepted text must store the expected int; a rejected one must leave -999 in place.
        EXPECT_EQ(value, c.integer ? c.value : -999);
    }
}
