// Reading a report table as chart data: the chart settings of a table's tag, the series laid
// out by kind and orientation, and the cells that make a chart fail.
#include "chart/chartdata.h"

#include "chart/charterror.h"
#include "chart/chartsettings.h"
#include "common/fieldlines.h"
#include "doc/pictureitem.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace corvanta;

namespace {

void setCell(TableItem &t, int r, int c, const QString &text)
{
    t.cell(r, c)->item(0)->asText()->setText(text);
}

// A table from rows of cell texts separated by "|".
std::unique_ptr<TableItem> makeTable(const QStringList &rows)
{
    const int cols = int(rows.value(0).split(QLatin1Char('|')).size());
    auto table = std::make_unique<TableItem>(int(rows.size()), cols);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cells.size() && c < cols; ++c)
            setCell(*table, r, c, cells[c]);
    }
    return table;
}

// The table of the examples: the years in row 0, a row of income and a row of cost.
std::unique_ptr<TableItem> salesTable()
{
    return makeTable({QStringLiteral("|2019|2020"), QStringLiteral("Income|1,200.50|980"),
                      QStringLiteral("Cost|700|-65.5")});
}

ChartSettings settings(int kind, int orientation)
{
    ChartSettings s;
    s.kind = kind;
    s.orientation = orientation;
    return s;
}

// Series as "title:value@label,value@label|title:…".
std::string describe(const QList<ChartSeries> &series)
{
    QStringList parts;
    for (const ChartSeries &s : series) {
        QStringList points;
        for (const ChartPoint &p : s.points)
            points << (p.missing ? p.text : QString::number(p.value)) + QLatin1Char('@') + p.label;
        parts << s.title + QLatin1Char(':') + points.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char('|')).toStdString();
}

QStringList props(const QString &tag)
{
    return SplitFieldLines(tag);
}

const QString kCompleteTag = QStringLiteral(
    "Visible=0\r\nA3D=1\r\nGB=0\r\nGE=60\r\nRB=80\r\nRE=100\r\nX=1\r\nAType=4\r\n"
    "Title=Sales=Cost\r\nImagTag=P1");

}  // namespace

TEST(ChartSettingsTest, ReadsEverySettingOfACompleteTag)
{
    const ChartSettings s = ReadChartSettings(props(kCompleteTag));
    EXPECT_EQ(s.a3d, 1);
    EXPECT_TRUE(s.threeD());
    EXPECT_EQ(s.greenBegin, 0);
    EXPECT_EQ(s.greenEnd, 60);
    EXPECT_EQ(s.redBegin, 80);
    EXPECT_EQ(s.redEnd, 100);
    EXPECT_EQ(s.orientation, 1);
    EXPECT_TRUE(s.hasKind(ChartKind::Gauge));
    EXPECT_EQ(s.title, QStringLiteral("Sales=Cost"));  // everything after the first "="
    EXPECT_EQ(s.imagTag, QStringLiteral("P1"));
}

TEST(ChartSettingsTest, NamesIgnoreCaseIntegersAllowLeadingBlanksAndSign)
{
    const ChartSettings s = ReadChartSettings(
        props(QStringLiteral("a3d=0\nGb= -5\ngE=+7\nrb=1\nRe=2\nx=2\natype=9")));
    EXPECT_EQ(s.greenBegin, -5);
    EXPECT_EQ(s.greenEnd, 7);
    EXPECT_EQ(s.orientation, 2);
    EXPECT_EQ(s.kind, 9);
    EXPECT_TRUE(s.title.isEmpty());
    EXPECT_TRUE(s.imagTag.isEmpty());
}

TEST(ChartSettingsTest, AMissingOrUnreadableIntegerFailsWhateverTheKind)
{
    const QString base = QStringLiteral("A3D=0\nGB=0\nGE=0\nRB=0\nRE=0\nX=0\nAType=1");
    const struct {
        QString from, to;
    } cases[] = {
        {QStringLiteral("GB=0\n"), QString()},                   // missing
        {QStringLiteral("GB=0"), QStringLiteral("GB=abc")},      // a word
        {QStringLiteral("RE=0"), QStringLiteral("RE=0 ")},       // trailing blank
        {QStringLiteral("X=0"), QStringLiteral("X=1.0")},        // no Integer
        {QStringLiteral("AType=1"), QStringLiteral("AType=")},   // empty
        {QStringLiteral("A3D=0"), QStringLiteral("A3D=99999999999")},  // out of range
    };
    EXPECT_NO_THROW(ReadChartSettings(props(base)));
    for (const auto &c : cases) {
        QString tag = base;
        tag.replace(c.from, c.to);
        EXPECT_THROW(ReadChartSettings(props(tag)), ChartError) << tag.toStdString();
    }
}

TEST(ChartDataTest, StripThousandsRemovesEveryCommaAndNothingElse)
{
    EXPECT_EQ(StripThousands(QStringLiteral("1,200.50")), QStringLiteral("1200.50"));
    EXPECT_EQ(StripThousands(QStringLiteral(",,1,,2,")), QStringLiteral("12"));
    EXPECT_EQ(StripThousands(QStringLiteral(" 1 200，5% ")), QStringLiteral(" 1 200，5% "));
}

TEST(ChartDataTest, SeriesLayoutByKindAndOrientation)
{
    const std::unique_ptr<TableItem> table = salesTable();
    const std::string byRow = "Income:1200.5@2019,980@2020|Cost:700@2019,-65.5@2020";
    const std::string byColumn = "2019:1200.5@Income,700@Cost|2020:980@Income,-65.5@Cost";
    const struct {
        int kind, orientation;
        std::string expected;
    } cases[] = {
        {0, 0, byRow},    {1, 0, byRow},    {3, 0, byRow},
        {0, 1, byColumn}, {1, 1, byColumn}, {3, 1, byColumn},
        {2, 0, "Income:1200.5@2019,980@2020"},
        {2, 1, "2019:1200.5@Income,700@Cost"},
        {4, 0, "Income:1200.5@2019"},
        {4, 1, "2019:1200.5@Income"},
        {0, 2, ""}, {1, -1, ""}, {2, 2, ""}, {4, 3, ""},  // other orientations: no series
        {5, 0, ""}, {-1, 1, ""},                           // a kind that names no chart
    };
    for (const auto &c : cases) {
        EXPECT_EQ(describe(ReadChartSeries(*table, settings(c.kind, c.orientation))), c.expected)
            << "kind " << c.kind << " orientation " << c.orientation;
    }
}

TEST(ChartDataTest, TablesWithoutDataGiveNoSeriesOrEmptySeries)
{
    const std::unique_ptr<TableItem> oneRow = makeTable({QStringLiteral("|2019|2020")});
    EXPECT_EQ(describe(ReadChartSeries(*oneRow, settings(1, 0))), "");
    EXPECT_EQ(describe(ReadChartSeries(*oneRow, settings(1, 1))), "2019:|2020:");
    // A pie or gauge of row 1 needs that row; a pie of column 1 has no points then.
    EXPECT_THROW(ReadChartSeries(*oneRow, settings(2, 0)), ChartError);
    EXPECT_THROW(ReadChartSeries(*oneRow, settings(4, 0)), ChartError);
    EXPECT_THROW(ReadChartSeries(*oneRow, settings(4, 1)), ChartError);
    EXPECT_EQ(describe(ReadChartSeries(*oneRow, settings(2, 1))), "2019:");
    const std::unique_ptr<TableItem> oneColumn =
        makeTable({QStringLiteral("head"), QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(describe(ReadChartSeries(*oneColumn, settings(0, 0))), "A:|B:");
    EXPECT_EQ(describe(ReadChartSeries(*oneColumn, settings(0, 1))), "");
}

TEST(ChartDataTest, AValueThatIsNoNumberFailsTheChart)
{
    // Dashes other than the no-figure mark itself are no numbers either.
    const QString bad[] = {QStringLiteral("N/A"), QStringLiteral("12%"), QString(),
                           QStringLiteral("1 200"), QStringLiteral("abc"), QStringLiteral("1e999"),
                           QStringLiteral(".5"), QStringLiteral("-"), QStringLiteral("–"),
                           QStringLiteral("——"), QStringLiteral("—1")};
    for (const QString &text : bad) {
        std::unique_ptr<TableItem> table = salesTable();
        setCell(*table, 2, 2, text);
        for (int kind : {0, 1, 3})
            EXPECT_THROW(ReadChartSeries(*table, settings(kind, 0)), ChartError) << text.toStdString();
        // A pie of row 1 and a gauge of cell (1, 1) never read that cell.
        EXPECT_NO_THROW(ReadChartSeries(*table, settings(2, 0)));
        EXPECT_NO_THROW(ReadChartSeries(*table, settings(4, 1)));
    }
    // Blanks around a number, a sign and an exponent are number text; commas anywhere go.
    std::unique_ptr<TableItem> table = salesTable();
    setCell(*table, 1, 1, QStringLiteral(" -1,2,0E1 "));
    const QList<ChartSeries> gauge = ReadChartSeries(*table, settings(4, 0));
    EXPECT_EQ(describe(gauge), "Income:-1200@2019");
    // The point keeps the cell's text, without its blanks, for its value label.
    EXPECT_EQ(gauge.first().points.first().text, QStringLiteral("-1,2,0E1"));
}

TEST(ChartDataTest, ACellCoveredByAMergedCellFailsTheChart)
{
    std::unique_ptr<TableItem> labels = salesTable();
    ASSERT_TRUE(labels->mergeCells(1, 0, 2, 1));  // covers the title Cost
    EXPECT_THROW(ReadChartSeries(*labels, settings(1, 0)), ChartError);  // a series title
    EXPECT_THROW(ReadChartSeries(*labels, settings(1, 1)), ChartError);  // a point label
    EXPECT_NO_THROW(ReadChartSeries(*labels, settings(2, 0)));  // row 1 only
    EXPECT_NO_THROW(ReadChartSeries(*labels, settings(4, 1)));  // (0, 1), (1, 1), (1, 0)

    std::unique_ptr<TableItem> values = salesTable();
    ASSERT_TRUE(values->mergeCells(1, 1, 2, 1));  // covers the value (2, 1)
    EXPECT_THROW(ReadChartSeries(*values, settings(0, 0)), ChartError);
    EXPECT_NO_THROW(ReadChartSeries(*values, settings(2, 0)));
}

TEST(ChartDataTest, ACellTextIsThatOfItsFirstItem)
{
    std::unique_ptr<TableItem> table = salesTable();
    // A second item in a cell is ignored.
    table->cell(1, 1)->items().push_back(std::make_unique<TextItem>(QStringLiteral("x"), 0));
    // A picture first in a label cell gives an empty label; an empty cell an empty one too.
    table->cell(0, 2)->items().insert(table->cell(0, 2)->items().begin(),
                                      std::make_unique<PictureItem>());
    table->cell(2, 0)->items().clear();
    EXPECT_EQ(describe(ReadChartSeries(*table, settings(1, 0))),
              "Income:1200.5@2019,980@|:700@2019,-65.5@");
}

TEST(ChartDataTest, OversizedTablesFailRatherThanDrawForMinutes)
{
    TableItem wide(2, kMaxChartPoints + 2);
    for (int c = 1; c < wide.columnCount(); ++c)
        setCell(wide, 1, c, QStringLiteral("1"));
    EXPECT_THROW(ReadChartSeries(wide, settings(1, 0)), ChartError);
    EXPECT_NO_THROW(ReadChartSeries(wide, settings(4, 0)));

    TableItem tall(kMaxChartSeries + 2, 1);
    EXPECT_THROW(ReadChartSeries(tall, settings(0, 0)), ChartError);
}

// The no-figure mark "—" (the table's text where a period was not chosen or a divisor is zero)
// is a missing point; what has no figure at all, and what a period not chosen names, is left out
// of the chart.
TEST(ChartDataTest, TheNoFigureMarkIsAMissingPointAndWhatHasNoFigureIsLeftOut)
{
    // Two periods chosen: the third column is named by the mark and holds it, but for the norm
    // repeated in every column; Ratio has no figure for 2024 either (its divisor was zero);
    // Growth has none at all.
    const std::unique_ptr<TableItem> table =
        makeTable({QStringLiteral("|2025|2024|—"), QStringLiteral("Sales|1,200.50|980| — "),
                   QStringLiteral("Ratio|2.5|—|—"), QStringLiteral("Growth|—|—|—"), QStringLiteral("Norm|2|2|2")});
    const QList<ChartSeries> read = ReadChartSeries(*table, settings(1, 0));
    EXPECT_EQ(describe(read), "Sales:1200.5@2025,980@2024,—@—|Ratio:2.5@2025,—@2024,—@—|Growth:—@2025,—@2024,—@—"
                              "|Norm:2@2025,2@2024,2@—");
    EXPECT_EQ(ChartPointCount(read), 6);  // those with a value
    const struct {
        int kind, orientation;
        std::string expected;
    } cases[] = {
        // Line, bar and radar: the third period's category and the series Growth go.
        {0, 0, "Sales:1200.5@2025,980@2024|Ratio:2.5@2025,—@2024|Norm:2@2025,2@2024"},
        {1, 0, "Sales:1200.5@2025,980@2024|Ratio:2.5@2025,—@2024|Norm:2@2025,2@2024"},
        {3, 0, "Sales:1200.5@2025,980@2024|Ratio:2.5@2025,—@2024|Norm:2@2025,2@2024"},
        // By column: the third period's series and the category Growth go.
        {1, 1, "2025:1200.5@Sales,2.5@Ratio,2@Norm|2024:980@Sales,—@Ratio,2@Norm"},
        // A pie leaves out its missing slices and those of a period not chosen; a gauge keeps
        // its point.
        {2, 0, "Sales:1200.5@2025,980@2024"},
        {2, 1, "2025:1200.5@Sales,2.5@Ratio,2@Norm"},
        {4, 1, "2025:1200.5@Sales"},
    };
    for (const auto &c : cases) {
        QList<ChartSeries> series = ReadChartSeries(*table, settings(c.kind, c.orientation));
        LeaveOutMissingPoints(series, settings(c.kind, c.orientation));
        EXPECT_EQ(describe(series), c.expected) << "kind " << c.kind << " orientation " << c.orientation;
    }

    const std::unique_ptr<TableItem> none = makeTable({QStringLiteral("|2025|2024"), QStringLiteral("Growth|—|—")});
    for (int kind : {0, 1, 2, 3, 4}) {
        QList<ChartSeries> series = ReadChartSeries(*none, settings(kind, 0));
        LeaveOutMissingPoints(series, settings(kind, 0));
        EXPECT_EQ(describe(series), kind == 4 ? "Growth:—@2025" : kind == 2 ? "Growth:" : "") << kind;
    }
    // Series without data cells are no missing points: they stay as they were.
    const std::unique_ptr<TableItem> oneColumn = makeTable({QStringLiteral("head"), QStringLiteral("A")});
    QList<ChartSeries> empty = ReadChartSeries(*oneColumn, settings(0, 0));
    LeaveOutMissingPoints(empty, settings(0, 0));
    EXPECT_EQ(describe(empty), "A:");
}
