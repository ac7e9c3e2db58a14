// Opening a module: finding its file, splitting it, loading the template and filling the views.
#include "doc/docformat.h"
#include "doc/reportview.h"
#include "doc/standardstyles.h"
#include "doc/textitem.h"
#include "engine/enginecontext.h"
#include "shell/modulefile.h"
#include "shell/moduleopener.h"
#include "shell/moduletree.h"
#include "tests/support/ruledatabasebytes.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QByteArray ruleDatabaseBytes(const QString &folder)
{
    return RuleDatabaseBytes(folder, {QStringLiteral("CREATE TABLE TCs (ID INTEGER PRIMARY KEY, FCsID TEXT, FCsName TEXT)"),
            QStringLiteral("INSERT INTO TCs (FCsID, FCsName) VALUES ('Cs4', '公司名称')")});
}

QByteArray templateBytes(const QString &text)
{
    Document doc = StandardStyles::RvAnlalyseDocument();
    auto item = std::make_unique<TextItem>(text);
    item->setTag(QStringLiteral("Cs4"));
    doc.appendItem(std::move(item));
    return DocFormat::save(doc);
}

ModuleTreeNode node(const char *caption, const char *kind, const char *id, int parent)
{
    ModuleTreeNode n;
    n.caption = QString::fromUtf8(caption);
    n.kindCode = QLatin1String(kind);
    n.nodeId = QLatin1String(id);
    n.parent = parent;
    return n;
}

class ModuleOpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        engine.AppPath = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Formats")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Modules")));
        database = ruleDatabaseBytes(dir.path());
        writeModule(QStringLiteral("甲.tqm"), ModuleFile::compose(database, templateBytes(QStringLiteral("模板甲"))));
        writeModule(QStringLiteral("乙.tqm"), ModuleFile::compose(database, templateBytes(QStringLiteral("模板乙"))));
        tree.append(node("财务", "1", "1", -1));
        tree.append(node("资产结构", "3", "11", 0));
        tree.append(node("甲.tqm", "4", "111", 1));
        tree.append(node("偿债", "3", "12", 0));
        tree.append(node("乙.tqm", "4", "121", 3));
        tree.append(node("零.tqm", "4", "007", 3));
        RVView.setReadOnly(true);
        RvOutView.setReadOnly(true);
        engine.RvAnlalyse = &RvAnlalyse.editor();
        engine.RVView = &RVView.editor();
        engine.RvOutView = &RvOutView.editor();
    }

    void writeModule(const QString &name, const QByteArray &bytes)
    {
        QFile file(engine.AppPath + QStringLiteral("Modules/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A stand-in for the template fill: records what it sees and writes one line per call.
    FillResult fill(EngineContext &ctx, const QString &caption)
    {
        calls << caption;
        writableDuringFill = !RVView.isReadOnly() && !RvOutView.isReadOnly();
        viewItemsBeforeFill = RVView.document().itemCount() + RvOutView.document().itemCount();
        const QString text = caption + QLatin1Char(':') + ctx.RvAnlalyse->document().itemText(0);
        RVView.editor().insertText(text);
        RvOutView.editor().insertText(text);
        return fillResult;
    }

    ModuleOpener opener()
    {
        return ModuleOpener(engine, tree, &RVView, &RvOutView, &RvAnlalyse,
                            [this](EngineContext &ctx, const QString &caption) { return fill(ctx, caption); });
    }

    QTemporaryDir dir;
    EngineContext engine;
    ModuleTree tree;
    QByteArray database;
    ReportView RVView{StandardStyles::RVViewDocument()};
    ReportView RvOutView{StandardStyles::RvOutViewDocument()};
    ReportView RvAnlalyse{StandardStyles::RvAnlalyseDocument()};
    QStringList calls;
    bool writableDuringFill = false;
    int viewItemsBeforeFill = -1;
    FillResult fillResult;
};

QString firstText(ReportView &view)
{
    return view.document().itemText(0);
}

}  // namespace

TEST_F(ModuleOpenerTest, GetModuleFileTakesTheFirstNodeWithTheExactId)
{
    ModuleOpener o = opener();
    EXPECT_EQ(o.GetModuleFile(QStringLiteral("111")), engine.AppPath + QStringLiteral("Modules/甲.tqm"));
    EXPECT_EQ(o.GetModuleFile(QStringLiteral("11")), engine.AppPath + QStringLiteral("Modules/资产结构"));
    EXPECT_EQ(o.GetModuleFile(QStringLiteral("7")), QString());  // stored as "007"
    EXPECT_EQ(o.GetModuleFile(QStringLiteral("999")), QString());
    tree.append(node("重复.tqm", "4", "111", 1));
    EXPECT_EQ(o.GetModuleFile(QStringLiteral("111")), engine.AppPath + QStringLiteral("Modules/甲.tqm"));
}

TEST_F(ModuleOpenerTest, OpenSplitsLoadsFillsAndLocksTheViews)
{
    ModuleOpener o = opener();
    QString error;
    ASSERT_TRUE(o.OpenModule(111, QStringLiteral("资产结构"), &error)) << error.toStdString();
    QFile system(engine.AppPath + QStringLiteral("Formats/$system"));
    ASSERT_TRUE(system.open(QIODevice::ReadOnly));
    EXPECT_EQ(system.readAll(), database);
    EXPECT_TRUE(engine.AdoCon.isConnected());
    EXPECT_EQ(firstText(RvAnlalyse), QStringLiteral("模板甲"));
    const PageSetup &page = RvAnlalyse.document().pageSetup();
    EXPECT_EQ(page.leftMM, 20);
    EXPECT_EQ(page.rightMM, 20);
    EXPECT_EQ(page.topMM, 20);
    EXPECT_EQ(page.bottomMM, 20);
    EXPECT_EQ(calls, QStringList{QStringLiteral("资产结构")});
    EXPECT_TRUE(writableDuringFill);
    EXPECT_TRUE(RVView.isReadOnly());
    EXPECT_TRUE(RvOutView.isReadOnly());
}

TEST_F(ModuleOpenerTest, SecondOpenLeavesOnlyTheLastReport)
{
    ModuleOpener o = opener();
    QString error;
    ASSERT_TRUE(o.OpenModule(111, QStringLiteral("资产结构"), &error));
    ASSERT_TRUE(o.OpenModule(121, QStringLiteral("偿债"), &error)) << error.toStdString();
    EXPECT_EQ(viewItemsBeforeFill, 0);
    EXPECT_EQ(firstText(RVView), QStringLiteral("偿债:模板乙"));
    EXPECT_EQ(firstText(RvOutView), QStringLiteral("偿债:模板乙"));
    EXPECT_EQ(RVView.document().itemCount(), 1);
}

TEST_F(ModuleOpenerTest, FailuresStopTheOpenAndLeaveTheViews)
{
    ModuleOpener o = opener();
    QString error;
    ASSERT_TRUE(o.OpenModule(111, QStringLiteral("资产结构"), &error));
    writeModule(QStringLiteral("乙.tqm"), ModuleFile::compose(database, "not a document"));
    struct Case {
        int tag;
        QString errorStart;
    };
    const std::vector<Case> cases = {
        {999, QStringLiteral("Cannot open file \"\".")},  // no node with the id
        {7, QStringLiteral("Cannot open file \"\".")},    // NodeId "007" is not the text "7"
        {11, QStringLiteral("Cannot open file \"%1Modules/资产结构\".").arg(engine.AppPath)},
        {121, QString()},  // template that does not load: the error names the working template
    };
    for (const Case &c : cases) {
        error.clear();
        EXPECT_FALSE(o.OpenModule(c.tag, QStringLiteral("x"), &error)) << c.tag;
        if (c.errorStart.isEmpty())
            EXPECT_TRUE(error.contains(QStringLiteral("$TmpFile"))) << error.toStdString();
        else
            EXPECT_TRUE(error.startsWith(c.errorStart)) << error.toStdString();
        EXPECT_FALSE(engine.AdoCon.isConnected()) << c.tag;
        EXPECT_EQ(firstText(RvAnlalyse), QStringLiteral("模板甲")) << c.tag;
        EXPECT_EQ(firstText(RVView), QStringLiteral("资产结构:模板甲")) << c.tag;
    }
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(ModuleOpenerTest, FailedFillIsReportedWithTheViewsLocked)
{
    ModuleOpener o = opener();
    fillResult.status = FillResult::Status::Failed;
    fillResult.error = QStringLiteral("填充失败");
    QString error;
    EXPECT_FALSE(o.OpenModule(111, QStringLiteral("资产结构"), &error));
    EXPECT_EQ(error, QStringLiteral("填充失败"));
    EXPECT_TRUE(RVView.isReadOnly());
    EXPECT_TRUE(RvOutView.isReadOnly());
}

TEST_F(ModuleOpenerTest, AnOpenDuringAnOpenDoesNothing)
{
    ModuleOpener *self = nullptr;
    bool innerResult = false;
    ModuleOpener o(engine, tree, &RVView, &RvOutView, &RvAnlalyse, [&](EngineContext &ctx, const QString &caption) {
        QString innerError;
        innerResult = self->OpenModule(121, QStringLiteral("偿债"), &innerError);
        return fill(ctx, caption);
    });
    self = &o;
    QString error;
    ASSERT_TRUE(o.OpenModule(111, QStringLiteral("资产结构"), &error)) << error.toStdString();
    EXPECT_TRUE(innerResult);
    EXPECT_EQ(calls, QStringList{QStringLiteral("资产结构")});
    EXPECT_EQ(firstText(RvAnlalyse), QStringLiteral("模板甲"));
}
