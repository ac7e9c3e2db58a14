#pragma once
// The data-setup window FrmZl ("数据设置"): the source workbook GridData on the left, the
// organised-data workbook GridTmp (from "Formats/$Data") on the right, the import targets CombD,
// the period headers kept equal on all organised sheets, column import and " 保存数据", which
// saves the organised workbook and connects it for the analysis.
//
// The match-status window, the manual-match picker, automatic matching and the cash-flow
// command are other windows' work; they plug in through hooks, and an unset hook does nothing.

#include "import/taglabel.h"

#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLayout;
class QMenu;
class QProgressBar;
class QPushButton;

namespace corvanta {

class GridWidget;

class TFrmZl : public QWidget
{
    Q_OBJECT

public:
    // What the windows created after this one provide.
    struct Hooks {
        GridWidget *GridPP = nullptr;        // FrmPP's match table
        GridWidget *PickerGrid = nullptr;    // frmsdpp's copy of the source workbook
        std::function<void()> ShowMatchStatus;  // FrmPP modally ("查看匹配情况")
        std::function<void()> N1Click;       // "自动匹配此列": LabName, then AutoMatchColumn
        std::function<void()> N3Click;       // "自动生成现金流量表": FrmBt modally
        // " 保存数据" connects the saved workbook through this; unset: FrmMain->Data().Reconnect.
        std::function<bool(const QString &file, QString *error)> ConnectData;
    };

    explicit TFrmZl(QWidget *parent = nullptr);
    ~TFrmZl() override;

    Hooks hooks;

    // Components.
    QPushButton *bsSkinSpeedButton2 = nullptr;  // "打开数据表格"
    QPushButton *bsSkinSpeedButton4 = nullptr;  // "重新整理"
    TagLabel *LabName = nullptr;                // hidden; Tag: the name column (matching)
    TagLabel *LabDate = nullptr;                // hidden; Tag: the data column (column import)
    QLabel *LabD = nullptr;                     // "导入到:"
    QComboBox *CombD = nullptr;                 // the import targets
    QPushButton *bsSkinSpeedButton3 = nullptr;  // "查看匹配情况"
    QPushButton *bsSkinSpeedButton1 = nullptr;  // " 保存数据"
    GridWidget *GridData = nullptr;             // "原始数据": the source workbook
    GridWidget *GridTmp = nullptr;              // "整理后数据": the organised-data workbook
    QProgressBar *ProgressBar = nullptr;        // automatic matching; hidden
    QMenu *bsSkinPopupMenu1 = nullptr;          // GridData's menu: N1, N2
    QAction *N1 = nullptr;                      // "自动匹配此列"
    QAction *N2 = nullptr;                      // "导入此列数据到：" + target
    QMenu *bsSkinPopupMenu2 = nullptr;          // offered on GridTmp's cash-flow periods: N3
    QAction *N3 = nullptr;                      // "自动生成现金流量表"

    // The dialogs OpenDialog1 ("打开文件") and SaveDialog1 ("保存文件"): the chosen file, empty
    // when cancelled. Tests replace them.
    std::function<QString()> OpenDialog1;
    std::function<QString()> SaveDialog1;

    // Fields.
    QString AppPath;         // program folder ending in "/"; the template is AppPath + "Formats/$Data"
    QString SourceFileName;  // the source workbook last opened
    int MatchSheet = 0;      // the match record last read
    int MatchRow = 0;
    int MatchCol = 0;

    // Handlers.
    void FormShow();
    void bsSkinSpeedButton2Click();  // "打开数据表格"
    void bsSkinSpeedButton4Click();  // "重新整理"
    void bsSkinSpeedButton1Click();  // " 保存数据"
    void bsSkinSpeedButton3Click();  // "查看匹配情况"
    void CombDChange();
    void GridTmpActiveCellChanging(int col, int row);
    void GridTmpCellChange(int sheet, int col, int row);
    void f(int sheet);               // GridTmp is about to show sheet
    void N1Click();
    void N2Click();
    void N3Click();

    // Refills CombD with the four targets of organised sheet `sheet` and selects the first.
    void FillTargetList(int sheet);
    // The organised column of the selected target (CombD index + 1); -1 without a selection.
    int TargetColumn() const;

    // Column import: the data column LabDate.Tag of the shown source sheet into the target
    // column of the shown organised sheet, for every record matched at 80 % or more on the
    // paired name column. Throws WorkbookError ("非法页码") without a match-table sheet.
    void ImportDataColumn();
    int PairedNameColumn(int sourceSheet, int dataColumn);
    void ImportCell(int sourceSheet, int sourceRow, int organisedRow);

    // The template "Formats/$Data" below AppPath.
    QString TemplatePath() const;
    QString MatchTablePath() const;  // "Formats/$Data1"

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLayout *buildToolbar();
    QWidget *buildGrids();
    void buildMenus();
    bool loadTemplate();
    bool connectSaved(const QString &file, QString *error);
    void updateCashFlowMenu(int sheet, int col);

    bool mCopyingHeaders = false;
};

extern TFrmZl *FrmZl;

}  // namespace corvanta
