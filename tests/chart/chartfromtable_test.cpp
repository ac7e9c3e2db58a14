// The chart step on the template workspace: the picture found by its tag or inserted at the
// caret, pictures inside cells ignored, and the stock picture for charts that cannot be made.
#include "chart/chartfromtable.h"

#include "chart/chartstockpicture.h"
#include "doc/doceditor.h"
#include "doc/pictureitem.h"
#include "doc/standardstyles.h"
#include "doc/tablecell.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

const QSize kChartSize(450, 300);
const QSize kStockSize(174, 165);

// The settings of the examples with the given changes: "Name=value" replaces that line,
// "-Name" drops it.
QStringList chartTag(const QStringList &changes = {})
{
    QStringList lines = {"Visible=0", "A3D=0", "GB=0",    "GE=0",        "RB=0",
                         "RE=0",      "X=0",   "AType=1", "Title=Sales", "ImagTag=P1"};
    for (const QString &change : changes) {
        const QString name = change.section(QLatin1Char('='), 0, 0).remove(QLatin1Char('-'));
        qsizetype at = lines.size();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].section(QLatin1Char('='), 0, 0) == name)
                at = i;
        }
        if (change.startsWith(QLatin1Char('-')))
            lines.removeAt(at);
        else if (at < lines.size())
            lines[at] = change;
        else
            lines << change;
    }
    return lines;
}

class ChartFromTableTest : public testing::Test
{
protected:
    TextItem *text(const QString &content)
    {
        auto item = std::make_unique<TextItem>(content, StandardStyles::NormalText);
        TextItem *raw = item.get();
        workspace.appendItem(std::move(item));
        return raw;
    }

    PictureItem *picture(const QString &tag)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        auto item = std::make_unique<PictureItem>(image);
        item->setTag(tag);
        PictureItem *raw = item.get();
        workspace.appendItem(std::move(item));
        return raw;
    }

    // The example table: row 0 a blank and two periods, row 1 Income.
    TableItem *table(const QString &value = QStringLiteral("1,200.50"))
    {
        auto item = std::make_unique<TableItem>(2, 3);
        const QStringList cells = {QString(), QStringLiteral("本期"), QStringLiteral("上期"),
                                   QStringLiteral("Income"), value, QStringLiteral("980")};
        for (int i = 0; i < cells.size(); ++i)
            item->cell(i / 3, i % 3)->item(0)->asText()->setText(cells[i]);
        TableItem *raw = item.get();
        workspace.appendItem(std::move(item));
        return raw;
    }

    void chart(const TableItem *t, const QStringList &settings = chartTag())
    {
        ChartFromTable(settings, t, &editor);
    }

    // Items as texts, pictures as "<tag WxH>", tables as "[table]".
    QStringList describe() const
    {
        QStringList out;
        for (const auto &item : workspace.items()) {
            if (const TextItem *t = item->asText())
                out << t->text();
            else if (const PictureItem *p = item->asPicture())
                out << QStringLiteral("<%1 %2x%3>").arg(p->tag()).arg(p->image().width()).arg(p->image().height());
            else
                out << QStringLiteral("[table]");
        }
        return out;
    }

    Document workspace = StandardStyles::RvAnlalyseDocument();
    DocEditor editor{&workspace};
};

}  // namespace

TEST(StockChartPicture, WhiteWithTheRedNoticeInItsMiddle)
{
    const QImage image = StockChartPicture();
    ASSERT_EQ(image.size(), kStockSize);
    EXPECT_EQ(image.depth(), 24);
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const bool isRed = qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
            red += isRed ? 1 : 0;
            if (isRed) {
                EXPECT_TRUE(std::abs(x - 87) < 60 && std::abs(y - 82) < 20) << x << "," << y;
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(173, 164), qRgb(255, 255, 255));
}

TEST_F(ChartFromTableTest, TheTaggedPictureReceivesTheChartAndKeepsItsPlaceTagAndDisplaySize)
{
    text(QStringLiteral("前"));
    picture(QStringLiteral("p1"));  // tags compare with letter case
    PictureItem *target = picture(QStringLiteral("P1"));
    target->setDisplaySize(QSize(300, 200));
    chart(table());
    EXPECT_EQ(workspace.item(2), target);
    EXPECT_EQ(target->displaySize(), QSize(300, 200));
    EXPECT_EQ(describe(), (QStringList{"前", "<p1 8x8>", "<P1 450x300>", "[table]"}));
}

TEST_F(ChartFromTableTest, WithoutAMatchingPictureTheChartGoesInAtTheCaretAndIsFoundNextTime)
{
    text(QStringLiteral("前"));
    const TableItem *t = table();
    chart(t, chartTag({"ImagTag=P9", "AType=2"}));
    EXPECT_EQ(describe(), (QStringList{"<P9 450x300>", "前", "[table]"}));
    chart(t, chartTag({"ImagTag=P9", "AType=7"}));
    EXPECT_EQ(describe(), (QStringList{"<P9 450x300>", "前", "[table]"}));
}

TEST_F(ChartFromTableTest, WithoutImagTagTheFirstUntaggedPictureReceivesTheChart)
{
    picture(QStringLiteral("Logo"));
    PictureItem *first = picture(QString());
    picture(QString());
    chart(table(), chartTag({"-ImagTag"}));
    EXPECT_EQ(first->image().size(), kChartSize);
    EXPECT_EQ(describe(), (QStringList{"<Logo 8x8>", "< 450x300>", "< 8x8>", "[table]"}));
}

TEST_F(ChartFromTableTest, PicturesInsideCellsAreNoTargets)
{
    text(QStringLiteral("前"));
    TableItem *t = table();
    auto inCell = std::make_unique<PictureItem>(QImage(4, 4, QImage::Format_RGB32));
    inCell->setTag(QStringLiteral("P1"));
    t->cell(1, 2)->items().push_back(std::move(inCell));
    editor.format();
    chart(t);
    EXPECT_EQ(describe(), (QStringList{"<P1 450x300>", "前", "[table]"}));
}

TEST_F(ChartFromTableTest, AChartThatCannotBeMadeShowsTheStockPicture)
{
    const QImage stock = StockChartPicture();
    const struct {
        QStringList changes;
        QString value;
        QSize size;
    } cases[] = {
        {{}, QStringLiteral("1,200.50"), kChartSize},
        {{"-GB"}, QStringLiteral("1"), kStockSize},
        {{"GB=abc"}, QStringLiteral("1"), kStockSize},
        {{"-A3D", "AType=2"}, QStringLiteral("1"), kStockSize},  // whatever the kind
        {{"RE=1.5", "AType=4"}, QStringLiteral("1"), kStockSize},
        {{}, QStringLiteral("N/A"), kStockSize},
        {{}, QStringLiteral("12%"), kStockSize},
        {{}, QString(), kStockSize},
        {{}, QStringLiteral("—"), kChartSize},  // the no-figure mark: a missing point
        {{"AType=4"}, QStringLiteral("—"), kChartSize},
        {{}, QStringLiteral("-"), kStockSize},
        {{"X=2"}, QStringLiteral("N/A"), kChartSize},  // no series: nothing is read
        {{"AType=7"}, QStringLiteral("N/A"), kChartSize},
    };
    PictureItem *target = picture(QStringLiteral("P1"));
    for (const auto &c : cases) {
        chart(table(c.value), chartTag(c.changes));
        EXPECT_EQ(target->image().size(), c.size) << c.changes.join(',').toStdString() << " "
                                                  << c.value.toStdString();
        if (c.size == kStockSize) {
            EXPECT_EQ(target->image(), stock);
        }
    }
    chart(nullptr);  // no table at all
    EXPECT_EQ(target->image(), stock);
}

TEST_F(ChartFromTableTest, TablesWithoutDataRows)
{
    PictureItem *target = picture(QStringLiteral("P1"));
    auto oneRow = std::make_unique<TableItem>(1, 3);
    const TableItem *t = oneRow.get();
    workspace.appendItem(std::move(oneRow));
    const struct {
        const char *kind;
        QSize size;
    } cases[] = {{"AType=1", kChartSize}, {"AType=0", kChartSize}, {"AType=3", kChartSize},
                 {"AType=2", kStockSize}, {"AType=4", kStockSize}};
    for (const auto &c : cases) {
        chart(t, chartTag({c.kind}));
        EXPECT_EQ(target->image().size(), c.size) << c.kind;
    }
}

TEST_F(ChartFromTableTest, APictureThatCannotBePlacedIsAnError)
{
    text(QStringLiteral("前"));
    const TableItem *t = table();
    editor.setReadOnly(true);
    EXPECT_THROW(chart(t), std::exception);
    EXPECT_EQ(workspace.itemCount(), 2);
    EXPECT_THROW(ChartFromTable(chartTag(), t, nullptr), std::exception);
    // Replacing the image of a found picture is no editing operation.
    PictureItem *target = picture(QStringLiteral("P1"));
    EXPECT_NO_THROW(chart(t));
    EXPECT_EQ(target->image().size(), kChartSize);
}
