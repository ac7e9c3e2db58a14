#pragma once
// A connection to stored data opened from an OLE DB connection string: the working rule
// database (an SQLite file named by "Data Source") or, when "Extended Properties" says
// "Excel", an Excel 97-2003 workbook read whole into an in-memory SQLite database.
//
// A workbook gives one table per sheet, named sheet name + "$". Row 0 gives the field names
// (see WorkbookLoader for empty, numeric and repeated headers); every later row is a record
// whose cells are numbers or texts as stored (empty cells are null). Text columns compare
// ignoring ASCII letter case, as the original driver did.

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <map>

namespace corvanta {

class Query;

class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Disconnects, then opens what connStr names. False with errorString() when the file is
    // missing, unreadable or not of the named kind; the connection then stays disconnected.
    bool connect(const QString &connStr);
    // Closes the connection and every query on it. Harmless when not connected.
    void disconnect();

    bool isConnected() const { return mConnected; }
    bool isWorkbook() const { return mWorkbook; }
    QString connectionString() const { return mConnStr; }
    QString fileName() const { return mFileName; }
    QString errorString() const { return mError; }

    // True while the file on disk is the one that was read (same size and modification
    // time); a workbook read into memory does not see later changes by itself.
    bool isCurrent() const;

    // Table names without system tables, workbook sheets in sheet order ("资产负债表$").
    QStringList tableNames() const;

    // The Qt SQL connection, for models over it (valid while connected).
    QSqlDatabase database() const;

private:
    friend class Query;
    void attach(Query *query);
    void detach(Query *query);
    // The statement sql prepared on this connection, kept until it disconnects: a diagnosis
    // runs the same few statements thousands of times. nullptr with *error when it does not
    // prepare.
    QSqlQuery *statement(const QString &sql, QString *error);
    bool openSqliteFile(const QString &fileName);
    bool openWorkbook(const QString &fileName);
    bool fail(const QString &message);

    QString mName;
    QString mConnStr;
    QString mFileName;
    QString mError;
    bool mConnected = false;
    bool mWorkbook = false;
    qint64 mFileSize = -1;
    qint64 mFileTime = 0;
    QStringList mSheetTables;
    QSet<Query *> mQueries;
    std::map<QString, QSqlQuery> mStatements;
};

}  // namespace corvanta
