// The full diagnosis over small module trees with real module files and a stand-in fill: the
// numbering, the headings with their tags in both views, JumpList, the modules in tree order,
// failing modules, the stop flag, the finishing steps and the busy guard.
#include "doc/docformat.h"
#include "doc/reportview.h"
#include "doc/standardstyles.h"
#include "doc/textitem.h"
#include "engine/enginebusy.h"
#include "engine/enginecontext.h"
#include "report/fulldiagnosis.h"
#include "report/fulldiagnosisheadings.h"
#include "shell/errorreport.h"
#include "shell/modulefile.h"
#include "shell/moduleopener.h"
#include "shell/moduletree.h"
#include "shell/tfrmmain.h"
#include "shell/tfrmreg.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <climits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "../sheet/qstringprint.h"
#include "tests/support/ruledatabasebytes.h"

using namespace corvanta;

// The cases pin the exact forms used in heading numbers. Every digit is written with its unit,
// zeros included (20 gives 二十零, 100 gives 一百零十零), while positive 10 to 19 drop the leading one (11
// gives 十一).
TEST(ChineseNumeral, WritesEveryDigitWithItsUnit)
{
    const struct {
        qint32 n;
        const char *text;
    } cases[] = {
        {1, "一"}, {9, "九"}, {10, "十"}, {11, "十一"}, {19, "十九"}, {20, "二十零"}, {21, "二十一"},
        {100, "一百零十零"}, {101, "一百零十一"}, {110, "一百一十零"}, {0, "零"}, {-3, "负三"},
        {-10, "负一十零"}, {-15, "负十五"}, {12345, "一万二千三百四十五"},
        {INT_MAX, "二十一亿四千七百四十八万三千六百四十七"},
        {INT_MIN, "负二十一亿四千七百四十八万三千六百四十八"},
    };
    // INT_MIN has no positive counterpart in qint32, so its case checks that the negative path
    // still writes the full magnitude.
    for (const auto &c : cases)
        EXPECT_EQ(ChineseNumeral(c.n), QString::fromUtf8(c.text)) << c.n;
}

// Kind "1" is a chapter, "2" a section and "3" a subsection, and the text style equals the level.
// Kind "4" (a module) and unknown or empty kinds give no heading. Sections are indented two spaces
// and subsections four.
TEST(FullDiagnosisHeadings, NumbersChaptersSectionsAndSubsections)
{
    const struct {
        const char *kind;
        const char *caption;
        const char *text;  // nullptr: no heading
        int style;
    } walk[] = {
        {"1", "甲", "一、甲", 1},
        {"2", "乙", "  1、乙", 2},
        {"3", "丙", "    1）、丙", 3},
        {"3", "丁", "    2）、丁", 3},
        {"4", "模块.tqm", nullptr, 0},
        {"2", "戊", "  2、戊", 2},
        {"1", "己", "二、己", 1},
        {"3", "庚", "    1）、庚", 3},  // a chapter leaves the subsection count running
        {"3", "辛", "    2）、辛", 3},
        {"", "空", nullptr, 0},
        {"5", "五", nullptr, 0},
        {"2", "壬", "  1、壬", 2},
        {"3", "癸", "    1）、癸", 3},
    };
    // All counters live in this one object, so each result depends on every earlier call. 戊 is
    // section 2 because 乙 came first, and chapter 己 restarts sections, so 壬 is section 1.
    FullDiagnosisHeadings headings;
    for (const auto &step : walk) {
        const auto h = headings.next(QString::fromUtf8(step.kind), QString::fromUtf8(step.caption));
        if (!step.text) {
            EXPECT_FALSE(h) << step.caption;
            continue;
        }
        ASSERT_TRUE(h) << step.caption;
        EXPECT_EQ(h->text, QString::fromUtf8(step.text));
        EXPECT_EQ(h->textStyle, step.style) << step.caption;
    }
}

TEST(FullDiagnosisHeadings, ChapterNumbersPastTen)
{
    FullDiagnosisHeadings headings;
    QStringList texts;
    for (int i = 0; i < 21; ++i)
        texts << headings.next(QStringLiteral("1"), QStringLiteral("章"))->text;
    EXPECT_EQ(texts.at(9), QStringLiteral("十、章"));
    EXPECT_EQ(texts.at(10), QStringLiteral("十一、章"));
    // The twentieth chapter takes ChineseNumeral's form with an explicit zero.
    EXPECT_EQ(texts.at(19), QStringLiteral("二十零、章"));
    EXPECT_EQ(texts.at(20), QStringLiteral("二十一、章"));
}

namespace {

QByteArray ruleDatabaseBytes(const QString &folder)
{
    // The rule database each module file carries, with one TCs table. The same bytes go into all
    // six modules.
    return RuleDatabaseBytes(folder, {QStringLiteral("CREATE TABLE TCs (ID INTEGER PRIMARY KEY, FCsID TEXT, FCsName TEXT)")});
}

QByteArray templateBytes(const QString &text)
{
    // A template is a saved document in the analysis view's styles holding one text item, whose
    // text identifies the module.
    Document doc = StandardStyles::RvAnlalyseDocument();
    doc.appendItem(std::make_unique<TextItem>(text));
    return DocFormat::save(doc);
}

ModuleTreeNode node(const char *caption, const char *kind, const char *id)
{
    ModuleTreeNode n;
    n.caption = QString::fromUtf8(caption);
    n.kindCode = QLatin1String(kind);
    n.nodeId = QLatin1String(id);
    return n;
}

// The text items of a document that hold text, one a line: "tag|text style|text".
QStringList listing(const Document &doc)
{
    QStringList lines;
    for (int i = 0; i < doc.itemCount(); ++i) {
        const DocItem *item = doc.item(i);
        // Non-text items and text items without text are left out, so listings hold only headings
        // and module output.
        if (item->isText() && !doc.itemText(i).isEmpty())
            lines << QStringLiteral("%1|%2|%3").arg(item->tag()).arg(item->textStyleNo()).arg(doc.itemText(i));
    }
    return lines;
}

class FullDiagnosisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash is needed because module paths are built by appending "Modules/"
        // directly.
        engine.AppPath = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Formats")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Modules")));
        database = ruleDatabaseBytes(dir.path());
        // Only these six module files exist; nodes naming other modules find no file.
        for (const char *name : {"序", "总览", "结构", "资产", "负债", "比率"})
            writeModule(QString::fromUtf8(name));
        // The engine's editors are the fixture's views, so the fill reads the template that was
        // loaded into RvAnlalyse.
        engine.RvAnlalyse = &RvAnlalyse.editor();
        engine.RVView = &RVView.editor();
        engine.RvOutView = &RvOutView.editor();
    }

    void writeModule(const QString &name)
    {
        QFile file(engine.AppPath + QStringLiteral("Modules/") + name + QStringLiteral(".tqm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each template's text is "模板" plus the module name, so each line of kBody shows which
        // module file was opened.
        file.write(ModuleFile::compose(database, templateBytes(QStringLiteral("模板") + name)));
    }

    // Modules before any chapter and under a chapter, a section and a subsection; a node of an
    // unknown kind; subsections right after a chapter.
    void buildTree()
    {
        for (const ModuleTreeNode &n :
             {node("序.tqm", "4", "5"), node("财务状况", "1", "1"), node("总览.tqm", "4", "100"),
              node("资产负债", "2", "11"), node("结构.tqm", "4", "110"), node("资产结构", "3", "111"),
              node("资产.tqm", "4", "1111"), node("附注", "9", "7"), node("负债结构", "3", "112"),
              node("负债.tqm", "4", "1121"), node("偿债能力", "1", "2"), node("流动性", "3", "211"),
              node("短期偿债", "2", "21"), node("比率", "3", "212"), node("比率.tqm", "4", "2121")})
            tree.append(n);
    }

    // Stands in for FillTemplate: writes caption + ":" + the loaded template's text into both
    // views at their carets, as the fill inserts its report there.
    FillResult fill(EngineContext &ctx, const QString &caption)
    {
        // Records each call's caption, so retries appear once per attempt.
        fills << caption;
        // Stays true only if RVView was disabled during every fill.
        disabledDuringFill = disabledDuringFill && !RVView.isEnabled();
        if (onFill)
            return onFill(ctx, caption);
        // Item 0 of the analysis view is the loaded template's single text item.
        const QString text = caption + QLatin1Char(':') + ctx.RvAnlalyse->document().itemText(0);
        for (ReportView *view : {&RVView, &RvOutView}) {
            // Body text style, so these lines list with style 0 and no tag.
            view->editor().setCurrentTextStyle(StandardStyles::NormalText);
            view->editor().insertText(text);
        }
        return FillResult{};
    }

    FullDiagnosis diagnosis()
    {
        ReportFinishing finishing;
        // Each finishing step only records its name, so tests can check which steps ran and in
        // what order.
        finishing.PrepareReportPreview = [this] { steps << QStringLiteral("preview"); };
        finishing.PrepareReportPrint = [this] { steps << QStringLiteral("print"); };
        finishing.PrepareCoverPrint = [this] { steps << QStringLiteral("cover"); };
        finishing.BuildContents = [this] {
            steps << QStringLiteral("contents");
            // Throws from the last finishing step, giving the run an error outside any module.
            if (contentsError)
                throw std::runtime_error("分页失败");
        };
        // A fresh FullDiagnosis per call, built from the fixture's members. JumpList and
        // PageOffset are checked afterwards to see what the run wrote into them.
        return FullDiagnosis({engine, tree, opener, RVView, RvOutView, JumpList, PageOffset,
                              [this](EngineContext &ctx, const QString &caption) { return fill(ctx, caption); },
                              finishing});
    }

    QTemporaryDir dir;
    EngineContext engine;
    ModuleTree tree;
    QByteArray database;
    ReportView RVView{StandardStyles::RVViewDocument()};
    ReportView RvOutView{StandardStyles::RvOutViewDocument()};
    ReportView RvAnlalyse{StandardStyles::RvAnlalyseDocument()};
    // Declared after engine, tree and the three views it is built from, because members initialise
    // in declaration order.
    ModuleOpener opener{engine, tree, &RVView, &RvOutView, &RvAnlalyse, {}};
    QStringList JumpList;
    int PageOffset = 0;
    QStringList fills;
    QStringList steps;
    bool disabledDuringFill = true;
    bool contentsError = false;
    // When set, it replaces the default fill body, while the recording at the top of fill still
    // runs.
    std::function<FillResult(EngineContext &, const QString &)> onFill;
};

// Lines read "tag|text style|text". Headings carry the node id as tag and their level as style;
// module output has no tag and style 0. The kind-9 node leaves no line. 流动性 sits under a chapter
// with no section yet, so its count runs on from 负债结构 to 3, and section 短期偿债 restarts it.
const QStringList kBody = {
    QStringLiteral("|0|序.tqm:模板序"),
    QStringLiteral("1|1|一、财务状况"),
    QStringLiteral("|0|总览.tqm:模板总览"),
    QStringLiteral("11|2|  1、资产负债"),
    QStringLiteral("|0|结构.tqm:模板结构"),
    QStringLiteral("111|3|    1）、资产结构"),
    QStringLiteral("|0|资产.tqm:模板资产"),
    QStringLiteral("112|3|    2）、负债结构"),
    QStringLiteral("|0|负债.tqm:模板负债"),
    QStringLiteral("2|1|二、偿债能力"),
    QStringLiteral("211|3|    3）、流动性"),
    QStringLiteral("21|2|  1、短期偿债"),
    QStringLiteral("212|3|    1）、比率"),
    QStringLiteral("|0|比率.tqm:模板比率"),
};

// One "heading=node id" entry per heading, in tree order; modules and the unknown kind add none.
const QStringList kJumpList = {
    QStringLiteral("一、财务状况=1"),     QStringLiteral("  1、资产负债=11"),   QStringLiteral("    1）、资产结构=111"),
    QStringLiteral("    2）、负债结构=112"), QStringLiteral("二、偿债能力=2"),     QStringLiteral("    3）、流动性=211"),
    QStringLiteral("  1、短期偿债=21"),   QStringLiteral("    1）、比率=212"),
};

}  // namespace

TEST_F(FullDiagnosisTest, WritesHeadingsAndModulesInTreeOrderIntoBothViews)
{
    buildTree();
    // The earlier content in both views, and the old JumpList entry, must be gone after the run.
    RVView.editor().insertText(QStringLiteral("上一次打开的模块"));
    RvOutView.editor().insertText(QStringLiteral("上一次打开的模块"));
    JumpList << QStringLiteral("旧=9");
    QString error;
    ASSERT_TRUE(diagnosis().BuildFullReport(&error)) << error.toStdString();

    EXPECT_EQ(listing(RVView.document()), kBody);
    EXPECT_EQ(listing(RvOutView.document()), kBody);
    EXPECT_EQ(JumpList, kJumpList);
    EXPECT_EQ(fills, QStringList({"序.tqm", "总览.tqm", "结构.tqm", "资产.tqm", "负债.tqm", "比率.tqm"}));
    EXPECT_EQ(steps, QStringList({"preview", "print", "cover", "contents"}));
    EXPECT_EQ(PageOffset, 1);
    EXPECT_TRUE(disabledDuringFill);
    EXPECT_TRUE(RVView.isEnabled());
    // Every heading is a paragraph of its own in paragraph style 0.
    const Document &doc = RVView.document();
    for (int i = 0; i < doc.itemCount(); ++i) {
        // Only headings carry a tag, so this loop visits headings alone.
        if (doc.item(i)->tag().isEmpty())
            continue;
        EXPECT_TRUE(doc.item(i)->startsParagraph()) << i;
        EXPECT_EQ(doc.item(i)->paraStyleNo(), 0) << i;
        // A heading as the last item fails here, since the item after each heading must start a
        // new paragraph.
        ASSERT_LT(i + 1, doc.itemCount());
        EXPECT_TRUE(doc.item(i + 1)->startsParagraph()) << i;
    }
    // The working files are those of the last module.
    EXPECT_EQ(RvAnlalyse.document().itemText(0), QStringLiteral("模板比率"));
}

TEST_F(FullDiagnosisTest, SecondRunGivesTheSameReport)
{
    buildTree();
    QString error;
    ASSERT_TRUE(diagnosis().BuildFullReport(&error));
    const QStringList first = listing(RVView.document());
    // A second run on the same views must replace the first report, not add to it.
    ASSERT_TRUE(diagnosis().BuildFullReport(&error));
    EXPECT_EQ(listing(RVView.document()), first);
    EXPECT_EQ(listing(RvOutView.document()), kBody);
    EXPECT_EQ(JumpList, kJumpList);
    EXPECT_EQ(PageOffset, 1);
}

TEST_F(FullDiagnosisTest, EmptyTreeStillFinishesTheReport)
{
    RVView.editor().insertText(QStringLiteral("旧报告"));
    QString error;
    // With no nodes there is nothing to fill, yet the old report is cleared and all four finishing
    // steps still run.
    ASSERT_TRUE(diagnosis().BuildFullReport(&error));
    EXPECT_TRUE(listing(RVView.document()).isEmpty());
    EXPECT_TRUE(JumpList.isEmpty());
    EXPECT_EQ(steps, QStringList({"preview", "print", "cover", "contents"}));
}

TEST_F(FullDiagnosisTest, FailedAttemptLeavesNothingBehindAndIsRetried)
{
    tree.append(node("财务状况", "1", "1"));
    tree.append(node("资产.tqm", "4", "1111"));
    int calls = 0;
    onFill = [&](EngineContext &, const QString &caption) {
        // The first attempt writes half a report into the visible view, then fails.
        RVView.editor().setCurrentTextStyle(StandardStyles::NormalText);
        RVView.editor().insertText(++calls == 1 ? QStringLiteral("半份报告\r") : caption);
        if (calls > 1) {
            RvOutView.editor().setCurrentTextStyle(StandardStyles::NormalText);
            RvOutView.editor().insertText(caption);
        }
        FillResult r;
        // Only the first call fails. The second returns a default FillResult, which counts as
        // success.
        if (calls == 1) {
            r.status = FillResult::Status::Failed;
            r.error = QStringLiteral("填充出错");
        }
        return r;
    };
    QString error;
    ASSERT_TRUE(diagnosis().BuildFullReport(&error));
    const QStringList body{QStringLiteral("1|1|一、财务状况"), QStringLiteral("|0|资产.tqm")};
    // "半份报告" is absent from both views, so the failed attempt's output was removed before the
    // retry.
    EXPECT_EQ(listing(RVView.document()), body);
    EXPECT_EQ(listing(RvOutView.document()), body);
    EXPECT_EQ(calls, 2);
}

TEST_F(FullDiagnosisTest, ModuleThatKeepsFailingIsNamedInTheReportAndTheWalkGoesOn)
{
    tree.append(node("财务状况", "1", "1"));
    // No Modules/缺失.tqm was written, so this module has no file to open.
    tree.append(node("缺失.tqm", "4", "100"));
    tree.append(node("资产结构", "2", "11"));
    tree.append(node("资产.tqm", "4", "1111"));
    // An empty file under the module's name: it exists but holds no module.
    QFile(engine.AppPath + QStringLiteral("Modules/损坏.tqm")).open(QIODevice::WriteOnly);
    tree.append(node("损坏.tqm", "4", "1112"));
    FullDiagnosis run = diagnosis();
    QString error;
    ASSERT_TRUE(run.BuildFullReport(&error));

    // Neither the missing nor the empty module reaches the fill; only 资产.tqm does.
    EXPECT_EQ(fills, QStringList{"资产.tqm"});
    const QStringList lines = listing(RVView.document());
    // The five lines are the chapter heading, the note for 缺失.tqm, the section heading, 资产.tqm's
    // output and the note for 损坏.tqm.
    ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("|0|（模块“缺失.tqm”未能生成报告："))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("缺失.tqm")));
    EXPECT_EQ(lines.at(2), QStringLiteral("11|2|  1、资产结构"));
    EXPECT_EQ(lines.at(3), QStringLiteral("|0|资产.tqm:模板资产"));
    EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("|0|（模块“损坏.tqm”未能生成报告：")));
    EXPECT_EQ(listing(RvOutView.document()), lines);
    EXPECT_EQ(run.failedModules().size(), 2);
}

TEST_F(FullDiagnosisTest, FailingFillIsAttemptedABoundedNumberOfTimes)
{
    tree.append(node("资产.tqm", "4", "1111"));
    tree.append(node("负债.tqm", "4", "1121"));
    // Every attempt fails, so each module is tried the full kModuleAttempts times before the walk
    // moves on.
    onFill = [](EngineContext &, const QString &) {
        FillResult r;
        r.status = FillResult::Status::Failed;
        r.error = QStringLiteral("模板损坏");
        return r;
    };
    FullDiagnosis run = diagnosis();
    QString error;
    ASSERT_TRUE(run.BuildFullReport(&error));
    EXPECT_EQ(fills.size(), 2 * kModuleAttempts);
    // Entries read "caption: error".
    EXPECT_EQ(run.failedModules(),
              QStringList({QStringLiteral("资产.tqm: 模板损坏"), QStringLiteral("负债.tqm: 模板损坏")}));
    // Each failure becomes one body-text note with the caption and the error, and nothing else is
    // written.
    EXPECT_EQ(listing(RVView.document()),
              QStringList({QStringLiteral("|0|（模块“资产.tqm”未能生成报告：模板损坏）"),
                           QStringLiteral("|0|（模块“负债.tqm”未能生成报告：模板损坏）")}));
}

TEST_F(FullDiagnosisTest, StopEndsTheWalkBeforeTheNextNodeAndTheReportIsStillFinished)
{
    buildTree();
    onFill = [&](EngineContext &ctx, const QString &caption) {
        ctx.StopRequested = true;  // the main window was closed during this fill
        RVView.editor().insertText(caption);
        RvOutView.editor().insertText(caption);
        return FillResult{};
    };
    QString error;
    ASSERT_TRUE(diagnosis().BuildFullReport(&error));
    // Only the first node was filled: the stop flag is checked before the next node, not during
    // the fill.
    EXPECT_EQ(fills, QStringList{"序.tqm"});
    // The stopping module's own output stays.
    EXPECT_EQ(listing(RVView.document()), QStringList{"|0|序.tqm"});
    EXPECT_EQ(steps, QStringList({"preview", "print", "cover", "contents"}));
}

TEST_F(FullDiagnosisTest, ErrorsOutsideTheModulesEndTheRunWithAMessage)
{
    buildTree();
    contentsError = true;
    QString error;
    // The exception's text reaches error, and BuildFullReport returns false.
    EXPECT_FALSE(diagnosis().BuildFullReport(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("分页失败"))) << error.toStdString();
    EXPECT_EQ(listing(RVView.document()), kBody);  // what was written stays
    // The views are enabled again even when the run ends with an error.
    EXPECT_TRUE(RVView.isEnabled());

    // Read-only views take no heading: the run ends there, before any module or finishing step.
    tree.clear();
    tree.append(node("财务状况", "1", "1"));
    tree.append(node("资产.tqm", "4", "1111"));
    // Cleared so that only the second run's records are checked.
    steps.clear();
    fills.clear();
    contentsError = false;
    // With RVView read-only, writing the first heading fails, and the error names that heading.
    RVView.setReadOnly(true);
    error.clear();
    EXPECT_FALSE(diagnosis().BuildFullReport(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("一、财务状况"))) << error.toStdString();
    EXPECT_TRUE(fills.isEmpty());
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(RVView.isEnabled());
}

TEST_F(FullDiagnosisTest, BusyEngineLeavesEverythingAsItWas)
{
    buildTree();
    RVView.editor().insertText(QStringLiteral("正在填充的报告"));
    JumpList << QStringLiteral("一、旧=1");
    // Another holder keeps the engine until the end of the test, so the diagnosis finds it busy.
    EngineBusy other(engine);
    ASSERT_TRUE(other.acquired());
    QString error;
    // A busy engine is not an error. True is returned, but nothing runs, and the views, JumpList
    // and PageOffset keep their old state.
    EXPECT_TRUE(diagnosis().BuildFullReport(&error));
    EXPECT_TRUE(fills.isEmpty());
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(listing(RVView.document()), QStringList{"|0|正在填充的报告"});
    EXPECT_EQ(JumpList, QStringList{"一、旧=1"});
    EXPECT_EQ(PageOffset, 0);
}

TEST_F(FullDiagnosisTest, HoldsTheEngineSoThatAModuleOpenDuringTheRunDoesNothing)
{
    tree.append(node("资产.tqm", "4", "1111"));
    tree.append(node("负债.tqm", "4", "1121"));
    QStringList templates;
    onFill = [&](EngineContext &ctx, const QString &caption) {
        // A click on a module entry while the diagnosis pumps events: refused, nothing loaded.
        QString openError;
        // OpenModule returns true though it is refused. The proof that nothing was loaded is the
        // template read next, which is still the module being filled (模板资产 on the first call, not
        // 模板负债).
        EXPECT_TRUE(opener.OpenModule(1121, QStringLiteral("负债"), &openError));
        templates << ctx.RvAnlalyse->document().itemText(0);
        RVView.editor().insertText(caption);
        RvOutView.editor().insertText(caption);
        return FillResult{};
    };
    QString error;
    ASSERT_TRUE(diagnosis().BuildFullReport(&error));
    EXPECT_EQ(templates, QStringList({"模板资产", "模板负债"}));
    EXPECT_EQ(listing(RVView.document()), QStringList({"|0|资产.tqm", "|0|负债.tqm"}));
}

TEST(FullDiagnosisButton, DoesNothingWhileAModuleOpenHoldsTheEngine)
{
    TFrmReg startForm;
    int runs = 0;
    TFrmMain::Commands commands;
    // A comma expression: counts the run, then reports success.
    commands.buildFullReport = [&](QString *) { return ++runs, true; };
    TFrmMain w(startForm, commands);
    w.RVView->setReadOnly(false);  // as a module open leaves them while it fills
    w.RvOutView->setReadOnly(false);
    {
        // While this scope holds the engine, the click must leave the views writable, the button
        // enabled and the command unrun.
        EngineBusy open(w.Engine());
        w.bsSkinSpeedButton3->click();
        EXPECT_EQ(runs, 0);
        EXPECT_FALSE(w.RVView->isReadOnly());
        EXPECT_FALSE(w.RvOutView->isReadOnly());
        EXPECT_TRUE(w.bsSkinSpeedButton3->isEnabled());
    }
    // Once the engine is released, the click runs the command once and leaves RVView read-only.
    w.bsSkinSpeedButton3->click();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(w.RVView->isReadOnly());
}
