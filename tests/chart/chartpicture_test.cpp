// Chart pictures drawn from report tables, checked by their pixels: size and frame, the series
// of every kind, bar heights and pie shares that follow the values, the 3-D depth, the title
// and the gauge with its ranges.
#include "chart/chartbuild.h"

#include "chart/charterror.h"
#include "chart/chartgauge.h"
#include "chart/chartsettings.h"
#include "chart/chartstyle.h"
#include "doc/tablecell.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvanta;

namespace {

std::unique_ptr<TableItem> makeTable(const QStringList &rows)
{
    const int cols = int(rows.value(0).split(QLatin1Char('|')).size());
    auto table = std::make_unique<TableItem>(int(rows.size()), cols);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cells.size() && c < cols; ++c)
            table->cell(r, c)->item(0)->asText()->setText(cells[c]);
    }
    return table;
}

ChartSettings settings(int kind, int orientation, int a3d = 0, const QString &title = QString())
{
    ChartSettings s;
    s.kind = kind;
    s.orientation = orientation;
    s.a3d = a3d;
    s.title = title;
    return s;
}

bool near(QRgb pixel, const QColor &color, int tolerance)
{
    return std::abs(qRed(pixel) - color.red()) <= tolerance
        && std::abs(qGreen(pixel) - color.green()) <= tolerance
        && std::abs(qBlue(pixel) - color.blue()) <= tolerance;
}

int countNear(const QImage &image, const QRect &area, const QColor &color, int tolerance = 6)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(image.pixel(x, y), color, tolerance) ? 1 : 0;
    }
    return count;
}

// Above the legend, where the series are drawn.
const QRect kPlotBand(2, 2, 446, 262);
// Inside the frame, legend included.
const QRect kInside(2, 2, 446, 296);

QColor palette(int i) { return ChartStyle::seriesColor(i); }

// Heights of the bars of colour, left to right: the longest vertical run in each group of
// neighbouring columns that hold the colour.
QList<int> barHeights(const QImage &image, const QColor &color)
{
    QList<int> heights;
    bool inBar = false;
    for (int x = kPlotBand.left(); x <= kPlotBand.right(); ++x) {
        const int n = countNear(image, QRect(x, kPlotBand.top(), 1, kPlotBand.height()), color);
        if (n > 3 && !inBar)
            heights << 0;
        inBar = n > 3;
        if (inBar)
            heights.last() = std::max(heights.last(), n);
    }
    return heights;
}

const QStringList kSales = {QStringLiteral("|2019|2020"), QStringLiteral("Income|1,200.50|980"),
                            QStringLiteral("Cost|700|650")};

}  // namespace

TEST(ChartPictureTest, EveryKindOrientationAndViewGivesAFramedPictureOfTheChartSize)
{
    // Three points a series, so that a radar is a polygon either way.
    const std::unique_ptr<TableItem> table = makeTable(
        {QStringLiteral("|2019|2020|2021"), QStringLiteral("Income|1,200.50|980|1,500"),
         QStringLiteral("Cost|700|650|900"), QStringLiteral("Tax|100|120|90")});
    for (int kind = 0; kind <= 5; ++kind) {
        for (int x = 0; x <= 2; ++x) {
            for (int a3d : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << " X " << x << " 3D " << a3d);
                const QImage image = BuildChart(*table, settings(kind, x, a3d, QStringLiteral("T")));
                ASSERT_EQ(image.size(), QSize(450, 300));
                EXPECT_EQ(image.depth(), 24);
                // White with a hairline frame.
                EXPECT_TRUE(near(image.pixel(0, 150), ChartStyle::frame(), 4));
                EXPECT_TRUE(near(image.pixel(449, 150), ChartStyle::frame(), 4));
                EXPECT_TRUE(near(image.pixel(4, 150), Qt::white, 0));
                const bool drawn = x < 2 && kind < 5;
                // Antialiased radar lines seldom hit the colour exactly; the gauge has its needle.
                const int series = kind == 4 ? countNear(image, kPlotBand, QColor(0x3A, 0x3A, 0x3A), 4)
                                             : countNear(image, kPlotBand, palette(0), kind == 3 ? 40 : 6);
                if (drawn)
                    EXPECT_GT(series, 40);
                else
                    EXPECT_EQ(series, 0);
            }
        }
    }
}

TEST(ChartPictureTest, BarsFollowTheValuesWithTheirCommasRemoved)
{
    const std::unique_ptr<TableItem> table =
        makeTable({QStringLiteral("|A|B|C"), QStringLiteral("Income|1,000|500|250")});
    const QList<int> heights = barHeights(BuildChart(*table, settings(1, 0)), palette(0));
    ASSERT_EQ(heights.size(), 3);
    EXPECT_NEAR(double(heights[0]) / heights[1], 2.0, 0.1);
    EXPECT_NEAR(double(heights[0]) / heights[2], 4.0, 0.3);
}

TEST(ChartPictureTest, SeriesFollowRowsOrColumns)
{
    // Three rows of two values: by rows three series of two bars, by columns two of three.
    const std::unique_ptr<TableItem> table = makeTable(
        {QStringLiteral("|A|B"), QStringLiteral("R1|10|20"), QStringLiteral("R2|30|40"),
         QStringLiteral("R3|50|60")});
    const QImage byRow = BuildChart(*table, settings(1, 0));
    EXPECT_EQ(barHeights(byRow, palette(0)).size(), 2);
    EXPECT_EQ(barHeights(byRow, palette(2)).size(), 2);
    const QImage byColumn = BuildChart(*table, settings(1, 1));
    EXPECT_EQ(barHeights(byColumn, palette(0)).size(), 3);
    EXPECT_EQ(barHeights(byColumn, palette(1)).size(), 3);
    EXPECT_EQ(countNear(byColumn, kPlotBand, palette(2)), 0);
}

TEST(ChartPictureTest, RepeatedAndEmptyLabelsKeepEveryPoint)
{
    const std::unique_ptr<TableItem> table =
        makeTable({QStringLiteral("|A|A||"), QStringLiteral("Income|10|20|30|40")});
    EXPECT_EQ(barHeights(BuildChart(*table, settings(1, 0)), palette(0)).size(), 4);
}

TEST(ChartPictureTest, PieSlicesShareThePictureAsTheValuesShareTheirSum)
{
    const std::unique_ptr<TableItem> table =
        makeTable({QStringLiteral("|A|B|C"), QStringLiteral("Income|50|25|25")});
    const QImage image = BuildChart(*table, settings(2, 0));
    const double a = countNear(image, kPlotBand, palette(0));
    const double b = countNear(image, kPlotBand, palette(1));
    const double c = countNear(image, kPlotBand, palette(2));
    ASSERT_GT(a, 1000);
    EXPECT_NEAR(a / b, 2.0, 0.2);
    EXPECT_NEAR(b / c, 1.0, 0.1);
}

TEST(ChartPictureTest, TheThreeDViewAddsDepthInShadesOfTheSeriesColour)
{
    const std::unique_ptr<TableItem> table =
        makeTable({QStringLiteral("|A|B"), QStringLiteral("Income|20|10")});
    // A bar's side and a pie's rim are darker, a bar's top lighter; a line stands as a pale ribbon
    // (falling, so that the ribbon shows its full depth).
    const struct {
        int kind;
        QColor shade;
    } cases[] = {
        {1, palette(0).darker(125)},
        {1, palette(0).lighter(130)},
        {2, palette(0).darker(125)},
        {0, QColor(0xA5, 0xB1, 0xC1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " shade " << c.shade.name().toStdString());
        const int flat = countNear(BuildChart(*table, settings(c.kind, 0, 0)), kInside, c.shade, 3);
        const int deep = countNear(BuildChart(*table, settings(c.kind, 0, 7)), kInside, c.shade, 3);
        EXPECT_GT(deep, flat + 40);
    }
}

TEST(ChartPictureTest, ATitleIsDrawnOnlyWhenGiven)
{
    const std::unique_ptr<TableItem> table = makeTable(kSales);
    const QRect titleBand(10, 8, 200, 25);
    // A pie without series: nothing but the title can be dark there.
    const QImage titled = BuildChart(*table, settings(2, 2, 0, QStringLiteral("资产结构")));
    const QImage untitled = BuildChart(*table, settings(2, 2));
    EXPECT_GT(countNear(titled, titleBand, ChartStyle::text(), 40), 20);
    EXPECT_EQ(countNear(untitled, titleBand, ChartStyle::text(), 40), 0);
}

TEST(ChartPictureTest, TheGaugeShowsItsRangesAndNeedle)
{
    const std::unique_ptr<TableItem> table =
        makeTable({QStringLiteral("|Rate"), QStringLiteral("Income|72.5")});
    ChartSettings s = settings(4, 0);
    const QColor needle(0x3A, 0x3A, 0x3A);
    const QImage bare = BuildChart(*table, s);
    EXPECT_EQ(countNear(bare, kInside, ChartStyle::good()), 0);
    EXPECT_EQ(countNear(bare, kInside, ChartStyle::bad()), 0);
    EXPECT_GT(countNear(bare, kInside, needle, 4), 50);
    s.greenBegin = 0;
    s.greenEnd = 60;
    s.redBegin = 100;  // either way round
    s.redEnd = 80;
    const QImage ranged = BuildChart(*table, s);
    const int green = countNear(ranged, kInside, ChartStyle::good());
    const int red = countNear(ranged, kInside, ChartStyle::bad());
    EXPECT_GT(red, 100);
    EXPECT_NEAR(double(green) / red, 3.0, 0.5);  // 60 units of scale against 20
}

TEST(ChartPictureTest, ExtremeValuesStillGiveAPicture)
{
    for (const QString &value : {QStringLiteral("1e300"), QStringLiteral("-1e300"),
                                 QStringLiteral("1.7e308"), QStringLiteral("0")}) {
        const std::unique_ptr<TableItem> table =
            makeTable({QStringLiteral("|A|B"), QStringLiteral("R|") + value + QStringLiteral("|") + value});
        for (int kind = 0; kind <= 4; ++kind)
            EXPECT_EQ(BuildChart(*table, settings(kind, 0)).size(), QSize(450, 300))
                << value.toStdString() << " kind " << kind;
    }
}

TEST(ChartPictureTest, ABadCellThrowsChartError)
{
    const std::unique_ptr<TableItem> table =
        makeTable({QStringLiteral("|A"), QStringLiteral("Income|N/A")});
    EXPECT_THROW(BuildChart(*table, settings(1, 0)), ChartError);
}

TEST(ChartGaugeTest, ScaleAndNeedleAngle)
{
    const struct {
        double value, gb, ge, rb, re;
        double min, max;
    } cases[] = {
        {72.5, 0, 60, 80, 100, 0, 100},
        {250, 0, 0, 0, 0, 0, 250},       // widened to round bounds
        {-35, 0, 0, 0, 0, -40, 100},
        {50, 0, 0, 120, 180, 0, 180},    // a range widens it too
        {1.7e308, 0, 0, 0, 0, 0, 100},   // no finite scale: the default one
    };
    for (const auto &c : cases) {
        ChartGauge gauge(c.value, QStringLiteral("V"), QStringLiteral("L"));
        gauge.setGreenRange(c.gb, c.ge);
        gauge.setRedRange(c.rb, c.re);
        EXPECT_DOUBLE_EQ(gauge.minimum(), c.min) << c.value;
        EXPECT_DOUBLE_EQ(gauge.maximum(), c.max) << c.value;
        EXPECT_DOUBLE_EQ(gauge.angleOf(gauge.minimum()), 225);
        EXPECT_DOUBLE_EQ(gauge.angleOf(gauge.maximum()), -45);
        EXPECT_DOUBLE_EQ(gauge.angleOf((gauge.minimum() + gauge.maximum()) / 2), 90);
        ChartScene scene;
        gauge.layOut(scene, QRectF(10, 10, 300, 200));  // must end, whatever the value
        EXPECT_FALSE(scene.shapes.isEmpty());
    }
    ChartGauge beyond(1e9, QString(), QString());
    EXPECT_GE(beyond.maximum(), 1e9);
    EXPECT_DOUBLE_EQ(beyond.angleOf(beyond.maximum() * 2), -45);  // the needle stops at the end
}
