#pragma once
// A statement run on a Connection, with ":" + name parameters set as text, and the rows of its
// result held after open(): read by field name (letter case ignored) or by position. A result
// without rows reads every field as null.
//
// A query either works on a given Connection or, after setConnectionString(), on a connection
// of its own (made again when the string or the file changed).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace corvanta {

class Connection;

class Query
{
public:
    explicit Query(Connection *connection = nullptr);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // Works on connection (not owned); closes the query.
    void setConnection(Connection *connection);
    // Works on a connection of its own to what connStr names; closes the query.
    void setConnectionString(const QString &connStr);
    Connection *connection() const { return mConnection; }

    void setSql(const QString &sql);
    QString sql() const { return mSql; }
    // Parameter ":name" of the statement, as text; names match ignoring letter case.
    // A parameter left unset is null.
    void setParameter(const QString &name, const QString &value);
    void clearParameters();

    // Runs the statement (again) and keeps its rows. False with errorString() when there is
    // no open connection or the statement fails; the query is then closed.
    bool open();
    void close();
    bool isOpen() const;
    QString errorString() const { return mError; }

    int fieldCount() const;
    QString fieldName(int position) const;
    // Position of a field by name, ignoring letter case; -1 when there is none.
    int fieldIndex(const QString &name) const;
    int rowCount() const;

    // Field of the first row: null when there is no row; *ok false (and null) when the query
    // is closed or has no such field.
    QVariant value(const QString &field, bool *ok = nullptr) const;
    QVariant value(int position, bool *ok = nullptr) const;
    QVariant value(int row, const QString &field, bool *ok = nullptr) const;
    QVariant value(int row, int position, bool *ok = nullptr) const;

    // First row whose field equals text (numbers compared as numbers), or -1.
    int locate(const QString &field, const QString &text) const;
    // The values of fields in the first row whose keyField equals keyText; false when no row
    // matches or a field is unknown.
    bool lookup(const QString &keyField, const QString &keyText, const QStringList &fields,
                QVariantList *values) const;

private:
    friend class Connection;
    bool ensureOwnConnection();
    void connectionClosed();

    Connection *mConnection = nullptr;
    std::unique_ptr<Connection> mOwnConnection;
    QString mOwnConnStr;
    QString mSql;
    QHash<QString, QString> mParameters;  // lower-case name -> value
    QString mError;
    bool mOpen = false;
    QStringList mFields;
    QVector<QVariantList> mRows;
    mutable QHash<QString, int> mFieldIndex;  // names asked for since open(), exactly as asked
};

}  // namespace corvanta
