#include "shell/tfrmmain.h"

#include "common/apppath.h"
#include "doc/reportview.h"
#include "doc/standardstyles.h"
#include "shell/artwork.h"
#include "shell/buttonbar.h"
#include "shell/errorreport.h"
#include "shell/fillprogresspanel.h"
#include "shell/periodpanel.h"
#include "shell/tfrmabout.h"
#include "shell/tfrmreg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace corvanta {

TFrmMain *FrmMain = nullptr;

TFrmMain::TFrmMain(TFrmReg &startForm, Commands commands)
    : mStartForm(startForm), mCommands(std::move(commands))
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Velmora"));
    resize(1358, 686);
    buildDesignedMenu();

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBanner());
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    column->addLayout(row, 1);
    ButBar = new ButtonBar(central);
    ButBar->setFixedWidth(185);
    row->addWidget(ButBar);
    buildPeriodPanel();
    row->addWidget(PnlTime);
    buildViews();
    row->addWidget(RVView, 1);
    setCentralWidget(central);

    PnlProg = new FillProgressPanel(LabCaption, RVView, central);
    connectEngine();
    ModuleOpener::Fill fill = mCommands.fillTemplate ? mCommands.fillTemplate : ModuleOpener::Fill(FillTemplate);
    mOpener = std::make_unique<ModuleOpener>(mEngine, mStartForm.fcTreeView1, RVView, RvOutView, RvAnlalyse,
                                             std::move(fill));
    FrmMain = this;
}

TFrmMain::~TFrmMain()
{
    if (FrmMain == this)
        FrmMain = nullptr;
}

void TFrmMain::buildDesignedMenu()
{
    MM = new QMenuBar(this);
    MM->setObjectName(QStringLiteral("MM"));
    MM->hide();  // handed to the window by BuildModuleMenus
    auto submenu = [this](const char *name, const QString &caption) {
        QMenu *menu = MM->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    QMenu *N1 = submenu("N1", QStringLiteral("数据"));
    addCommand(N1, "N2", QStringLiteral("数据连接"), [this] { mData.DataConnect(this, *PnlTime, mStartForm.CompanyName); });
    addCommand(N1, "N6", QStringLiteral("数据整理"), [this] { if (mCommands.dataSetup) mCommands.dataSetup(); });
    addCommand(N1, "N3", QStringLiteral("数据查看"), [this] { if (mCommands.dataView) mCommands.dataView(); });
    addCommand(N1, "N14", QStringLiteral("数据断开"), [this] { mData.DataDisconnect(*PnlTime); });
    QMenu *N4 = submenu("N4", QStringLiteral("打印设置"));
    addCommand(N4, "N8", QStringLiteral("页面设置"), [this] { if (mCommands.pageSetup) mCommands.pageSetup(); });
    addCommand(N4, "N9", QStringLiteral("打印预览"), [this] { if (mCommands.printPreview) mCommands.printPreview(); });
    addCommand(N4, "N10", QStringLiteral("打印"), [this] { if (mCommands.print) mCommands.print(); });
    QMenu *Word1 = submenu("Word1", QStringLiteral("保存方案"));
    addCommand(Word1, "Word2", QStringLiteral("导出到Word"), [this] { if (mCommands.exportWord) mCommands.exportWord(); });
}

QAction *TFrmMain::addCommand(QMenu *menu, const char *name, const QString &caption, std::function<void()> command)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, std::move(command));
    return action;
}

QWidget *TFrmMain::buildBanner()
{
    Image2 = new QLabel;
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedHeight(80);
    Image2->setScaledContents(true);
    Image2->setPixmap(Artwork::bannerPicture(QSize(1358, 80)));
    auto glowing = [this](const char *name, const QString &text, int pixelSize, const QPoint &at) {
        auto *label = new QLabel(text, Image2);
        label->setObjectName(QLatin1String(name));
        label->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: %1px;").arg(pixelSize));
        auto *glow = new QGraphicsDropShadowEffect(label);
        glow->setOffset(0, 0);
        glow->setBlurRadius(16);
        glow->setColor(QColor(0xf2, 0xb6, 0x3a));
        label->setGraphicsEffect(glow);
        label->move(at);
        return label;
    };
    Lab = glowing("Lab", QStringLiteral("Velmora"), 30, QPoint(24, 6));
    bsSkinVistaGlowLabel1 = glowing("bsSkinVistaGlowLabel1", QStringLiteral("Corvanta"), 16, QPoint(28, 46));
    return Image2;
}

void TFrmMain::buildPeriodPanel()
{
    PnlTime = new PeriodPanel;
    PnlTime->setObjectName(QStringLiteral("PnlTime"));
    LabCaption = new QLabel(PnlTime);
    LabCaption->setObjectName(QStringLiteral("LabCaption"));
    LabCaption->setGeometry(8, 12, 184, 60);
    LabCaption->setAlignment(Qt::AlignCenter);
    LabCaption->setWordWrap(true);
    bsSkinSpeedButton3 = new QPushButton(QStringLiteral("智能整体分析诊断"), PnlTime);
    bsSkinSpeedButton3->setObjectName(QStringLiteral("bsSkinSpeedButton3"));
    bsSkinSpeedButton3->setGeometry(16, 510, 169, 44);
    connect(bsSkinSpeedButton3, &QPushButton::clicked, this, &TFrmMain::bsSkinSpeedButton3Click);
}

void TFrmMain::buildViews()
{
    RVView = new ReportView(StandardStyles::RVViewDocument(), this);
    RVView->setObjectName(QStringLiteral("RVView"));
    RvOutView = new ReportView(StandardStyles::RvOutViewDocument(), this);
    RvOutView->setObjectName(QStringLiteral("RvOutView"));
    RvOutView->hide();
    RvAnlalyse = new ReportView(StandardStyles::RvAnlalyseDocument(), this);
    RvAnlalyse->setObjectName(QStringLiteral("RvAnlalyse"));
    RvAnlalyse->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    addCommand(PopupMenu1, "N5", QStringLiteral("返回目录"),
               [this] { if (mCommands.returnToContents) mCommands.returnToContents(); });
    for (ReportView *view : {RVView, RvOutView}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &at) { PopupMenu1->exec(view->mapToGlobal(at)); });
        connect(view, &ReportView::jump, this, [this](int item) { if (mCommands.jump) mCommands.jump(item); });
    }
}

void TFrmMain::connectEngine()
{
    mEngine.ListFx = [this] { return PnlTime->AnalysisPeriods(); };
    mEngine.ListCz = [this] { return PnlTime->ReferencePeriods(); };
    mEngine.CompanyName = [this] { return mStartForm.CompanyName; };
    mEngine.DataConnStr = [this] { return mData.DataConnStr(); };
    mEngine.RvAnlalyse = &RvAnlalyse->editor();
    mEngine.RVView = &RVView->editor();
    mEngine.RvOutView = &RvOutView->editor();
    mEngine.Progress = PnlProg;
}

void TFrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!mShown) {
        mShown = true;
        FormShow();
    }
}

// First show: menus and buttons, program folder, empty cache, settings and contents lists,
// maximised window, header documents. A failed menu build is reported once the window is up.
void TFrmMain::FormShow()
{
    BuildModuleMenus();
    GetAppPath();
    mEngine.Cds.reset();
    mEngine.ItemProps = TableSettings();
    mEngine.DeletedTableCount = 0;
    JumpList.clear();
    maximise();
    if (mCommands.loadHeaderFiles)
        mCommands.loadHeaderFiles();
}

// Without a window manager a maximise request changes nothing, so the window first takes the
// whole available screen itself.
void TFrmMain::maximise()
{
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFrmMain::BuildModuleMenus()
{
    ModuleMenuBuilder::Handlers handlers;
    handlers.menuModuleClick = [this](QAction *item) { MenuModuleClick(item); };
    handlers.buttonModuleClick = [this](QToolButton *button) { ButtonBarModuleClick(button); };
    handlers.showHelp = [this] { ShowHelp(); };
    handlers.showAbout = [this] { ShowAbout(); };
    ModuleMenuBuilder builder(mStartForm.fcTreeView1, MM, ButBar, MenuItems, handlers);
    QString error;
    const bool complete = builder.build(&error);
    setMenuBar(MM);
    MM->show();
    if (!complete)
        QTimer::singleShot(0, this, [error] { ErrorReport::show(error); });
}

QAction *TFrmMain::FindMenuItemByTag(const QString &key) const
{
    return ModuleMenuBuilder::FindMenuItemByTag(MenuItems, key);
}

void TFrmMain::GetAppPath()
{
    AppPath = corvanta::GetAppPath();
    mEngine.AppPath = AppPath;
}

void TFrmMain::ShowHelp()
{
    // The shell's answer is not looked at: a missing help file brings no message.
    QDesktopServices::openUrl(QUrl::fromLocalFile(AppPath + QStringLiteral("tqvx.chm")));
}

void TFrmMain::ShowAbout()
{
    if (frmabout) {
        frmabout->exec();
        return;
    }
    Tfrmabout box(this);
    box.exec();
}

void TFrmMain::MenuModuleClick(QAction *item)
{
    openModule(ModuleMenuBuilder::itemTag(item), ModuleMenuBuilder::itemCaption(item));
}

void TFrmMain::ButtonBarModuleClick(QToolButton *button)
{
    openModule(ButtonBar::buttonTag(button), ButtonBar::buttonText(button));
}

void TFrmMain::openModule(int tag, const QString &caption)
{
    QString error;
    if (!mOpener->OpenModule(tag, caption, &error))
        ErrorReport::show(error);
}

// "智能整体分析诊断": the views are writable and the button disabled while the full diagnosis
// runs; both are restored whether or not it failed, and a failure is reported afterwards.
void TFrmMain::bsSkinSpeedButton3Click()
{
    // While a module open or fill runs (it pumps events) the views are its own: making them
    // read-only afterwards would drop what it inserts, and the diagnosis would not start anyway.
    if (mEngine.busy() || mEngine.fillRunning())
        return;
    RVView->setReadOnly(false);
    RvOutView->setReadOnly(false);
    bsSkinSpeedButton3->setEnabled(false);
    QString error;
    bool ok = true;
    try {
        if (mCommands.buildFullReport)
            ok = mCommands.buildFullReport(&error);
    } catch (const std::exception &e) {
        ok = false;
        error = QString::fromUtf8(e.what());
    }
    RVView->setReadOnly(true);
    RvOutView->setReadOnly(true);
    bsSkinSpeedButton3->setEnabled(true);
    if (!ok)
        ErrorReport::show(error);
}

void TFrmMain::closeEvent(QCloseEvent *event)
{
    mEngine.StopRequested = true;
    event->accept();
    QCoreApplication::quit();
}

}  // namespace corvanta
