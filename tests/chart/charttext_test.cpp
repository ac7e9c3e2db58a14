// Label text: wrapped only where it does not fit, into even lines broken between Chinese
// characters or at blanks, never before closing punctuation, and elided only when the lines
// allowed cannot hold it; and the value scale's round ticks and their texts.
#include "chart/chartscale.h"
#include "chart/chartstyle.h"
#include "chart/charttext.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

using namespace corvanta;

// Readable QString values in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

qreal widthOf(const QString &text)
{
    return QFontMetricsF(ChartStyle::font(11)).horizontalAdvance(text);
}

}  // namespace

TEST(ChartTextTest, WrapsOnlyWhereNeededIntoEvenLinesAndElidesLast)
{
    const QFont font = ChartStyle::font(11);
    const QString longName = QStringLiteral("所有者权益（或股东权益）合计");
    const qreal full = widthOf(longName);
    const struct {
        QString text;
        qreal width;
        int maxLines;
        QStringList expected;  // empty: checked by the rules below only
    } cases[] = {
        {longName, full + 1, 3, {longName}},
        {QStringLiteral("非流动资产合计"), widthOf(QStringLiteral("非流动资产")) + 1, 2,
         {QStringLiteral("非流动资"), QStringLiteral("产合计")}},
        {QStringLiteral("Net profit margin"), widthOf(QStringLiteral("Net profit")) + 1, 2,
         {QStringLiteral("Net profit"), QStringLiteral("margin")}},
        {longName, full / 2 + 8, 3, {}},
        {longName, full / 3, 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width));
        const QStringList lines = ChartText::wrap(font, c.text, c.width, c.maxLines);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(lines, c.expected);
        }
        EXPECT_LE(lines.size(), c.maxLines);
        for (const QString &line : lines) {
            EXPECT_LE(widthOf(line), c.width + 0.5) << line.toStdString();
            EXPECT_FALSE(line.startsWith(QStringLiteral("）"))) << line.toStdString();
        }
        const bool fits = full <= c.width * c.maxLines * 0.8;
        ChartLabel label;
        label.text = c.text;
        label.lines = lines;
        if (fits) {
            EXPECT_TRUE(ChartText::isWhole(label));
        }
        if (!ChartText::isWhole(label)) {
            EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
        }
    }
}

TEST(ValueScaleTest, RoundTicksCoverTheValues)
{
    const struct {
        double low, high;
        int maxTicks;
        double min, max, step;
    } cases[] = {
        {0, 230, 5, 0, 250, 50},
        {0.35, 1.38, 5, 0.25, 1.5, 0.25},
        {-1234.5, 2410.3, 6, -2000, 3000, 1000},
        {0, 0, 5, 0, 1, 0.25},     // an empty span is widened
        {5, 5, 5, 2.5, 7.5, 2.5},
    };
    for (const auto &c : cases) {
        const ValueScale s = ValueScale::around(c.low, c.high, c.maxTicks);
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " gives " << s.min() << ".."
                                        << s.max() << " by " << s.step());
        EXPECT_DOUBLE_EQ(s.min(), c.min);
        EXPECT_DOUBLE_EQ(s.max(), c.max);
        EXPECT_DOUBLE_EQ(s.step(), c.step);
    }
    for (double v : {1.7e308, -1.7e308, 1e-300}) {
        const ValueScale s = ValueScale::around(-v, v, 6);
        EXPECT_TRUE(std::isfinite(s.max() - s.min())) << v;
        EXPECT_LE(s.ticks().size(), 40);
    }
}

TEST(ValueScaleTest, TickTextsShowTheStepsDecimalsAndLargeAmountsInUnits)
{
    const struct {
        double low, high;
        QStringList texts;
    } cases[] = {
        {0, 1.38, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4"}},
        {-1234.5, 2410.3, {"-1,500", "-1,000", "-500", "0", "500", "1,000", "1,500", "2,000", "2,500"}},
        {0, 52000000, {"0", "1,000万", "2,000万", "3,000万", "4,000万", "5,000万", "6,000万"}},
        {0, 7.2e8, {"0", "1亿", "2亿", "3亿", "4亿", "5亿", "6亿", "7亿", "8亿"}},
    };
    for (const auto &c : cases) {
        const ValueScale s = ValueScale::around(c.low, c.high, 8);
        QStringList texts;
        for (double t : s.ticks())
            texts << s.text(t);
        EXPECT_EQ(texts, c.texts) << c.high;
    }
}
