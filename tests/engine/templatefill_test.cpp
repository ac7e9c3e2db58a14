// The template fill: tagged items, tables with their settings, charts that insert pictures,
// merged cells, stopping, failed attempts and re-entry, against the real document core.
#include "engine/templatefill.h"

#include "doc/doceditor.h"
#include "doc/pictureitem.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "engine/enginebusy.h"
#include "engine/fillprogress.h"
#include "enginefixture.h"

#include <QMap>

#include <stdexcept>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// Variables and rules answered from tables, counting calls and evaluations. A cached
// evaluation answers from the result cache as the engine's evaluations do.
struct ScriptedEvaluations {
    QMap<QString, QString> values;    // variable and rule results
    QMap<QString, QString> decimals;  // FFormat of variables
    QMap<QString, int> calls;
    QMap<QString, int> computed;
    QStringList throwing;  // ids whose evaluation raises
    bool cached = true;

    QString evaluate(EngineContext &ctx, const QString &id)
    {
        ++calls[id];
        if (cached) {
            const QString hit = LookupCachedResult(ctx.Cds, CacheKey(id));
            if (hit != QStringLiteral("null"))
                return hit;
        }
        if (throwing.contains(id))
            throw std::runtime_error("scripted failure");
        ++computed[id];
        const QString r = values.value(id, QStringLiteral("N/A"));
        AppendCachedResult(ctx.Cds, id, r);
        return r;
    }

    FillEvaluations hooks()
    {
        FillEvaluations e;
        e.variable = [this](EngineContext &ctx, const QString &id) { return evaluate(ctx, id); };
        e.rule = e.variable;
        e.decimals = [this](EngineContext &, const QString &id) -> std::optional<QString> {
            if (!decimals.contains(id))
                return std::nullopt;
            return decimals.value(id);
        };
        return e;
    }
};

struct RecordingProgress : FillProgress {
    std::function<void(int)> onAdvance;
    QString caption;
    int maximum = 0;
    int begins = 0;
    int ends = 0;
    QList<int> positions;

    void begin(const QString &c, int max) override
    {
        caption = c;
        maximum = max;
        ++begins;
    }
    void advance(int position) override
    {
        positions << position;
        if (onAdvance)
            onAdvance(position);
    }
    void end() override { ++ends; }
};

class TemplateFillTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.writeRuleDb(ParameterTable()));
        state.ListFx = {QStringLiteral("2009年")};
        state.ListCz = {QStringLiteral("2008年"), QStringLiteral("2007年")};
        state.CompanyName = QStringLiteral("示例公司");
        ConnectContext(ctx, folder, state);
        ctx.RvAnlalyse = &workspaceEditor;
        ctx.RVView = &viewEditor;
        ctx.RvOutView = &exportEditor;
        ctx.Progress = &progress;
        ctx.Evaluations = scripted.hooks();
        ctx.ChartFromTable = [this](EngineContext &c) {
            chartTags << c.CurItem->tag();
            if (onChart)
                onChart(c);
        };
    }

    TextItem *text(const QString &content, const QString &tag,
                   int style = StandardStyles::Field)
    {
        auto item = std::make_unique<TextItem>(content, style);
        item->setTag(tag);
        TextItem *raw = item.get();
        workspace.appendItem(std::move(item));
        return raw;
    }

    TableItem *table(int rows, int cols, const QString &tag)
    {
        auto item = std::make_unique<TableItem>(rows, cols);
        item->setTag(tag);
        TableItem *raw = item.get();
        workspace.appendItem(std::move(item));
        return raw;
    }

    static void tagCell(TableItem *t, int r, int c, const QString &content, const QString &tag)
    {
        TextItem *item = t->cell(r, c)->item(0)->asText();
        item->setText(content);
        item->setTag(tag);
    }

    static QString cellText(TableItem *t, int r, int c, int j = 0)
    {
        return t->cell(r, c)->item(j)->asText()->text();
    }

    static QStringList texts(const Document &doc)
    {
        QStringList out;
        for (const auto &item : doc.items())
            out << (item->isText() ? item->asText()->text()
                                   : QStringLiteral("<%1>").arg(item->tag()));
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
    RecordingProgress progress;
    ScriptedEvaluations scripted;
    QStringList chartTags;
    std::function<void(EngineContext &)> onChart;
};

}  // namespace

TEST(VariableDisplayText, NumbersGroupedWithTheDecimalPattern)
{
    struct Case {
        QString r;
        std::optional<QString> fformat;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"1234567.891", QString("2"), "1,234,567.89"},
        {"1234567.891", QString("0"), "1,234,568"},
        {"1234567.891", QString(""), "1,234,568"},
        {"1234567.891", QString("word"), "1,234,568"},
        {"-1234.5", QString("2"), "-1,234.50"},
        {"12.5", QString("3"), "12.500"},
        {" 12.5 ", QString("1"), "12.5"},
        {"1,200", QString("2"), "1,200"},
        {"良好", QString("2"), "良好"},
        {"", QString("2"), ""},
        {"N/A", QString("2"), "N/A"},
        {"12.5", std::nullopt, "12.5"},  // FFormat unreadable: the result unchanged
    };
    for (const Case &c : cases)
        EXPECT_EQ(VariableDisplayText(c.r, c.fformat), c.shown) << c.r.toStdString();
}

TEST_F(TemplateFillTest, TaggedItemsReceiveTheirTextsAndRepeatedIdsComeFromTheCache)
{
    StyleSheet &styles = workspace.styles();
    TextStyle marked = styles.textStyle(StandardStyles::Field);
    marked.name = QStringLiteral("Marked");
    const int markedNo = styles.addTextStyle(marked);
    const int untouchedNo = styles.addTextStyle(marked);

    text(QStringLiteral("公司："), QString(), StandardStyles::NormalText);
    text(QStringLiteral("[公司名称]"), QStringLiteral("Cs4"));
    text(QStringLiteral("[Var1]"), QStringLiteral("Var1"));
    text(QStringLiteral("[IF1]"), QStringLiteral("IF1"));
    text(QStringLiteral("[Var1 again]"), QStringLiteral("Var1"));
    text(QStringLiteral("VAR7 stays"), QStringLiteral("VAR7"), markedNo);
    text(QStringLiteral("[IFVar3]"), QStringLiteral("IFVar3"));
    text(QStringLiteral("[Var8]"), QStringLiteral("Var8"));
    text(QStringLiteral("[第1期]"), QStringLiteral("Cs1"));
    text(QStringLiteral("untagged"), QString(), untouchedNo);
    scripted.values = {{"Var1", "1234567.891"}, {"IF1", "偿债能力良好"}, {"IFVar3", "良好"},
                       {"IF3", "rule must not run"}};
    scripted.decimals = {{"Var1", "2"}, {"IFVar3", "2"}};

    const FillResult result = FillTemplate(ctx, QStringLiteral("偿债能力分析"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.attempts, 1);

    const QStringList filled = {"公司：", "示例公司", "1,234,567.89", "偿债能力良好",
                                "1,234,567.89", "VAR7 stays", "良好", "N/A", "2009年", "untagged"};
    EXPECT_EQ(texts(workspace), filled);
    EXPECT_EQ(texts(view), filled);
    EXPECT_EQ(texts(exportCopy), filled);
    EXPECT_EQ(scripted.computed.value("Var1"), 1);
    EXPECT_EQ(scripted.calls.value("IF3"), 0);
    EXPECT_EQ(scripted.calls.value("VAR7"), 0);

    // Tagged items lose their style's back colour, untagged ones keep it; the export copy is
    // made with every visited style switched to the default character set.
    EXPECT_FALSE(styles.textStyle(StandardStyles::Field).backColor.isValid());
    EXPECT_FALSE(styles.textStyle(markedNo).backColor.isValid());
    EXPECT_TRUE(styles.textStyle(untouchedNo).backColor.isValid());
    for (const auto &item : workspace.items()) {
        EXPECT_FALSE(styles.textStyle(item->textStyleNo()).unicode);
        EXPECT_EQ(styles.textStyle(item->textStyleNo()).charset, 1);
    }
    EXPECT_EQ(progress.caption, QStringLiteral("偿债能力分析"));
    EXPECT_EQ(progress.maximum, 9);
    EXPECT_EQ(progress.positions.size(), 10);
    EXPECT_EQ(progress.ends, 1);

    // The next fill starts with an empty cache, evaluates again and appends at the caret.
    ASSERT_TRUE(FillTemplate(ctx, QStringLiteral("偿债能力分析")).ok());
    EXPECT_EQ(scripted.computed.value("Var1"), 2);
    EXPECT_EQ(view.itemCount(), 2 * int(filled.size()));
}

TEST_F(TemplateFillTest, TablesWithVisibleZeroAreRemovedAndEveryOtherItemIsVisitedOnce)
{
    scripted.cached = false;  // count visits, not evaluations
    text(QStringLiteral("A"), QStringLiteral("VarA"));
    table(1, 1, QStringLiteral("Visible=0\nAType=1"));
    text(QStringLiteral("B"), QStringLiteral("VarB"));
    table(1, 1, QStringLiteral("visible=0"));
    text(QStringLiteral("C"), QStringLiteral("VarC"));
    table(1, 1, QStringLiteral("Visible= 0"));
    table(1, 1, QStringLiteral("Visible=00"));
    text(QStringLiteral("D"), QStringLiteral("VarD"));
    table(1, 1, QStringLiteral("Title=x\r\nVisible=0"));
    text(QStringLiteral("E"), QStringLiteral("VarE"));
    table(1, 1, QString());
    text(QStringLiteral("F"), QStringLiteral("VarF"));
    for (const char *id : {"VarA", "VarB", "VarC", "VarD", "VarE", "VarF"})
        scripted.values[id] = QString::fromLatin1(id).toLower();

    ASSERT_TRUE(FillTemplate(ctx, QStringLiteral("图表")).ok());

    EXPECT_EQ(texts(workspace),
              QStringList({"vara", "varb", "varc", "<Visible= 0>", "<Visible=00>", "vard",
                           "vare", "<>", "varf"}));
    EXPECT_EQ(ctx.DeletedTableCount, 3);
    EXPECT_EQ(chartTags, QStringList({"Visible=0\nAType=1", "visible=0", "Visible= 0",
                                      "Visible=00", "Title=x\r\nVisible=0"}));
    for (const char *id : {"VarA", "VarB", "VarC", "VarD", "VarE", "VarF"})
        EXPECT_EQ(scripted.calls.value(id), 1) << id;
    EXPECT_EQ(progress.positions.size(), 12);
    EXPECT_EQ(texts(view), texts(workspace));
    EXPECT_EQ(ctx.CurItem, nullptr);  // the last charted table was removed
    for (const auto &item : workspace.items())
        EXPECT_EQ(workspace.styles().textStyle(item->textStyleNo()).charset, 1);
}

TEST_F(TemplateFillTest, PicturesInsertedByTheChartStepKeepTheLoopInPlace)
{
    scripted.cached = false;
    text(QStringLiteral("A"), QStringLiteral("VarA"));
    table(1, 1, QStringLiteral("Visible=0\nImagTag=VarPic1"));
    text(QStringLiteral("B"), QStringLiteral("VarB"));
    table(1, 1, QStringLiteral("ImagTag=VarPic2"));
    text(QStringLiteral("C"), QStringLiteral("VarC"));
    scripted.values = {{"VarA", "a"}, {"VarB", "b"}, {"VarC", "c"}};
    // No picture carries the ImagTag: the chart goes in at the caret, the start of the document.
    onChart = [](EngineContext &c) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(c.RvAnlalyse->insertPicture(image));
        c.RvAnlalyse->setCaret(0, 0);
        ASSERT_TRUE(c.RvAnlalyse->setCaretItemTag(c.ItemProps.value(QStringLiteral("ImagTag"))));
    };

    ASSERT_TRUE(FillTemplate(ctx, QStringLiteral("图表")).ok());

    EXPECT_EQ(texts(workspace), QStringList({"<VarPic2>", "<VarPic1>", "a", "b",
                                             "<ImagTag=VarPic2>", "c"}));
    EXPECT_EQ(chartTags, QStringList({"Visible=0\nImagTag=VarPic1", "ImagTag=VarPic2"}));
    for (const char *id : {"VarA", "VarB", "VarC"})
        EXPECT_EQ(scripted.calls.value(id), 1) << id;
    EXPECT_EQ(scripted.calls.value("VarPic1"), 0);  // an inserted picture is not visited
    EXPECT_EQ(scripted.calls.value("VarPic2"), 0);
}

TEST_F(TemplateFillTest, TableCellsAreFilledAroundMergedCellsAndFailures)
{
    TableItem *t = table(3, 3, QString());
    ASSERT_TRUE(t->mergeCells(0, 0, 1, 2));
    tagCell(t, 0, 0, QStringLiteral("m"), QStringLiteral("VarM"));
    tagCell(t, 0, 2, QStringLiteral("c"), QStringLiteral("Cs4"));
    tagCell(t, 1, 0, QStringLiteral("w"), QStringLiteral("VarW"));
    tagCell(t, 1, 1, QStringLiteral("bad rule"), QStringLiteral("IFBad"));
    auto second = std::make_unique<TextItem>(QStringLiteral("n"), StandardStyles::Field);
    second->setTag(QStringLiteral("VarN"));
    t->cell(1, 1)->items().push_back(std::move(second));
    tagCell(t, 1, 2, QStringLiteral("bad variable"), QStringLiteral("VarBad"));
    auto after = std::make_unique<TextItem>(QStringLiteral("after"), StandardStyles::Field);
    after->setTag(QStringLiteral("VarN"));
    t->cell(1, 2)->items().push_back(std::move(after));
    tagCell(t, 2, 0, QStringLiteral("plain"), QString());
    tagCell(t, 2, 1, QStringLiteral("x"), QStringLiteral("VarX"));
    text(QStringLiteral("top"), QStringLiteral("VarTop"));
    scripted.values = {{"VarM", "1234.5"}, {"VarW", " 良好 "}, {"VarN", "7"},
                       {"VarTop", " 良好 "}};
    scripted.decimals = {{"VarM", "1"}, {"VarN", "0"}};
    scripted.throwing = {"IFBad", "VarBad"};

    ASSERT_TRUE(FillTemplate(ctx, QStringLiteral("表格")).ok());

    EXPECT_EQ(cellText(t, 0, 0), QStringLiteral("1,234.5"));
    EXPECT_EQ(t->cell(0, 1), nullptr);
    EXPECT_EQ(cellText(t, 0, 2), QStringLiteral("示例公司"));
    EXPECT_EQ(cellText(t, 1, 0), QStringLiteral("良好"));  // the second, cached answer
    EXPECT_EQ(cellText(t, 1, 1, 0), QStringLiteral("bad rule"));
    EXPECT_EQ(cellText(t, 1, 1, 1), QStringLiteral("7"));
    EXPECT_EQ(cellText(t, 1, 2, 0), QStringLiteral("bad variable"));
    EXPECT_EQ(cellText(t, 1, 2, 1), QStringLiteral("after"));  // the cell's work ended
    EXPECT_EQ(cellText(t, 2, 0), QStringLiteral("plain"));
    EXPECT_EQ(cellText(t, 2, 1), QStringLiteral("N/A"));
    EXPECT_EQ(cellText(t, 2, 2), QString());
    EXPECT_EQ(workspace.itemText(1), QStringLiteral(" 良好 "));  // a top item asks once
    EXPECT_EQ(scripted.calls.value("VarM"), 2);
    EXPECT_EQ(scripted.computed.value("VarM"), 1);
    EXPECT_EQ(chartTags, QStringList());
}

TEST_F(TemplateFillTest, StopInTheMiddleStillInsertsThePartlyFilledDocument)
{
    for (int i = 0; i < 5; ++i)
        text(QStringLiteral("t%1").arg(i), QStringLiteral("Var%1").arg(i));
    for (int i = 0; i < 5; ++i)
        scripted.values[QStringLiteral("Var%1").arg(i)] = QStringLiteral("v%1").arg(i);
    progress.onAdvance = [this](int position) {
        if (position == 2)
            ctx.StopRequested = true;  // the main window closes
    };

    const FillResult result = FillTemplate(ctx, QStringLiteral("停止"));
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.stopped);
    const QStringList partly = {"v0", "v1", "t2", "t3", "t4"};
    EXPECT_EQ(texts(view), partly);
    EXPECT_EQ(texts(exportCopy), partly);
    EXPECT_EQ(progress.ends, 1);
}

TEST_F(TemplateFillTest, FailedAttemptsAreBoundedAndReported)
{
    text(QStringLiteral("t"), QStringLiteral("Var1"));
    scripted.values = {{"Var1", "1"}};
    workspaceEditor.setReadOnly(true);  // every text replacement fails

    const FillResult result = FillTemplate(ctx, QStringLiteral("失败模块"));
    EXPECT_EQ(result.status, FillResult::Status::Failed);
    EXPECT_EQ(result.attempts, kFillAttempts);
    EXPECT_TRUE(result.error.contains(QStringLiteral("失败模块"))) << result.error.toStdString();
    EXPECT_EQ(view.itemCount(), 0);
    EXPECT_EQ(progress.begins, kFillAttempts);
    EXPECT_EQ(progress.ends, kFillAttempts);
    EXPECT_FALSE(ctx.fillRunning());
}

TEST_F(TemplateFillTest, AnAttemptEndedByAnErrorIsRepeatedOnTheWorkspaceAsItStands)
{
    text(QStringLiteral("t"), QStringLiteral("Var1"));
    table(1, 1, QStringLiteral("Visible=0"));
    text(QStringLiteral("u"), QStringLiteral("Var2"));
    scripted.values = {{"Var1", "1"}, {"Var2", "2"}};
    int charts = 0;
    onChart = [&charts](EngineContext &) {
        if (++charts == 1)
            throw std::runtime_error("picture placement failed");
    };

    const FillResult result = FillTemplate(ctx, QStringLiteral("重试"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.attempts, 2);
    EXPECT_EQ(texts(view), QStringList({"1", "2"}));
    EXPECT_EQ(texts(exportCopy), QStringList({"1", "2"}));
}

TEST_F(TemplateFillTest, ASecondFillOrReconnectWhileOneRunsIsRefused)
{
    text(QStringLiteral("t"), QStringLiteral("Var1"));
    text(QStringLiteral("u"), QStringLiteral("Var2"));
    scripted.values = {{"Var1", "1"}, {"Var2", "2"}};
    std::optional<FillResult> inner;
    bool busyAcquired = true;
    bool reconnected = true;
    progress.onAdvance = [&](int position) {
        if (position != 1)
            return;
        // What a module entry clicked while events are processed would start.
        inner = FillTemplate(ctx, QStringLiteral("第二个"));
        busyAcquired = EngineBusy(ctx).acquired();
        reconnected = ReconnectSystemDb(ctx);
    };

    ASSERT_TRUE(FillTemplate(ctx, QStringLiteral("第一个")).ok());
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->status, FillResult::Status::Refused);
    EXPECT_FALSE(busyAcquired);
    EXPECT_FALSE(reconnected);
    EXPECT_TRUE(ctx.AdoCon.isConnected());
    EXPECT_EQ(texts(view), QStringList({"1", "2"}));
    EXPECT_EQ(progress.caption, QStringLiteral("第一个"));

    EngineBusy command(ctx);
    EXPECT_TRUE(command.acquired());
    EXPECT_FALSE(EngineBusy(ctx).acquired());
}

TEST_F(TemplateFillTest, EmptyTemplateEvaluatesNothing)
{
    const FillResult result = FillTemplate(ctx, QStringLiteral("空"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(view.itemCount(), 0);
    EXPECT_TRUE(scripted.calls.isEmpty());
    EXPECT_TRUE(progress.positions.isEmpty());
}

TEST_F(TemplateFillTest, StandardEvaluationsFillFromTheRuleDatabase)
{
    ASSERT_TRUE(folder.writeRuleDb({
        QStringLiteral("create table TCon (ID integer primary key)"),
        QStringLiteral("insert into TCon (ID) values (1)"),
        QStringLiteral("create table TVariable (ID integer primary key, FVarID text, FConID text,"
                       " FTbName text, FType integer, FVarFormual text, FVarFormualDesplay text,"
                       " FTypeStr text, FpmStr text, FValueType integer, FFormat text,"
                       " FHsl real, Fpm integer, FValueField text)"),
        QStringLiteral("insert into TVariable (FVarID, FConID, FType, FVarFormual, FFormat, FHsl,"
                       " Fpm, FValueField) values ('Var1', '1', 2, '1234.5', '2', 1, 0, '')"),
        QStringLiteral("create table FIfEx (ID integer primary key, FIfId text, FFullId text,"
                       " FIfParentId text, FSx integer, FIfName text, FIfFormula text,"
                       " FIfFormulaDisplay text, FTypStr text, FpmStr text, FIfResult text,"
                       " FIfResultTyp text, FIfResultDisplay text, FIfColor text)"),
        QStringLiteral("insert into FIfEx (FIfId, FFullId, FIfParentId, FSx, FIfFormula,"
                       " FIfFormulaDisplay, FTypStr, FpmStr, FIfResult, FIfResultTyp) values"
                       " ('IF1', '1', '0', 1, '1>0', '1>0', '5', '0', '偿债能力良好', '0')"),
    }));
    ASSERT_TRUE(ReconnectSystemDb(ctx));
    ctx.Evaluations = FillEvaluations::standard();
    text(QStringLiteral("[公司名称]"), QStringLiteral("Cs4"));
    text(QStringLiteral("[第2期]"), QStringLiteral("Cs2"));
    text(QStringLiteral("[Var1]"), QStringLiteral("Var1"));
    text(QStringLiteral("[IF1]"), QStringLiteral("IF1"));
    text(QStringLiteral("[Var9]"), QStringLiteral("Var9"));

    ASSERT_TRUE(FillTemplate(ctx, QStringLiteral("模块")).ok());
    EXPECT_EQ(texts(view), QStringList({"示例公司", "2008年", "1,234.50", "偿债能力良好", "N/A"}));
}
