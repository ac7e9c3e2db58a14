#pragma once
// The sheet viewer FrmDateView ("数据查看"): any sheet of the connected organised-data workbook
// in a grid. It keeps a connection ADOCon and a query QryData of its own, built from the main
// window's DataConnStr; when the connection fails it asks for a workbook and connects it for
// the whole program (period list included, company name kept).

#include "db/connection.h"
#include "db/query.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QTableView;

namespace corvanta {

class QueryModel;

class TFrmDateView : public QWidget
{
    Q_OBJECT

public:
    // What the viewer takes from the main window; unset hooks reach FrmMain.
    struct Hooks {
        std::function<QString()> DataConnStr;  // the main window's DataConnStr
        std::function<QString()> OpenFileD;    // asks for a workbook; empty when cancelled
        // Connects file for the whole program as FrmMain->Data().Reconnect does.
        std::function<bool(const QString &file, QString *error)> Reconnect;
    };

    explicit TFrmDateView(QWidget *parent = nullptr);
    ~TFrmDateView() override;

    Hooks hooks;

    // Components.
    QFrame *PnlTop = nullptr;
    QLabel *Label1 = nullptr;           // "表名称"
    QComboBox *CombTabName = nullptr;   // the workbook's table names ("资产负债表$")
    QTableView *Table = nullptr;        // the grid
    QueryModel *DsData = nullptr;       // QryData shown in Table
    Connection ADOCon;
    Query QryData;

    // "数据查看": FormShow, then the window comes to the front.
    void Open();
    // Runs at every show: ConnectWorkbook.
    void FormShow();
    // Connects ADOCon to DataConnStr and lists its tables, asking for a workbook while that
    // fails. False when the user cancelled or the chosen workbook could not be connected (its
    // error has gone to the default error report); the list and the grid then stay as they were.
    bool ConnectWorkbook();
    // The user picked entry index of CombTabName.
    void CombTabNameChange(int index);
    // Shows "select * from [" + name + "]" in the grid; a failure goes to the default error
    // report and leaves the grid without columns.
    bool OpenSheet(const QString &name);
    // Every grid column 150 pixels wide.
    void SetColumnWidths();

private:
    bool connectAndList();
    QString dataConnStr() const;
    QString chooseWorkbook();
    bool reconnect(const QString &file, QString *error);
};

extern TFrmDateView *FrmDateView;

}  // namespace corvanta
