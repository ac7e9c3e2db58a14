#include "import/tfrmdateview.h"

#include "db/tablename.h"
#include "import/querymodel.h"
#include "shell/dataconnection.h"
#include "shell/errorreport.h"
#include "shell/tfrmmain.h"
#include "shell/windowfront.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace corvanta {

TFrmDateView *FrmDateView = nullptr;

namespace {

constexpr int kColumnWidth = 150;

}  // namespace

TFrmDateView::TFrmDateView(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmDateView"));
    setWindowTitle(QStringLiteral("数据查看"));
    setGeometry(361, 89, 928, 480);

    PnlTop = new QFrame(this);
    PnlTop->setFixedHeight(41);
    Label1 = new QLabel(QStringLiteral("表名称"), PnlTop);
    CombTabName = new QComboBox(PnlTop);
    CombTabName->setEditable(false);
    CombTabName->setFixedWidth(145);
    auto *top = new QHBoxLayout(PnlTop);
    top->addWidget(Label1);
    top->addWidget(CombTabName);
    top->addStretch();
    connect(CombTabName, &QComboBox::activated, this, &TFrmDateView::CombTabNameChange);

    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("Table"));
    DsData = new QueryModel(this);
    Table->setModel(DsData);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnlTop);
    layout->addWidget(Table, 1);
    if (!FrmDateView)
        FrmDateView = this;
}

TFrmDateView::~TFrmDateView()
{
    if (FrmDateView == this)
        FrmDateView = nullptr;
}

void TFrmDateView::Open()
{
    FormShow();
    ShowInFront(*this);
}

void TFrmDateView::FormShow()
{
    ConnectWorkbook();
}

// A chosen workbook that connects is connected for the program, then tried again here; the
// loop ends when this connection holds, the user cancels or the program's connection fails.
bool TFrmDateView::ConnectWorkbook()
{
    while (!connectAndList()) {
        const QString file = chooseWorkbook();
        if (file.isEmpty())
            return false;
        QString error;
        if (!reconnect(file, &error)) {
            ErrorReport::show(error);
            return false;
        }
    }
    return true;
}

// The list is refilled without a selection, so that no sheet opens by itself.
bool TFrmDateView::connectAndList()
{
    ADOCon.disconnect();
    if (!ADOCon.connect(dataConnStr()))
        return false;
    const QSignalBlocker blocker(CombTabName);
    CombTabName->clear();
    CombTabName->addItems(ADOCon.tableNames());
    CombTabName->setCurrentIndex(-1);
    return true;
}

void TFrmDateView::CombTabNameChange(int index)
{
    if (index >= 0 && index < CombTabName->count())
        OpenSheet(CombTabName->itemText(index));
}

bool TFrmDateView::OpenSheet(const QString &name)
{
    DsData->setQuery(nullptr);
    QryData.close();
    QryData.setConnectionString(ADOCon.connectionString());
    QryData.setSql(QStringLiteral("select * from ") + QuotedTableName(name));
    if (!QryData.open()) {
        ErrorReport::show(QryData.errorString());
        return false;
    }
    DsData->setQuery(&QryData);
    SetColumnWidths();
    return true;
}

void TFrmDateView::SetColumnWidths()
{
    for (int col = 0; col < DsData->columnCount(); ++col)
        Table->setColumnWidth(col, kColumnWidth);
}

QString TFrmDateView::dataConnStr() const
{
    if (hooks.DataConnStr)
        return hooks.DataConnStr();
    return FrmMain ? FrmMain->DataConnStr() : QString();
}

QString TFrmDateView::chooseWorkbook()
{
    if (hooks.OpenFileD)
        return hooks.OpenFileD();
    return ChooseDataFile(FrmMain ? static_cast<QWidget *>(FrmMain) : this);
}

bool TFrmDateView::reconnect(const QString &file, QString *error)
{
    if (hooks.Reconnect)
        return hooks.Reconnect(file, error);
    if (!FrmMain || !FrmMain->PnlTime) {
        *error = QStringLiteral("主窗口尚未打开，不能连接数据文件“%1”").arg(file);
        return false;
    }
    return FrmMain->Data().Reconnect(file, *FrmMain->PnlTime, error);
}

}  // namespace corvanta
