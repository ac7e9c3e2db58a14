#pragma once
// The main window FrmMain ("Velmora"): menus and button bar built from the module tree, the
// period panel, the visible report RVView with its hidden export copy RvOutView and the hidden
// template workspace RvAnlalyse, and the state the other parts of the program share through it.
// Commands that other parts of the program provide are hooks set before the window is shown.

#include "engine/enginecontext.h"
#include "engine/templatefill.h"
#include "shell/dataconnection.h"
#include "shell/modulemenubuilder.h"
#include "shell/moduleopener.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace corvanta {

class ButtonBar;
class FillProgressPanel;
class ModuleOpener;
class PeriodPanel;
class ReportView;
class TFrmReg;

class TFrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // The commands of other parts of the program; an unset hook does nothing.
    struct Commands {
        std::function<void()> dataSetup;        // N6 "数据整理"
        std::function<void()> dataView;         // N3 "数据查看"
        std::function<void()> pageSetup;        // N8 "页面设置"
        std::function<void()> printPreview;     // N9 "打印预览"
        std::function<void()> print;            // N10 "打印"
        std::function<void()> exportWord;       // Word2 "导出到Word"
        std::function<void()> returnToContents; // N5 "返回目录"
        std::function<void(int item)> jump;     // RVViewJump: a hyperlink of RVView was followed
        // The full diagnosis; false with *error when it failed.
        std::function<bool(QString *error)> buildFullReport;
        // First-show step 8: the header, footer and cover documents.
        std::function<void()> loadHeaderFiles;
        // The template fill of a module open; unset: FillTemplate.
        ModuleOpener::Fill fillTemplate;
    };

    explicit TFrmMain(TFrmReg &startForm, Commands commands = Commands());
    ~TFrmMain() override;

    // Shared state (the other parts of the program read and write these).
    QString AppPath;        // program folder, ending in "/"; Engine().AppPath holds the same
    QStringList JumpList;   // contents lines "numbered heading=NodeId"
    int PageOffset = 0;
    MenuItemSlots MenuItems{};
    QString DataFileName() const { return mData.DataFileName(); }
    QString DataConnStr() const { return mData.DataConnStr(); }
    DataConnection &Data() { return mData; }
    EngineContext &Engine() { return mEngine; }
    ModuleOpener &Modules() { return *mOpener; }

    // Components.
    QMenuBar *MM = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Lab = nullptr;
    QLabel *bsSkinVistaGlowLabel1 = nullptr;
    ButtonBar *ButBar = nullptr;
    PeriodPanel *PnlTime = nullptr;
    QLabel *LabCaption = nullptr;
    QPushButton *bsSkinSpeedButton3 = nullptr;
    ReportView *RVView = nullptr;
    ReportView *RvOutView = nullptr;
    ReportView *RvAnlalyse = nullptr;
    FillProgressPanel *PnlProg = nullptr;
    QMenu *PopupMenu1 = nullptr;

    void BuildModuleMenus();
    QAction *FindMenuItemByTag(const QString &key) const;
    void GetAppPath();
    void ShowHelp();
    void ShowAbout();
    void MenuModuleClick(QAction *item);
    void ButtonBarModuleClick(QToolButton *button);
    void bsSkinSpeedButton3Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesignedMenu();
    QAction *addCommand(QMenu *menu, const char *name, const QString &caption, std::function<void()> command);
    QWidget *buildBanner();
    void buildPeriodPanel();
    void buildViews();
    void connectEngine();
    void FormShow();
    void maximise();
    void openModule(int tag, const QString &caption);

    TFrmReg &mStartForm;
    Commands mCommands;
    EngineContext mEngine;
    DataConnection mData;
    std::unique_ptr<ModuleOpener> mOpener;
    bool mShown = false;
};

extern TFrmMain *FrmMain;

}  // namespace corvanta
