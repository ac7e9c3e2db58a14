#pragma once
// The organised-data workbook connection of the main window: DataFileName, DataConnStr, the
// connection AdoConDb with its period query QryDb, the commands "数据连接" and "数据断开", and
// the period-list rules LoadPeriods, SortPeriods and FileBaseName.

#include "db/connection.h"
#include "db/query.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace corvanta {

class PeriodPanel;

// The open dialog's filter "数据文件(*.xls)|*xls" as a Qt name filter.
QString DataFileFilter();
// Asks for an organised-data workbook (the main window's OpenFileD); empty when cancelled.
QString ChooseDataFile(QWidget *parent);

// Reads the field names at positions 1, 2 and 3 of "select * from [资产负债表$]" on QryDb into
// ListAll, then sorts it. False with *error when a step fails; ListAll is then as far as it got.
bool LoadPeriods(Query &QryDb, QStringList &ListAll, QString *error = nullptr);
// Exchange sort, descending by the unsigned bytes of the GBK text; a prefix is smaller.
void SortPeriods(QStringList &ListAll);
// The company name in a path: the text after its last "\" or "/" up to the first "." after
// it, scanned over GBK bytes; the whole name when it has no dot.
QString FileBaseName(const QString &path);

class DataConnection
{
public:
    DataConnection();

    QString DataFileName() const { return mDataFileName; }
    QString DataConnStr() const { return mDataConnStr; }
    Connection &AdoConDb() { return mAdoConDb; }

    // "数据连接": asks for a workbook and connects it; on failure shows "不是有效的数据文件！"
    // captioned "系统提示" over parent. Cancelling changes nothing.
    void DataConnect(QWidget *parent, PeriodPanel &panel, QString &companyName);
    // The part of "数据连接" after the dialog: stores the file and its connection string, then
    // connects, loads the periods and sets companyName. False with *error on failure; what
    // ran before the failure stays done.
    bool ConnectFile(const QString &fileName, PeriodPanel &panel, QString &companyName,
                     QString *error = nullptr);
    // Connects fileName as " 保存数据" and the sheet viewer do: like ConnectFile but keeping
    // the company name.
    bool Reconnect(const QString &fileName, PeriodPanel &panel, QString *error = nullptr);
    // "数据断开": closes AdoConDb and QryDb and empties the three period lists; the file name,
    // the connection string and the company name stay.
    void DataDisconnect(PeriodPanel &panel);

    // Refills ListAll of panel from the connected workbook.
    bool LoadPeriods(PeriodPanel &panel, QString *error = nullptr);

private:
    bool connectAndLoad(PeriodPanel &panel, QString *error);

    QString mDataFileName;
    QString mDataConnStr;
    Connection mAdoConDb;
    Query mQryDb;
};

}  // namespace corvanta
