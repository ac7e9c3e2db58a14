#include "shell/dataconnection.h"

#include "common/gbk.h"
#include "db/connectionstring.h"
#include "shell/periodpanel.h"

#include <QFileDialog>
#include <QMessageBox>

namespace corvanta {

namespace {

const QString kBalanceSheetQuery = QStringLiteral("select * from [资产负债表$]");

// Whether the GBK bytes of one character hold a byte ending the base-name scan ("\" or "/").
bool holdsSeparator(const QByteArray &bytes)
{
    return bytes.contains('\\') || bytes.contains('/');
}

}  // namespace

QString DataFileFilter()
{
    return QStringLiteral("数据文件(*.xls) (*xls)");
}

QString ChooseDataFile(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(DataFileFilter());
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool LoadPeriods(Query &QryDb, QStringList &ListAll, QString *error)
{
    ListAll.clear();
    QryDb.close();
    QryDb.setSql(kBalanceSheetQuery);
    if (!QryDb.open()) {
        if (error)
            *error = QryDb.errorString();
        return false;
    }
    for (int position = 1; position <= 3; ++position) {
        if (position >= QryDb.fieldCount()) {
            if (error)
                *error = QStringLiteral("工作表“资产负债表”只有 %1 列").arg(QryDb.fieldCount());
            return false;
        }
        ListAll.append(QryDb.fieldName(position));
    }
    SortPeriods(ListAll);
    return true;
}

void SortPeriods(QStringList &ListAll)
{
    const int n = int(ListAll.size());
    for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
            if (gbkCompare(ListAll.at(i), ListAll.at(j)) < 0)
                ListAll.swapItemsAt(i, j);
        }
    }
}

// Scans the path's GBK bytes from the end: each "." marks a dot, the first "\" or "/" ends
// the scan. A double-byte character whose second byte is 0x5C ends it too, as the byte scan
// sees a backslash there. The scan goes character by character so that characters GBK
// cannot hold stay as they are in the result.
QString FileBaseName(const QString &path)
{
    qsizetype start = 0;
    qsizetype dot = path.size();
    for (qsizetype i = path.size(); i > 0;) {
        qsizetype from = i - 1;
        if (from > 0 && path.at(from).isLowSurrogate() && path.at(from - 1).isHighSurrogate())
            --from;
        const QString character = path.mid(from, i - from);
        if (holdsSeparator(toGbk(character))) {
            start = i;
            break;
        }
        if (character == QLatin1String("."))
            dot = from;
        i = from;
    }
    return path.mid(start, qMax<qsizetype>(0, dot - start));
}

DataConnection::DataConnection()
{
    mQryDb.setConnection(&mAdoConDb);
}

void DataConnection::DataConnect(QWidget *parent, PeriodPanel &panel, QString &companyName)
{
    const QString fileName = ChooseDataFile(parent);
    if (fileName.isEmpty())
        return;
    if (ConnectFile(fileName, panel, companyName))
        return;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("系统提示"), QStringLiteral("不是有效的数据文件！"),
                    QMessageBox::Ok, parent);
    box.exec();
}

bool DataConnection::ConnectFile(const QString &fileName, PeriodPanel &panel, QString &companyName,
                                 QString *error)
{
    mDataFileName = fileName;
    mDataConnStr = WorkbookConnStr(fileName);
    if (!connectAndLoad(panel, error))
        return false;
    companyName = FileBaseName(fileName);
    return true;
}

bool DataConnection::Reconnect(const QString &fileName, PeriodPanel &panel, QString *error)
{
    mDataFileName = fileName;
    mDataConnStr = WorkbookConnStr(fileName);
    return connectAndLoad(panel, error);
}

bool DataConnection::connectAndLoad(PeriodPanel &panel, QString *error)
{
    mAdoConDb.disconnect();
    if (!mAdoConDb.connect(mDataConnStr)) {
        if (error)
            *error = mAdoConDb.errorString();
        return false;
    }
    return LoadPeriods(panel, error);
}

bool DataConnection::LoadPeriods(PeriodPanel &panel, QString *error)
{
    QStringList periods;
    const bool ok = corvanta::LoadPeriods(mQryDb, periods, error);
    panel.SetPeriods(periods);
    return ok;
}

void DataConnection::DataDisconnect(PeriodPanel &panel)
{
    mAdoConDb.disconnect();
    panel.ClearAllLists();
}

}  // namespace corvanta
