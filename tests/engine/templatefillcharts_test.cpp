// The template fill with its chart step: charted tables become pictures and are removed when
// their settings say so, a chart without its picture goes in at the start, and the context's
// default chart step is the chart library's.
#include "chart/chartstockpicture.h"
#include "doc/doceditor.h"
#include "doc/pictureitem.h"
#include "doc/standardstyles.h"
#include "doc/tablecell.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "engine/templatefill.h"
#include "enginefixture.h"

using namespace corvanta;
using namespace corvanta::test;

namespace {

// The settings of the examples with the given changes: "Name=value" replaces that line,
// "-Name" drops it.
QString chartTag(const QStringList &changes = {})
{
    QStringList lines = {"Visible=0", "A3D=0", "GB=0",          "GE=0",        "RB=0",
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
    return lines.join(QStringLiteral("\r\n"));
}

class TemplateFillChartsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.writeRuleDb(ParameterTable()));
        state.ListFx = {QStringLiteral("2009年")};
        state.ListCz = {QStringLiteral("2008年")};
        state.CompanyName = QStringLiteral("示例公司");
        ConnectContext(ctx, folder, state);
        ctx.RvAnlalyse = &workspaceEditor;
        ctx.RVView = &viewEditor;
        ctx.RvOutView = &exportEditor;
    }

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
        TextItem *item = t.cell(r, c)->item(0)->asText();
        item->setText(content);
        item->setTag(tag);
    }

    // Items as texts, pictures as "<tag WxH>", tables as "[table]".
    static QStringList describe(const Document &doc)
    {
        QStringList out;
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

TEST_F(TemplateFillChartsTest, TheFillChartsATableIntoItsTaggedPictureAndRemovesTheTable)
{
    text(QStringLiteral("前"));
    picture(QStringLiteral("P1"));
    table(chartTag());
    text(QStringLiteral("[公司]"), QStringLiteral("Cs4"));

    const FillResult result = FillTemplate(ctx, QStringLiteral("图表"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const QStringList expected = {"前", "<P1 450x300>", "示例公司"};
    EXPECT_EQ(describe(workspace), expected);
    EXPECT_EQ(describe(view), expected);
    EXPECT_EQ(describe(exportCopy), expected);
}

TEST_F(TemplateFillChartsTest, VisibleDecidesOnlyWhetherTheTableStays)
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

TEST_F(TemplateFillChartsTest, WithoutAMatchingPictureTheChartIsInsertedAtTheStartAndFoundNextTime)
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

TEST(TemplateFillChartsDefault, TheContextCallsTheChartLibrarysChartStep)
{
    EngineContext ctx;
    ASSERT_TRUE(ctx.ChartFromTable);
    Document workspace = StandardStyles::RvAnlalyseDocument();
    DocEditor editor(&workspace);
    ctx.RvAnlalyse = &editor;
    TableItem table(2, 2);
    table.cell(1, 1)->item(0)->asText()->setText(QStringLiteral("1"));
    ctx.CurItem = &table;
    ctx.ItemProps.setText(chartTag({"ImagTag=Q"}));
    ctx.ChartFromTable(ctx);
    ASSERT_EQ(workspace.itemCount(), 1);
    EXPECT_EQ(workspace.item(0)->tag(), QStringLiteral("Q"));
    EXPECT_EQ(workspace.item(0)->asPicture()->image().size(), QSize(450, 300));
    // A table it cannot chart gives the stock picture.
    table.cell(1, 1)->item(0)->asText()->setText(QStringLiteral("N/A"));
    ctx.ChartFromTable(ctx);
    EXPECT_EQ(workspace.item(0)->asPicture()->image(), StockChartPicture());
}
