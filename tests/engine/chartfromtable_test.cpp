// The chart step on the template workspace: the picture found by its tag or inserted at the
// caret, the stock picture for charts that cannot be made, and the template fill's removal of
// charted tables, with the engine's own chart step as the context's default.
#include "engine/chartfromtable.h"

#include "doc/doceditor.h"
#include "doc/pictureitem.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "engine/chartstockpicture.h"
#include "engine/templatefill.h"
#include "enginefixture.h"

using namespace corvanta;
using namespace corvanta::test;

namespace {

// The tests tell a chart the step drew from the stock picture by image size alone. Neither size
// equals the 8x8 image that picture() gives, so a picture the step never touched also shows as
// "8x8".
const QSize kChartSize(450, 300);
const QSize kStockSize(174, 165);

// The settings of the examples with the given changes: "Name=value" replaces that line,
// "-Name" drops it.
QString chartTag(const QStringList &changes = {})
{
    // The baseline holds each name once. A change therefore hits at most one line, and a name not
    // in the list is appended.
    QStringList lines = {"Visible=0", "A3D=0", "GB=0",          "GE=0",        "RB=0",
                         "RE=0",      "X=0",   "AType=1", "Title=Sales", "ImagTag=P1"};
    for (const QString &change : changes) {
        // The name is the text before any "="; the remove() strips the dash of a drop. For
        // example, "-ImagTag" gives "ImagTag" and "ImagTag=P2" also gives "ImagTag".
        const QString name = change.section(QLatin1Char('='), 0, 0).remove(QLatin1Char('-'));
        // lines.size() stands for "no line of that name". When the loop finds no match, the else
        // branch below appends the change instead of replacing a line.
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
    // The joined text becomes the table's tag, and chart() hands that tag to the step as its item
    // properties.
    return lines.join(QStringLiteral("\r\n"));
}

// Items the tests add go into the workspace only. The view and export documents change only
// through the fill, which is why the fill test compares all three.
class ChartFromTableTest : public testing::Test
{
protected:
    // The rule database must hold TCs before ConnectContext, which reconnects to it and asserts
    // success. The period values could be set afterwards too, because the context reads state
    // through lambdas that capture it by reference.
    void SetUp() override
    {
        ASSERT_TRUE(folder.writeRuleDb(ParameterTable()));
        // Through the TCs rows, Cs1 takes the first of ListFx, Cs2 the first of ListCz and Cs4 the
        // company name. That is why filled texts in the expectations read these values.
        state.ListFx = {QStringLiteral("2009年")};
        state.ListCz = {QStringLiteral("2008年")};
        state.CompanyName = QStringLiteral("示例公司");
        ConnectContext(ctx, folder, state);
        // The editors are declared after the documents, so each document exists before the editor
        // that points at it is built.
        ctx.RvAnlalyse = &workspaceEditor;
        ctx.RVView = &viewEditor;
        ctx.RvOutView = &exportEditor;
    }

    // The workspace takes ownership. The returned pointer stays usable only while the item remains
    // in the document.
    TextItem *text(const QString &content, const QString &tag = QString())
    {
        auto item = std::make_unique<TextItem>(content, StandardStyles::NormalText);
        item->setTag(tag);
        TextItem *raw = item.get();
        workspace.appendItem(std::move(item));
        return raw;
    }

    PictureItem *picture(const QString &tag)
    {
        // A fixed 8x8 green image, so an untouched picture reads "<tag 8x8>" in describe() and
        // differs from both kChartSize and kStockSize.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        auto item = std::make_unique<PictureItem>(image);
        item->setTag(tag);
        PictureItem *raw = item.get();
        workspace.appendItem(std::move(item));
        return raw;
    }

    // The example table: row 0 a blank and two periods (filled from Cs1, Cs2), row 1 Income.
    TableItem *table(const QString &tag, const QString &value = QStringLiteral("1,200.50"))
    {
        // The table has two rows and three columns. Row 1 holds the label in column 0 and the two
        // values in columns 1 and 2. value replaces only the first value, which lets tests feed
        // unreadable numbers.
        auto item = std::make_unique<TableItem>(2, 3);
        item->setTag(tag);
        setCell(*item, 0, 1, QStringLiteral("本期"), QStringLiteral("Cs1"));
        setCell(*item, 0, 2, QStringLiteral("上期"), QStringLiteral("Cs2"));
        setCell(*item, 1, 0, QStringLiteral("Income"));
        setCell(*item, 1, 1, value);
        setCell(*item, 1, 2, QStringLiteral("980"));
        TableItem *raw = item.get();
        workspace.appendItem(std::move(item));
        return raw;
    }

    static void setCell(TableItem &t, int r, int c, const QString &content,
                        const QString &tag = QString())
    {
        // This relies on each cell of a new TableItem starting with a text item as its first item.
        TextItem *item = t.cell(r, c)->item(0)->asText();
        item->setText(content);
        item->setTag(tag);
    }

    // Runs the chart step for table as the fill does.
    void chart(TableItem *t)
    {
        // This sets the same two context fields the fill sets before calling the step. Tests that
        // use chart() therefore skip the fill, and with it the removal of charted tables, so their
        // tables stay as "[table]".
        ctx.ItemProps.setText(t->tag());
        ctx.CurItem = t;
        ChartFromTable(ctx);
    }

    // Items as texts, pictures as "<tag WxH>", tables as "[table]".
    static QStringList describe(const Document &doc)
    {
        QStringList out;
        // Only top-level items are listed, not cell contents. An untagged picture shows as "<
        // WxH>" with a blank after "<".
        for (const auto &item : doc.items()) {
            if (const TextItem *t = item->asText())
                out << t->text();
            else if (const PictureItem *p = item->asPicture())
                out << QStringLiteral("<%1 %2x%3>").arg(p->tag()).arg(p->image().width()).arg(p->image().height());
            else
                out << QStringLiteral("[table]");
        }
        return out;
    }

    ProgramFolder folder;
    PeriodState state;
    EngineContext ctx;
    Document workspace = StandardStyles::RvAnlalyseDocument();
    Document view = StandardStyles::RVViewDocument();
    Document exportCopy = StandardStyles::RvOutViewDocument();
    DocEditor workspaceEditor{&workspace};
    DocEditor viewEditor{&view};
    DocEditor exportEditor{&exportCopy};
};

}  // namespace

// The red check is strict so that blended edge pixels are not counted. Every clearly red pixel
// must lie within 60 columns of x=87 and 20 rows of y=82, about the centre of 174x165. There must
// be more than 100 of them, and both far corners must be pure white.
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

TEST_F(ChartFromTableTest, TheFillChartsATableIntoItsTaggedPictureAndRemovesTheTable)
{
    text(QStringLiteral("前"));
    picture(QStringLiteral("P1"));
    table(chartTag());
    text(QStringLiteral("[公司]"), QStringLiteral("Cs4"));

    // The fill charts the table into P1 and removes it because Visible=0. It replaces the
    // Cs4-tagged text with the company name and leaves the untagged text as it is. The same three
    // items then appear in all three documents.
    const FillResult result = FillTemplate(ctx, QStringLiteral("图表"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const QStringList expected = {"前", "<P1 450x300>", "示例公司"};
    EXPECT_EQ(describe(workspace), expected);
    EXPECT_EQ(describe(view), expected);
    EXPECT_EQ(describe(exportCopy), expected);
}

// The second table has no Visible line at all and still stays. So only Visible=0 removes a table,
// and both tables get their charts either way.
TEST_F(ChartFromTableTest, VisibleDecidesOnlyWhetherTheTableStays)
{
    text(QStringLiteral("前"));
    picture(QStringLiteral("P1"));
    table(chartTag({"Visible=1"}));
    picture(QStringLiteral("P2"));
    table(chartTag({"-Visible", "ImagTag=P2"}));
    text(QStringLiteral("[公司]"), QStringLiteral("Cs4"));

    ASSERT_TRUE(FillTemplate(ctx, QStringLiteral("图表")).ok());
    EXPECT_EQ(describe(workspace), (QStringList{"前", "<P1 450x300>", "[table]",
                                                "<P2 450x300>", "[table]", "示例公司"}));
}

// The first table's "N/A" value yields the stock picture. No picture is tagged exactly "P9", so
// that picture is inserted at the document start with tag P9. The second table then finds it and
// replaces its image with the chart, leaving one P9 picture ahead of the filled Cs1 text.
TEST_F(ChartFromTableTest, WithoutAMatchingPictureTheChartIsInsertedAtTheStartAndFoundNextTime)
{
    text(QStringLiteral("[期]"), QStringLiteral("Cs1"));
    picture(QStringLiteral("p9"));  // tags compare with letter case
    table(chartTag({"ImagTag=P9"}), QStringLiteral("N/A"));
    table(chartTag({"ImagTag=P9"}));
    text(QStringLiteral("[公司]"), QStringLiteral("Cs4"));

    ASSERT_TRUE(FillTemplate(ctx, QStringLiteral("图表")).ok());
    // The first table's stock picture went in at the start; the second chart replaced it there.
    EXPECT_EQ(describe(workspace), (QStringList{"<P9 450x300>", "2009年", "<p9 8x8>", "示例公司"}));
}

// With no ImagTag line, pictures with a tag are passed over and the earliest untagged one is used.
// The second untagged picture keeps its 8x8 image. chart() bypasses the fill, so the table stays.
TEST_F(ChartFromTableTest, WithoutImagTagTheFirstUntaggedPictureReceivesTheChart)
{
    picture(QStringLiteral("Logo"));
    PictureItem *first = picture(QString());
    PictureItem *second = picture(QString());
    TableItem *t = table(chartTag({"-ImagTag"}));
    chart(t);
    EXPECT_EQ(first->image().size(), kChartSize);
    EXPECT_EQ(second->image().size(), QSize(8, 8));
    EXPECT_EQ(describe(workspace), (QStringList{"<Logo 8x8>", "< 450x300>", "< 8x8>", "[table]"}));
}

// Only the image is swapped. The item stays at index 1, keeps tag P1 and keeps its 300x200 display
// size even though the new image is 450x300.
TEST_F(ChartFromTableTest, APictureKeepsItsPlaceTagAndDisplaySize)
{
    text(QStringLiteral("前"));
    PictureItem *target = picture(QStringLiteral("P1"));
    target->setDisplaySize(QSize(300, 200));
    TableItem *t = table(chartTag());
    chart(t);
    EXPECT_EQ(workspace.item(1), target);
    EXPECT_EQ(target->tag(), QStringLiteral("P1"));
    EXPECT_EQ(target->displaySize(), QSize(300, 200));
    EXPECT_EQ(target->image().size(), kChartSize);
}

// The cell's picture carries the right tag but is skipped. The chart is inserted as a new
// top-level picture at the start, so the cell's picture still exists under the table.
TEST_F(ChartFromTableTest, PicturesInsideCellsAreNoTargets)
{
    text(QStringLiteral("前"));
    TableItem *t = table(chartTag());
    QImage image(4, 4, QImage::Format_RGB32);
    auto inCell = std::make_unique<PictureItem>(image);
    inCell->setTag(QStringLiteral("P1"));
    t->cell(1, 2)->items().push_back(std::move(inCell));
    workspaceEditor.format();
    chart(t);
    EXPECT_EQ(describe(workspace), (QStringList{"<P1 450x300>", "前", "[table]"}));
}

// One target picture serves every case, and each chart() overwrites its image, so each check sees
// only the current case. A value must read as a plain number, optionally with thousands
// separators. "N/A", "12%" and an empty cell give the stock picture, as does a GB setting that is
// missing or not a number. The last two cases reach a chart despite "N/A".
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
        {{"X=2"}, QStringLiteral("N/A"), kChartSize},  // no series: nothing is read
        {{"AType=7"}, QStringLiteral("N/A"), kChartSize},
    };
    // The target is created before the tables, so each new table finds this same picture by its
    // tag.
    PictureItem *target = picture(QStringLiteral("P1"));
    for (const auto &c : cases) {
        TableItem *t = table(chartTag(c.changes), c.value);
        chart(t);
        EXPECT_EQ(target->image().size(), c.size) << c.changes.join(',').toStdString()
                                                  << " " << c.value.toStdString();
        // A stock result must be the exact stock image, not just one of the same size.
        if (c.size == kStockSize) {
            EXPECT_EQ(target->image(), stock);
        }
    }
}

// Each case retags the same header-only table, whose cells are empty. Kinds 1, 0 and 3 still draw
// a chart, while kinds 2 and 4 give the stock picture.
TEST_F(ChartFromTableTest, TablesWithoutDataRows)
{
    PictureItem *target = picture(QStringLiteral("P1"));
    auto oneRow = std::make_unique<TableItem>(1, 3);
    TableItem *t = oneRow.get();
    workspace.appendItem(std::move(oneRow));
    const struct {
        const char *kind;
        QSize size;
    } cases[] = {{"AType=1", kChartSize}, {"AType=0", kChartSize}, {"AType=3", kChartSize},
                 {"AType=2", kStockSize}, {"AType=4", kStockSize}};
    for (const auto &c : cases) {
        t->setTag(chartTag({c.kind}));
        chart(t);
        EXPECT_EQ(target->image().size(), c.size) << c.kind;
    }
}

// With no P1 picture, the step must insert one. A read-only editor makes that insert throw, and
// the workspace keeps only its text and table.
TEST_F(ChartFromTableTest, APictureThatCannotBePlacedIsAnError)
{
    text(QStringLiteral("前"));
    TableItem *t = table(chartTag());
    workspaceEditor.setReadOnly(true);
    EXPECT_THROW(chart(t), std::exception);
    EXPECT_EQ(workspace.itemCount(), 2);
    // Replacing the image of a found picture is no editing operation.
    PictureItem *target = picture(QStringLiteral("P1"));
    // Now P1 exists, so the step only replaces its image and the read-only flag does not get in
    // the way.
    EXPECT_NO_THROW(chart(t));
    EXPECT_EQ(target->image().size(), kChartSize);
}

// A default-built context already holds the engine's chart step. Here the table is not in the
// workspace, its cells are empty and the only setting is ImagTag=Q. With no picture to find, the
// step inserts a single stock picture tagged Q into the otherwise empty workspace.
TEST(ChartFromTableDefault, TheContextCallsTheEnginesChartStep)
{
    EngineContext ctx;
    ASSERT_TRUE(ctx.ChartFromTable);
    Document workspace = StandardStyles::RvAnlalyseDocument();
    DocEditor editor(&workspace);
    ctx.RvAnlalyse = &editor;
    TableItem table(2, 2);
    ctx.CurItem = &table;
    ctx.ItemProps.setText(QStringLiteral("ImagTag=Q"));
    ctx.ChartFromTable(ctx);
    ASSERT_EQ(workspace.itemCount(), 1);
    EXPECT_EQ(workspace.item(0)->tag(), QStringLiteral("Q"));
    EXPECT_EQ(workspace.item(0)->asPicture()->image(), StockChartPicture());
}
