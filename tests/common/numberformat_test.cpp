#include "common/numberformat.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using corvanta::DecimalPattern;
using corvanta::FormatGeneral;
using corvanta::FormatNumber;
using corvanta::GroupedPattern;

namespace {

struct PatternCase
{
    double value;
    const char *pattern;
    const char *expected;
};

void expectPatterns(std::initializer_list<PatternCase> cases)
{
    for (const PatternCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with \"" << c.pattern << "\"");
        EXPECT_EQ(FormatNumber(c.value, QString::fromUtf8(c.pattern)).toStdString(), c.expected);
    }
}

}  // namespace

TEST(FormatNumber, GroupsAndRoundsAsTheTemplateShowsNumbers)
{
    expectPatterns({
        {1234567.891, ",0.00", "1,234,567.89"},
        {1234567.891, ",0", "1,234,568"},
        {1234567.891, ",0.", "1,234,568"},
        {-1234.5, ",0.00", "-1,234.50"},
        {1234.5, ",0.00", "1,234.50"},
        {12.5, "0.000", "12.500"},
        {999.5, ",0", "1,000"},
        {999999.996, ",0.00", "1,000,000.00"},
        {100, ",0", "100"},
        {-123456, ",0", "-123,456"},
        {0.5, ",0.00", "0.50"},
        {1234.5, "0.00,", "1,234.50"},
    });
}

TEST(FormatNumber, RoundsHalfAwayFromZeroAsTheNumberReadsInDecimal)
{
    expectPatterns({
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {-2.675, "0.00", "-2.68"},
        {0.125, "0.00", "0.13"},
        {-0.5, "0", "-1"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {0.49999, "0", "0"},
        {1234.45, "0.0", "1234.5"},
        {0.1 + 0.2, "0.0000000000000000", "0.3000000000000000"},
        {9.995, "0.00", "10.00"},
        {0.05, "0", "0"},
        {0.06, "0.0", "0.1"},
    });
}

// A double that lies exactly halfway beyond its 15th significant digit goes up in magnitude,
// as ties do everywhere else, not to the even neighbour.
TEST(FormatNumber, BinaryTiesBeyondFifteenDigitsRoundAwayFromZero)
{
    expectPatterns({
        {724051592796386.5, "0", "724051592796387"},
        {-724051592796386.5, ",0", "-724,051,592,796,387"},
        {1234567890123.625, ",0.00", "1,234,567,890,123.63"},
        {1234567890123.125, "0.00", "1234567890123.13"},
        {724051592796386.25, "0", "724051592796386"},  // below the half: stays
        {1234567890123.375, "0.00", "1234567890123.38"},
    });
    EXPECT_EQ(FormatGeneral(724051592796386.5), QStringLiteral("724051592796387"));
    EXPECT_EQ(FormatGeneral(-1234567890123.125), QStringLiteral("-1234567890123.13"));
}

// Extended precision keeps the script's Reals beyond the range of a double.
TEST(FormatNumber, ExtendedPrecisionBeyondTheRangeOfADouble)
{
    EXPECT_EQ(FormatGeneral(1e310L), QStringLiteral("1E310"));
    EXPECT_EQ(FormatGeneral(-2.5e-4000L), QStringLiteral("-2.5E-4000"));
    EXPECT_EQ(FormatGeneral(1e-320L), QStringLiteral("1E-320"));
    EXPECT_EQ(FormatNumber(1e400L, QStringLiteral("0")), QStringLiteral("1") + QString(400, QLatin1Char('0')));
    EXPECT_EQ(FormatNumber(1.0L / 3.0L, QStringLiteral("0.0000000000000000")), QStringLiteral("0.3333333333333330"));
}

TEST(FormatNumber, NoSignWhenTheRoundedNumberIsZero)
{
    expectPatterns({
        {-0.001, "0.00", "0.00"},
        {-0.0, "0", "0"},
        {-0.4, ",0", "0"},
        {-0.004, "-2", "-2"},
        {-0.004, "0.00", "0.00"},
    });
}

TEST(FormatNumber, DecimalSeparatorOnlyInFrontOfAFractionDigit)
{
    expectPatterns({
        {12.7, "0.", "13"},
        {12.7, "0", "13"},
        {12.7, ".0", "12.7"},
        {0.75, ".00", ".75"},
        {5, "000", "005"},
        {1234, ",00000", "01,234"},
        {0, "0.00", "0.00"},
    });
}

TEST(FormatNumber, LiteralsStayWhereTheyStandAndTheSignLeads)
{
    expectPatterns({
        {5, "0.00%", "5.00%"},
        {-5, "$0.00", "-$5.00"},
        {123, "0-0", "12-3"},
        {12.5, "约0.0元", "约12.5元"},
    });
}

TEST(FormatNumber, PatternWithoutZeroWritesOnlyItsOwnCharacters)
{
    // A negative decimals count stands as its own pattern.
    expectPatterns({
        {1234.5, "-2", "-2"},
        {-1234.5, "-2", "--2"},
        {1234.5, ",-2", "-2"},
        {-1234.5, ",-2", "--2"},
        {7, "元", "元"},
    });
}

TEST(FormatNumber, HugeAndNonFiniteNumbers)
{
    expectPatterns({
        {1e20, "0", "100000000000000000000"},
        {1.5e20, ",0", "150,000,000,000,000,000,000"},
        {123456789012345678.0, "0", "123456789012346000"},
        {1e-30, "0.00", "0.00"},
    });
    const QString max = FormatNumber(std::numeric_limits<double>::max(), QStringLiteral(",0.00"));
    EXPECT_TRUE(max.startsWith(QStringLiteral("179,769,313,486,232,000,"))) << max.toStdString();
    EXPECT_TRUE(max.endsWith(QStringLiteral(",000.00")));
    EXPECT_EQ(FormatNumber(std::nan(""), QStringLiteral("0.00")), QStringLiteral("N/A"));
    EXPECT_EQ(FormatNumber(-INFINITY, QStringLiteral("0")), QStringLiteral("N/A"));
    EXPECT_EQ(FormatNumber(INFINITY, QString()), QStringLiteral("N/A"));
}

TEST(FormatNumber, EmptyPatternIsTheGeneralFormat)
{
    EXPECT_EQ(FormatNumber(12345.5, QString()), QStringLiteral("12345.5"));
    EXPECT_EQ(FormatNumber(0.00009, QString()), QStringLiteral("9E-5"));
}

TEST(FormatGeneral, FixedUpTo15WholeDigitsAndDownTo0Point0001)
{
    const std::initializer_list<std::pair<double, const char *>> cases = {
        {12345.5, "12345.5"},
        {0.0001, "0.0001"},
        {0.00009, "9E-5"},
        {-0.00009, "-9E-5"},
        {1.5e20, "1.5E20"},
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-3.25, "-3.25"},
        {100, "100"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.000123456789012345678, "0.000123456789012346"},
        {1.23e-10, "1.23E-10"},
        {1e100, "1E100"},
        {5e-324, "4.94065645841247E-324"},
        {1234567.891, "1234567.891"},
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(FormatGeneral(value).toStdString(), expected);
    }
    EXPECT_EQ(FormatGeneral(std::nan("")), QStringLiteral("N/A"));
    EXPECT_EQ(FormatGeneral(INFINITY), QStringLiteral("N/A"));
}

TEST(DecimalPattern, FromTheFFormatText)
{
    const std::initializer_list<std::pair<const char *, const char *>> cases = {
        {"2", "0.00"},
        {"0", "0."},
        {"3", "0.000"},
        {" 2", "0.00"},
        {"+1", "0.0"},
        {"-2", "-2"},
        {" -3", " -3"},
        {"", "0"},
        {"2 ", "0"},
        {"abc", "0"},
        {"1.5", "0"},
        {"99999999999", "0"},
    };
    for (const auto &[fformat, expected] : cases) {
        SCOPED_TRACE(fformat);
        EXPECT_EQ(DecimalPattern(QString::fromUtf8(fformat)).toStdString(), expected);
        EXPECT_EQ(GroupedPattern(QString::fromUtf8(fformat)).toStdString(),
                  std::string(",") + expected);
    }
}

TEST(DecimalPattern, HugeDecimalCountIsCapped)
{
    const QString pattern = DecimalPattern(QStringLiteral("2000000000"));
    EXPECT_EQ(pattern.size(), 2 + corvanta::kMaxDecimals);
    EXPECT_EQ(FormatNumber(1.5, pattern).size(), 2 + corvanta::kMaxDecimals);
}

TEST(DecimalPattern, DisplayOfAVariableNumber)
{
    // The value as the template shows it for a given FFormat.
    const struct
    {
        double value;
        const char *fformat;
        const char *expected;
    } cases[] = {
        {1234567.891, "2", "1,234,567.89"},
        {1234567.891, "0", "1,234,568"},
        {1234567.891, "", "1,234,568"},
        {1234567.891, "万元", "1,234,568"},
        {-1234.5, "2", "-1,234.50"},
        {12.5, "3", "12.500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fformat);
        EXPECT_EQ(FormatNumber(c.value, GroupedPattern(QString::fromUtf8(c.fformat))).toStdString(),
                  c.expected);
    }
}

namespace {

// Cases written by Python's decimal module from the exact binary value: value, decimals, the value
// with ",0.<decimals zeros>", the value in the general format.
const char *kPythonOracle = R"PY(
import random
from decimal import Decimal, ROUND_HALF_UP, getcontext
getcontext().prec = 100
random.seed(20261212)
def digits15(x):
    # the first 15 significant digits of the exact binary value, ties away from zero
    d = Decimal(x)
    return d.quantize(Decimal(1).scaleb(d.adjusted() - 14), rounding=ROUND_HALF_UP)
def general(x):
    if x == 0:
        return '0'
    d = digits15(x).normalize()
    e = d.adjusted()
    if -4 <= e < 15:
        return format(d, 'f')
    sign, digits, _ = d.as_tuple()
    m = str(digits[0]) + ('.' + ''.join(map(str, digits[1:])) if len(digits) > 1 else '')
    return ('-' if sign else '') + m + 'E' + str(e)
def grouped(x, k):
    d = digits15(x).quantize(Decimal(1).scaleb(-k), rounding=ROUND_HALF_UP) if x != 0 else Decimal(0)
    if d == 0:
        d = abs(d)
    return format(d, ',.%df' % k)
values = []
for i in range(1500):
    values.append(random.uniform(-1, 1) * 10 ** random.randint(-8, 22))
    values.append(random.randint(-10**6, 10**6) / random.choice([2, 8, 200, 2000, 20000]))
for i in range(200):
    # whole numbers and halves, quarters and eighths of 16 and 17 digits: exact binary ties
    values.append(random.randint(10**12, 10**13) + random.choice([0.5, 0.25, 0.125, 0.375]))
    values.append(float(random.randint(10**15, 10**16) // 10 * 10 + 5) * random.choice([1, -1]))
for x in values:
    k = random.randint(0, 6)
    print('%r\t%d\t%s\t%s' % (x, k, grouped(x, k), general(x)))
)PY";

}  // namespace

TEST(FormatNumber, AgreesWithPythonsDecimalRounding)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kPythonOracle)});
    ASSERT_TRUE(python.waitForFinished(60000));
    const QStringList lines = QString::fromLatin1(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3400) << python.readAllStandardError().toStdString();
    int failures = 0;
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        bool ok = false;
        const double value = f[0].toDouble(&ok);
        ASSERT_TRUE(ok) << line.toStdString();
        const QString pattern = QStringLiteral(",0.") + QString(f[1].toInt(), QLatin1Char('0'));
        const QString grouped = FormatNumber(value, pattern);
        const QString general = FormatGeneral(value);
        if ((grouped != f[2] || general != f[3]) && ++failures <= 10)
            ADD_FAILURE() << line.toStdString() << " -> " << grouped.toStdString() << " / "
                          << general.toStdString();
    }
    EXPECT_EQ(failures, 0);
}
