// The program's start on the demo data: windows in order, splash, then the main window built
// from the demo tree, whose modules all open.
#include "doc/reportview.h"
#include "shell/applicationstyle.h"
#include "shell/buttonbar.h"
#include "shell/errorreport.h"
#include "shell/fillprogresspanel.h"
#include "shell/startup.h"
#include "shell/tfrmabout.h"
#include "shell/tfrmlogn.h"
#include "shell/tfrmmain.h"
#include "shell/tfrmreg.h"
#include "tests/support/programfolder.h"
#include "tests/support/testoutput.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvanta;

namespace {

// Runs an event loop for the given time, so timers such as the splash timer can fire while the
// test waits.
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QStringList menuCaptions(const QList<QAction *> &actions)
{
    QStringList captions;
    for (QAction *a : actions)
        captions << a->text();
    return captions;
}

class StartupTest : public ::testing::Test
{
protected:
    // Errors go into a list instead of a dialog, and the current folder is saved because each test
    // moves into its own.
    void SetUp() override
    {
        previousDir = QDir::currentPath();
        ErrorReport::setHandler([this](const QString &text) { errors << text; });
    }
    void TearDown() override
    {
        // The handler is reset before the fixture goes, since it captures this.
        ErrorReport::setHandler({});
        QDir::setCurrent(previousDir);
    }

    QString previousDir;
    QStringList errors;
};

}  // namespace

TEST_F(StartupTest, MissingTreeEndsTheStartWithTheFileOpenError)
{
    QTemporaryDir empty;
    // Start-up looks for Tree/AllTree.Tv under the current folder, which here is empty.
    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    Startup startup;
    EXPECT_FALSE(startup.CreateWindows());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Cannot open file \"%1/Tree/AllTree.Tv\". No such file or directory")
                             .arg(QDir::currentPath()));
    // No window is made when the tree fails to load: FrmLogn stays null and no About box exists.
    EXPECT_EQ(FrmLogn, nullptr);
    EXPECT_EQ(startup.instance(QStringLiteral("frmabout")), nullptr);
}

TEST_F(StartupTest, WindowsAreMadeInOrderAndAFailingOneIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Tree")));
    QFile tree(dir.filePath(QStringLiteral("Tree/AllTree.Tv")));
    ASSERT_TRUE(tree.open(QIODevice::WriteOnly));
    // Four zero bytes are a top-level count of 0: a valid, empty tree.
    tree.write(QByteArray(4, '\0'));  // no nodes
    tree.close();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    Startup startup;
    QStringList made;
    // The first window in the order and any after these eleven are built by start-up's own
    // factories.
    for (const QString &name : Startup::WindowOrder().mid(1, 11)) {
        // name is captured by value, since the loop variable changes before the factory runs.
        startup.setFactory(name, [&made, name]() -> QObject * {
            made << name;
            if (name == QLatin1String("FrmZl"))
                throw std::runtime_error("数据整理窗口无法创建");
            auto *window = new QWidget;
            window->setObjectName(name);
            return window;
        });
    }
    ASSERT_TRUE(startup.CreateWindows());
    // FrmZl throws, yet every factory ran once and in order, so a failing window does not end the
    // start.
    EXPECT_EQ(made, Startup::WindowOrder().mid(1, 11));
    // The report is the exception's own text.
    EXPECT_EQ(errors, QStringList{QStringLiteral("数据整理窗口无法创建")});
    // Even though its factory threw, an instance named FrmZl exists afterwards.
    EXPECT_EQ(startup.instance(QStringLiteral("FrmZl"))->objectName(), QStringLiteral("FrmZl"));
    EXPECT_EQ(startup.instance(QStringLiteral("frmabout")), frmabout);
    EXPECT_EQ(FrmReg->fcTreeView1.count(), 0);

    // The splash timer, made to fire at once: the main window of an empty tree.
    FrmLogn->Timer1->setInterval(0);
    // No time limit: if the main window is never made, this loop does not end.
    while (!FrmMain)
        waitMs(10);
    QStringList top;
    for (QAction *a : FrmMain->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, QStringList({"数据", "打印设置", "保存方案", "帮助"}));
    // The splash timer fires once and is not left running.
    EXPECT_FALSE(FrmLogn->Timer1->isActive());
}

TEST_F(StartupTest, DemoProgramStartsShowsItsMenusAndOpensEveryModule)
{
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(CORVANTA_PROGRAM_DIR)));
    ApplyApplicationStyle(*qApp);
    Startup startup;
    // The main window is built from the registration form, whose tree fcTreeView1 was read from
    // the shipped file.
    startup.setMainWindowFactory([] { return new TFrmMain(*FrmReg); });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(startup.CreateWindows());
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // Every window exists once, in order; the splash shows and the main window does not yet.
    for (const QString &name : Startup::WindowOrder()) {
        ASSERT_NE(startup.instance(name), nullptr) << name.toStdString();
        EXPECT_EQ(startup.instance(name)->objectName(), name);
    }
    EXPECT_EQ(FrmReg->StartDir, QDir::currentPath());
    ASSERT_NE(FrmLogn, nullptr);
    EXPECT_TRUE(FrmLogn->isVisible());
    EXPECT_EQ(FrmLogn->size(), QSize(545, 380));
    EXPECT_FALSE(FrmReg->isVisible());
    // The main window waits for the splash timer.
    EXPECT_EQ(FrmMain, nullptr);

    while (!FrmMain && clock.elapsed() < 10000)
        waitMs(50);
    ASSERT_NE(FrmMain, nullptr);
    // The splash lasts at least five seconds; the loop above gives up after ten.
    EXPECT_GE(clock.elapsed(), 5000);
    EXPECT_FALSE(FrmLogn->isVisible());
    EXPECT_TRUE(FrmMain->isVisible());
    EXPECT_EQ(FrmMain->windowTitle(), QStringLiteral("Velmora"));
    EXPECT_TRUE(FrmMain->windowState() & Qt::WindowMaximized);

    // The shipped tree: its chapters are the menus between the designed ones and "帮助", and
    // the sections of the button bar, each with a picture of its own.
    QStringList chapters;
    QSet<int> chapterImages;
    for (int i = 0; i < FrmReg->fcTreeView1.count(); ++i) {
        // Nodes of kind "1" are the chapters.
        if (FrmReg->fcTreeView1.node(i).kindCode == QLatin1String("1")) {
            chapters << FrmReg->fcTreeView1.node(i).caption;
            chapterImages.insert(FrmReg->fcTreeView1.node(i).imageIndex);
        }
    }
    EXPECT_EQ(chapters.size(), 7);
    EXPECT_EQ(chapterImages.size(), chapters.size()) << "chapters share a picture";
    const QList<QAction *> top = FrmMain->menuBar()->actions();
    EXPECT_EQ(menuCaptions(top), QStringList({"数据", "打印设置", "保存方案"}) + chapters + QStringList{"帮助"});
    EXPECT_EQ(menuCaptions(top[0]->menu()->actions()), QStringList({"数据连接", "数据整理", "数据查看", "数据断开"}));
    EXPECT_EQ(menuCaptions(top[1]->menu()->actions()), QStringList({"页面设置", "打印预览", "打印"}));
    EXPECT_EQ(menuCaptions(top[2]->menu()->actions()), QStringList({"导出到Word"}));
    EXPECT_EQ(menuCaptions(top.last()->menu()->actions()), QStringList({"帮助", "关于"}));
    // A chapter menu carries no icon.
    EXPECT_TRUE(top[3]->icon().isNull()) << "the menu bar would show the picture instead of the caption";
    // The first chapter's menu; its second entry is reopened at the end.
    QMenu *structure = top[3]->menu();
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(menuCaptions(structure->actions()).mid(0, 2), QStringList({"资产结构分析", "负债与权益结构分析"}));

    ButtonBar *bar = FrmMain->ButBar;
    // One button bar section per chapter, in the same order as the menus.
    ASSERT_EQ(bar->sectionCount(), chapters.size());
    QList<QToolButton *> buttons;
    for (int section = 0; section < bar->sectionCount(); ++section) {
        EXPECT_EQ(bar->itemText(section), chapters.at(section));
        buttons += bar->buttons(section);
    }
    QStringList texts;
    for (QToolButton *b : buttons)
        texts << ButtonBar::buttonText(b);
    EXPECT_EQ(texts.mid(0, 4), QStringList({"资产结构分析", "负债与权益结构分析", "营运资本分析", "资产质量分析"}));
    for (QToolButton *b : buttons)
        EXPECT_EQ(b->height(), 60);

    // The test runs beside the program folder, not in it, and opening a module rewrites the
    // working files: point the program folder at a copy of our own.
    QTemporaryDir program;
    ASSERT_TRUE(corvanta::testsupport::CopyProgramFolder(program.path() + QLatin1Char('/')));
    // The window and its engine keep their own AppPath, so both must point at the copy.
    FrmMain->AppPath = program.path() + QLatin1Char('/');
    FrmMain->Engine().AppPath = FrmMain->AppPath;
    // After each click: no error, both reports filled, the view locked again, the caption showing
    // the module and the progress panel hidden.
    for (QToolButton *b : buttons) {
        b->click();
        EXPECT_TRUE(errors.isEmpty()) << ButtonBar::buttonText(b).toStdString() << ": "
                                      << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(FrmMain->RvAnlalyse->document().itemCount(), 0);
        EXPECT_GT(FrmMain->RVView->document().itemCount(), 0);
        EXPECT_TRUE(FrmMain->RVView->isReadOnly());
        EXPECT_EQ(FrmMain->LabCaption->text(), ButtonBar::buttonText(b));
        EXPECT_FALSE(FrmMain->PnlProg->isVisible());
    }
    structure->actions().value(1)->trigger();  // the same module through its menu entry
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    FrmMain->grab().save(corvanta::testsupport::TestOutputDir(QStringLiteral("shell")) + QStringLiteral("/main-window.png"));
    // Closing the main window asks its engine to stop.
    FrmMain->close();
    EXPECT_TRUE(FrmMain->Engine().StopRequested);
}
