// The main window on small trees: first-show set-up, designed menus and their hooks, the
// period panel, the full-diagnosis button, the About box and closing.
#include "doc/reportview.h"
#include "shell/buttonbar.h"
#include "shell/errorreport.h"
#include "shell/periodpanel.h"
#include "shell/tfrmabout.h"
#include "shell/tfrmmain.h"
#include "shell/tfrmreg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// Returns after one pass of the event loop: a zero timer queued now runs after the events already
// waiting.
void processEvents()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Builds a tree node by hand; parent is the index of the parent node, -1 for a top-level one.
ModuleTreeNode node(const char *caption, const char *kind, const char *id, int parent)
{
    ModuleTreeNode n;
    n.caption = QString::fromUtf8(caption);
    n.kindCode = QLatin1String(kind);
    n.nodeId = QLatin1String(id);
    n.parent = parent;
    return n;
}

QStringList topCaptions(TFrmMain &w)
{
    QStringList captions;
    for (QAction *a : w.menuBar()->actions())
        captions << a->text();
    return captions;
}

class TFrmMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ErrorReport::setHandler([this](const QString &text) { errors << text; });
    }
    void TearDown() override { ErrorReport::setHandler({}); }

    // A new registration form for each test; its fcTreeView1 is the tree the main window is built
    // from.
    TFrmReg startForm;
    QStringList errors;
};

}  // namespace

TEST_F(TFrmMainTest, EmptyTreeGivesTheDesignedMenusAndHelp)
{
    TFrmMain w(startForm);
    // The constructor makes the window the global FrmMain.
    EXPECT_EQ(FrmMain, &w);
    w.show();
    EXPECT_EQ(topCaptions(w), QStringList({"数据", "打印设置", "保存方案", "帮助"}));
    EXPECT_EQ(w.ButBar->sectionCount(), 0);
    EXPECT_TRUE(w.AppPath.endsWith(QLatin1Char('/')));
    EXPECT_EQ(w.Engine().AppPath, w.AppPath);
    // Opening a module locks RVView; with none opened yet it stays writable.
    EXPECT_FALSE(w.RVView->isReadOnly());  // writable until the first module open
    EXPECT_FALSE(w.RvOutView->isVisible());
    EXPECT_FALSE(w.RvAnlalyse->isVisible());
    EXPECT_EQ(w.bsSkinSpeedButton3->text(), QStringLiteral("智能整体分析诊断"));
    EXPECT_EQ(w.bsSkinSpeedButton3->parentWidget(), w.PnlTime);
    EXPECT_EQ(w.LabCaption->parentWidget(), w.PnlTime);
    EXPECT_EQ(w.PnlTime->width(), 200);
    EXPECT_EQ(w.ButBar->width(), 185);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(TFrmMainTest, NonNumericNodeIdIsReportedAndTheWindowStillSetsUp)
{
    // Two top-level chapters, the second with an id that is not a number.
    startForm.fcTreeView1.append(node("甲", "1", "1", -1));
    startForm.fcTreeView1.append(node("乙", "1", "2x", -1));
    TFrmMain w(startForm);
    w.JumpList << QStringLiteral("stale=1");
    w.show();
    // Part of the set-up runs after the first show, so pending events are run before checking.
    processEvents();
    EXPECT_EQ(errors, QStringList{QStringLiteral("'2x' is not a valid integer value")});
    // The chapter with the bad id gets no menu, yet the one before it does and the window still
    // finishes its set-up.
    EXPECT_EQ(topCaptions(w), QStringList({"数据", "打印设置", "保存方案", "甲", "帮助"}));
    EXPECT_FALSE(w.AppPath.isEmpty());
    // The stale entry put in before show is gone after the first-show set-up.
    EXPECT_TRUE(w.JumpList.isEmpty());
}

TEST_F(TFrmMainTest, DesignedCommandsReachTheirHooks)
{
    QStringList calls;
    TFrmMain::Commands commands;
    commands.dataSetup = [&] { calls << QStringLiteral("N6"); };
    commands.dataView = [&] { calls << QStringLiteral("N3"); };
    commands.pageSetup = [&] { calls << QStringLiteral("N8"); };
    commands.printPreview = [&] { calls << QStringLiteral("N9"); };
    commands.print = [&] { calls << QStringLiteral("N10"); };
    commands.exportWord = [&] { calls << QStringLiteral("Word2"); };
    commands.returnToContents = [&] { calls << QStringLiteral("N5"); };
    commands.loadHeaderFiles = [&] { calls << QStringLiteral("header files"); };
    TFrmMain w(startForm, commands);
    w.show();
    const QStringList names{"N6", "N3", "N8", "N9", "N10", "Word2", "N5"};
    for (const QString &name : names) {
        QAction *action = w.findChild<QAction *>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }
    // loadHeaderFiles ran before any menu was triggered, so it is part of construction or the
    // first show, not of a command.
    EXPECT_EQ(calls, QStringList({"header files", "N6", "N3", "N8", "N9", "N10", "Word2", "N5"}));

    // "数据断开" empties the period lists of the panel.
    w.PnlTime->SetPeriods({QStringLiteral("2009年"), QStringLiteral("2008年")});
    w.PnlTime->DefaultChoice();
    w.findChild<QAction *>(QStringLiteral("N14"))->trigger();
    EXPECT_TRUE(w.PnlTime->Periods().isEmpty());
    EXPECT_TRUE(w.PnlTime->AnalysisPeriods().isEmpty());
}

TEST_F(TFrmMainTest, RightClickOnTheReportOpensItsPopup)
{
    TFrmMain w(startForm);
    w.show();
    QStringList seen;
    // The check below comes right after sendEvent, so the popup runs its own event loop; this
    // timer fires inside it, reads the popup's entries and closes it so sendEvent returns.
    QTimer::singleShot(50, [&] {
        if (QMenu *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *a : popup->actions())
                seen << a->text();
            popup->close();
        }
    });
    QWidget *viewport = w.RVView->viewport();
    const QPoint at(40, 40);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    EXPECT_EQ(seen, QStringList{QStringLiteral("返回目录")});
}

TEST_F(TFrmMainTest, FullDiagnosisButtonLocksAndRestores)
{
    struct Seen {
        bool writable = false;
        bool buttonEnabled = true;
    } seen;
    TFrmMain::Commands commands;
    // Set after construction, since the lambda only reads it when the button is clicked.
    TFrmMain *window = nullptr;
    bool fail = false;
    commands.buildFullReport = [&](QString *error) {
        // While the report is built both views are writable and the button is disabled.
        seen.writable = !window->RVView->isReadOnly() && !window->RvOutView->isReadOnly();
        seen.buttonEnabled = window->bsSkinSpeedButton3->isEnabled();
        if (fail)
            *error = QStringLiteral("诊断失败");
        return !fail;
    };
    TFrmMain w(startForm, commands);
    window = &w;
    w.show();
    // Locking and restoring happen the same way whether the build succeeds or fails.
    for (bool failing : {false, true}) {
        fail = failing;
        w.bsSkinSpeedButton3->click();
        EXPECT_TRUE(seen.writable);
        EXPECT_FALSE(seen.buttonEnabled);
        EXPECT_TRUE(w.RVView->isReadOnly());
        EXPECT_TRUE(w.RvOutView->isReadOnly());
        EXPECT_TRUE(w.bsSkinSpeedButton3->isEnabled());
    }
    // Only the failing run reports, with the error text the build gave back.
    EXPECT_EQ(errors, QStringList{QStringLiteral("诊断失败")});
}

TEST_F(TFrmMainTest, AboutBoxIsModalAndClosesOnAClickOnItsPicture)
{
    Tfrmabout about;
    // The constructor makes the box the global frmabout.
    EXPECT_EQ(frmabout, &about);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于"));
    EXPECT_EQ(about.size(), QSize(550, 381));
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    TFrmMain w(startForm);
    w.show();
    bool wasModal = false;
    // The timer fires inside the box's modal loop: it records whether the box is the modal widget,
    // then clicks its picture to close it.
    QTimer::singleShot(50, [&] {
        wasModal = QApplication::activeModalWidget() == &about;
        const QPointF at(100, 100);
        QMouseEvent press(QEvent::MouseButtonPress, at, about.Image1->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, about.Image1->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(about.Image1, &press);
        QApplication::sendEvent(about.Image1, &release);
    });
    QAction *help = w.menuBar()->actions().last();
    help->menu()->actions().at(1)->trigger();  // "关于": returns once the box has closed
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(TFrmMainTest, ClosingSetsTheStopFlag)
{
    TFrmMain w(startForm);
    w.show();
    EXPECT_FALSE(w.Engine().StopRequested);
    w.close();
    EXPECT_TRUE(w.Engine().StopRequested);
}
