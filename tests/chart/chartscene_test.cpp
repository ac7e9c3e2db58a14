// The laid-out chart measured as a reader would judge it: no label covers another label or the
// data or touches the picture's edge, no label is cut where there is room, value labels read as
// the table's cells, pie shares in one percent format, series told apart also in grey, and the
// plot filling its frame; over every chart kind, flat and 3-D, both orientations, with close and
// equal values, long names, negative values, many categories, one series and zero slices.
#include "chart/chartbuild.h"
#include "chart/chartdata.h"
#include "chart/chartsettings.h"
#include "chart/charttext.h"
#include "doc/tablecell.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

using namespace corvanta;

// Readable QString values in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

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

ChartSettings settings(int kind, int orientation, int a3d, const QString &title = QStringLiteral("标题"))
{
    ChartSettings s;
    s.kind = kind;
    s.orientation = orientation;
    s.a3d = a3d;
    s.title = title;
    s.greenBegin = 30;
    s.greenEnd = 70;
    s.redBegin = 90;
    s.redEnd = 100;
    return s;
}

const char *roleName(LabelRole role)
{
    static const char *names[] = {"title", "legend", "category", "axis", "value", "percent"};
    return names[int(role)];
}

std::string describe(const ChartLabel &l)
{
    std::ostringstream out;
    out << roleName(l.role) << " \"" << l.lines.join(QLatin1Char('/')).toStdString() << "\" at ("
        << l.rect.x() << ", " << l.rect.y() << " " << l.rect.width() << "x" << l.rect.height() << ")";
    return out.str();
}

// The faults a reader would see, one a line; empty when the chart reads well.
std::vector<std::string> layoutFaults(const ChartScene &scene)
{
    std::vector<std::string> faults;
    const QRectF inside = ChartScene::frame().adjusted(1, 1, -1, -1);
    QList<const ChartShape *> data;
    for (const ChartShape &shape : scene.shapes) {
        if (shape.role == ShapeRole::Data)
            data << &shape;
    }
    for (int i = 0; i < scene.labels.size(); ++i) {
        const ChartLabel &a = scene.labels[i];
        if (!inside.contains(a.rect))
            faults.push_back("touches the edge: " + describe(a));
        for (int j = i + 1; j < scene.labels.size(); ++j) {
            if (a.rect.intersects(scene.labels[j].rect))
                faults.push_back("overlap: " + describe(a) + " and " + describe(scene.labels[j]));
        }
        for (const ChartShape *d : data) {
            // A value label may stand wholly on its own bar.
            const bool onOwnBar = a.role == LabelRole::Value && d->series == a.series
                                  && d->path.contains(a.rect);
            if (!onOwnBar && d->covered().intersects(a.rect)) {
                faults.push_back("on the data: " + describe(a));
                break;
            }
        }
    }
    return faults;
}

QStringList textsOf(const ChartScene &scene, LabelRole role)
{
    QStringList texts;
    for (const ChartLabel &l : scene.labels) {
        if (l.role == role)
            texts << l.text;
    }
    texts.sort();
    return texts;
}

// The texts of the table's data cells, as the value labels should show them.
QStringList cellTexts(const QStringList &rows, int kind, int orientation)
{
    QStringList texts;
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 1; c < cells.size(); ++c) {
            const bool pieOrGauge = kind == 2 || kind == 4;
            if (pieOrGauge && (orientation == 0 ? r != 1 : c != 1))
                continue;
            if (kind == 4 && (r != 1 || c != 1))
                continue;
            texts << cells[c].trimmed();
        }
    }
    texts.sort();
    return texts;
}

struct Case {
    const char *name;
    QStringList rows;
    QList<int> kinds;
    bool dense;  // too many points for every label to have room
};

const Case kCases[] = {
    {"close values",
     {"|流动比率|速动比率|现金比率", "2009年|1.38|0.92|0.35", "2008年|1.36|0.90|0.35"},
     {0, 1, 2, 3, 4},
     false},
    {"equal values",
     {"|甲|乙|丙|丁", "2009年|1.00|1.00|1.00|1.00", "2008年|1.00|1.00|1.00|1.00"},
     {0, 1, 3},
     false},
    {"long names and large amounts",
     {"|2009年|2008年", "流动资产合计|46,580,337.50|40,112,905.10",
      "非流动资产合计|35,720,118.00|33,090,400.25",
      "所有者权益（或股东权益）合计|52,000,000.00|49,870,112.60"},
     {0, 1, 2, 3, 4},
     false},
    {"negative values",
     {"|2006年|2007年|2008年|2009年", "净利润|-1,234.50|560.00|2,345.10|1,980.75",
      "营业利润|-800.00|-120.00|1,980.00|2,410.30"},
     {0, 1, 3, 4},
     false},
    {"many categories",
     {"|1月|2月|3月|4月|5月|6月|7月|8月|9月|10月|11月|12月",
      "收入|120|135|128|150|162|158|171|180|176|190|205|230",
      "成本|90|101|99|112|118|121|125|131|129|140|150|166",
      "费用|20|22|21|25|27|26|28|29|30|31|33|35"},
     {0, 1, 3},
     true},
    {"one series", {"|2007年|2008年|2009年", "营业收入|8,120.00|9,430.50|11,002.40"}, {0, 1, 2, 3}, false},
    {"zero slices",
     {"|短期借款|应付账款|长期借款|所有者权益", "2009年|0.00|1,500.00|0.00|500.00"},
     {2},
     false},
    {"very many slices",
     {"|A1|A2|A3|A4|A5|A6|A7|A8|A9|A10|A11|A12|A13|A14|A15|A16|A17|A18|A19|A20|A21|A22|A23|A24|A25|A26|A27|A28|A29|A30",
      "2009年|30|29|28|27|26|25|24|23|22|21|20|19|18|17|16|15|14|13|12|11|10|9|8|7|6|5|4|3|2|1"},
     {0, 1, 2, 3},
     true},
    {"many slices",
     {"|货币资金|应收账款|存货|预付款项|其他应收款|交易性金融资产|应收票据|一年内到期的非流动资产",
      "2009年|12,345.60|22,100.00|30,890.45|1,200.00|800.00|150.00|5,400.00|0.00"},
     {2},
     false},
};

// Least share of the picture that the plot takes, by kind.
const double kPlotShare[] = {0.4, 0.4, 0.2, 0.18, 0.25};

}  // namespace

TEST(ChartSceneTest, EveryKindReadsCleanly)
{
    for (const Case &c : kCases) {
        const std::unique_ptr<TableItem> table = makeTable(c.rows);
        for (int kind : c.kinds) {
            for (int orientation : {0, 1}) {
                for (int a3d : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << c.name << ", kind " << kind << ", X "
                                                    << orientation << ", 3D " << a3d);
                    const ChartScene scene = LayOutChart(*table, settings(kind, orientation, a3d));
                    for (const std::string &fault : layoutFaults(scene))
                        ADD_FAILURE() << fault;
                    const double share = scene.plot.width() * scene.plot.height()
                                         / (ChartScene::kSize.width() * ChartScene::kSize.height());
                    EXPECT_GE(share, kPlotShare[kind]);
                    // Labels show their whole text where there is room.
                    for (const ChartLabel &l : scene.labels) {
                        if (!c.dense || l.role != LabelRole::Category) {
                            EXPECT_TRUE(ChartText::isWhole(l)) << describe(l);
                        }
                    }
                    const QStringList values = textsOf(scene, LabelRole::Value);
                    const QStringList cells = cellTexts(c.rows, kind, orientation);
                    if (kind == 2) {
                        EXPECT_TRUE(values.isEmpty());
                        const QStringList shares = textsOf(scene, LabelRole::Percent);
                        if (c.dense) {
                            EXPECT_GE(shares.size(), std::min<qsizetype>(10, cells.size()));
                        } else {
                            EXPECT_EQ(shares.size(), cells.size());
                        }
                        for (const QString &s : shares)
                            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d%$")).match(s).hasMatch())
                                << s.toStdString();
                    } else if (c.dense) {
                        for (const QString &v : values)
                            EXPECT_TRUE(cells.contains(v)) << v.toStdString();
                    } else {
                        EXPECT_EQ(values, cells);
                    }
                }
            }
        }
    }
}

TEST(ChartSceneTest, SeriesAreToldApartInColourGreyAndShape)
{
    const std::unique_ptr<TableItem> table = makeTable(
        {QStringLiteral("|A|B|C"), QStringLiteral("一|1|1|1"), QStringLiteral("二|1|1|1"),
         QStringLiteral("三|1|1|1"), QStringLiteral("四|1|1|1"), QStringLiteral("五|1|1|1"),
         QStringLiteral("六|1|1|1")});
    for (int kind : {0, 1, 3}) {
        const QList<SeriesStyle> styles = LayOutChart(*table, settings(kind, 0, 0)).series;
        ASSERT_EQ(styles.size(), 6);
        for (int i = 0; i < styles.size(); ++i) {
            for (int j = i + 1; j < styles.size(); ++j) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << ", series " << i << " and " << j);
                EXPECT_GE(std::abs(ChartStyle::luma(styles[i].color) - ChartStyle::luma(styles[j].color)),
                          j == i + 1 ? 40 : 15);
                EXPECT_NE(styles[i].marker, styles[j].marker);
                if (j < 5) {
                    EXPECT_NE(styles[i].line, styles[j].line);
                }
            }
        }
    }
}

TEST(ChartSceneTest, RadarSeriesWithNearlyEqualValuesStayVisible)
{
    // Each series has an outline of its own in its own line style over a translucent fill.
    const std::unique_ptr<TableItem> table =
        makeTable({QStringLiteral("|流动比率|速动比率|现金比率"), QStringLiteral("2009年|1.38|0.92|0.35"),
                   QStringLiteral("2008年|1.36|0.90|0.35")});
    const ChartScene scene = LayOutChart(*table, settings(3, 0, 0));
    QList<Qt::PenStyle> outlines;
    for (const ChartShape &shape : scene.shapes) {
        if (shape.role == ShapeRole::Area) {
            EXPECT_GT(shape.brush.color().alpha(), 0);
            EXPECT_LT(shape.brush.color().alpha(), 80);
        }
        if (shape.role == ShapeRole::Data && shape.pen.style() != Qt::NoPen && shape.brush.style() == Qt::NoBrush)
            outlines << shape.pen.style();
    }
    ASSERT_EQ(outlines.size(), 2);
    EXPECT_NE(outlines[0], outlines[1]);
}

TEST(ChartSceneTest, TheLargestTablesStillGiveALaidOutChart)
{
    // As many points as a chart takes, in one row: every kind lays them out, thinning labels.
    QStringList header{QString()};
    QStringList values{QStringLiteral("收入")};
    for (int i = 1; i <= kMaxChartPoints; ++i) {
        header << QStringLiteral("第%1期").arg(i);
        values << QString::number(1000 + (i * 7919) % 500) + QStringLiteral(".00");
    }
    const std::unique_ptr<TableItem> table =
        makeTable({header.join(QLatin1Char('|')), values.join(QLatin1Char('|'))});
    for (int kind : {0, 1, 2, 3}) {
        const ChartScene scene = LayOutChart(*table, settings(kind, 0, 1));
        EXPECT_GT(scene.plot.width(), 100) << kind;
        int categories = 0;
        for (const ChartLabel &l : scene.labels) {
            EXPECT_TRUE(ChartScene::frame().contains(l.rect)) << kind << describe(l);
            categories += l.role == LabelRole::Category ? 1 : 0;
        }
        EXPECT_GT(categories, 4) << kind;
        EXPECT_LT(categories, 400) << kind;
    }
}

namespace {

// The shapes of series that draw its lines: stroked paths, no fills.
QList<QPainterPath> seriesLines(const ChartScene &scene, int series)
{
    QList<QPainterPath> lines;
    for (const ChartShape &s : scene.shapes) {
        if (s.role == ShapeRole::Data && s.series == series && s.pen.style() != Qt::NoPen
            && s.brush.style() == Qt::NoBrush)
            lines << s.path;
    }
    return lines;
}

int countShapes(const ChartScene &scene, ShapeRole role, int series, bool filled)
{
    return int(std::count_if(scene.shapes.begin(), scene.shapes.end(), [&](const ChartShape &s) {
        return s.role == role && s.series == series && (s.brush.style() != Qt::NoBrush) == filled;
    }));
}

}  // namespace

// The no-figure mark "—" in a data cell: the point is neither drawn nor labelled, a category
// without any figure and a series without any figure are left out, and a line breaks where its
// point is missing.
TEST(ChartSceneTest, MissingPointsAreLeftOutAndBreakTheirLine)
{
    const QStringList rows = {"|2023年|2024年|2025年|—", "净资产收益率|8.10|—|9.20|—", "总资产报酬率|6.00|5.50|7.00|—",
                              "销售净利率|—|—|—|—"};
    const std::unique_ptr<TableItem> table = makeTable(rows);
    const QStringList categories = {"2023年", "2024年", "2025年"};
    const QStringList values = {"5.50", "6.00", "7.00", "8.10", "9.20"};
    for (int kind : {0, 1, 3}) {
        for (int a3d : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", 3D " << a3d);
            const ChartScene scene = LayOutChart(*table, settings(kind, 0, a3d));
            for (const std::string &fault : layoutFaults(scene))
                ADD_FAILURE() << fault;
            EXPECT_EQ(textsOf(scene, LabelRole::Category), categories);
            EXPECT_EQ(textsOf(scene, LabelRole::Legend), (QStringList{"净资产收益率", "总资产报酬率"}));
            EXPECT_EQ(textsOf(scene, LabelRole::Value), values);
            ASSERT_EQ(scene.series.size(), 2);
        }
    }

    // The line of 净资产收益率 has no vertex at 2024年 and no segment across it; its lone point
    // keeps its marker. 总资产报酬率 runs through all three.
    const ChartScene lines = LayOutChart(*table, settings(0, 0, 0));
    qreal x2024 = -1;
    for (const ChartLabel &l : lines.labels) {
        if (l.role == LabelRole::Category && l.text == QStringLiteral("2024年"))
            x2024 = l.rect.center().x();
    }
    ASSERT_GT(x2024, 0);
    const QList<QPainterPath> broken = seriesLines(lines, 0);
    ASSERT_EQ(broken.size(), 2);
    for (const QPainterPath &path : broken) {
        const QRectF box = path.boundingRect();
        EXPECT_TRUE(box.right() < x2024 - 5 || box.left() > x2024 + 5) << box.left() << ".." << box.right();
    }
    EXPECT_EQ(seriesLines(lines, 1).size(), 1);
    EXPECT_EQ(countShapes(lines, ShapeRole::Data, 0, true), 2);  // the markers of its two points

    // Bars: 净资产收益率 has two, its place at 2024年 stays empty.
    const ChartScene bars = LayOutChart(*table, settings(1, 0, 0));
    EXPECT_EQ(countShapes(bars, ShapeRole::Data, 0, true), 2);
    EXPECT_EQ(countShapes(bars, ShapeRole::Data, 1, true), 3);

    // Radar: a series with a missing point is an open line without a fill.
    const ChartScene radar = LayOutChart(*table, settings(3, 0, 0));
    EXPECT_EQ(countShapes(radar, ShapeRole::Area, 0, true), 0);
    EXPECT_EQ(countShapes(radar, ShapeRole::Area, 1, true), 1);
    for (const QPainterPath &path : seriesLines(radar, 0))
        EXPECT_NE(path.elementAt(0), path.elementAt(path.elementCount() - 1)) << "closed round the gap";
}

TEST(ChartSceneTest, MissingSlicesAndGaugeValues)
{
    const std::unique_ptr<TableItem> pieTable =
        makeTable({QStringLiteral("|货币资金|应收账款|存货"), QStringLiteral("2025年|100|—|300")});
    const ChartScene pie = LayOutChart(*pieTable, settings(2, 0, 1));
    EXPECT_EQ(textsOf(pie, LabelRole::Category), (QStringList{"存货", "货币资金"}));
    EXPECT_EQ(textsOf(pie, LabelRole::Percent), (QStringList{"25.00%", "75.00%"}));

    // A gauge without a value: its dial and ranges without the needle, "—" as its value.
    auto gauge = [](const QString &value) {
        const std::unique_ptr<TableItem> t = makeTable({QStringLiteral("|2025年"), QStringLiteral("保值增值率|") + value});
        return LayOutChart(*t, settings(4, 0, 0));
    };
    const ChartScene present = gauge(QStringLiteral("108.5"));
    const ChartScene missing = gauge(QStringLiteral("—"));
    EXPECT_EQ(countShapes(present, ShapeRole::Data, -1, true), 1);  // the needle
    EXPECT_EQ(countShapes(missing, ShapeRole::Data, -1, true), 0);
    EXPECT_EQ(countShapes(missing, ShapeRole::Data, -1, false), 2);  // the green and red ranges
    EXPECT_EQ(textsOf(missing, LabelRole::Value), QStringList{"—"});
    EXPECT_EQ(textsOf(missing, LabelRole::Category), QStringList{"2025年"});
    for (const std::string &fault : layoutFaults(missing))
        ADD_FAILURE() << fault;
}

// A chart whose cells hold no figure at all shows its title over the no-figure mark: no axes,
// no legend and no zeros.
TEST(ChartSceneTest, AChartWithoutAnyFigureShowsTheMark)
{
    // The second: its only figure stands under a period that was not chosen.
    const QStringList tables[] = {{"|收入规模|毛利率", "影响金额|—|—"}, {"|2025年|—", "影响金额|—|5.00"}};
    for (const QStringList &rows : tables) {
        const std::unique_ptr<TableItem> table = makeTable(rows);
        for (int kind : {0, 1, 2, 3}) {
            for (int orientation : {0, 1}) {
                const ChartScene scene = LayOutChart(*table, settings(kind, orientation, 0, QStringLiteral("利润变动因素")));
                QStringList labels;
                for (const ChartLabel &l : scene.labels)
                    labels << l.text;
                EXPECT_EQ(labels, (QStringList{"利润变动因素", "—"})) << rows.join(' ').toStdString() << kind << " " << orientation;
                EXPECT_TRUE(scene.shapes.isEmpty()) << kind << " " << orientation;
            }
        }
    }
}
