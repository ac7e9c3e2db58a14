#include "db/query.h"

#include "db/connection.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

namespace corvanta {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past a quoted piece that starts at pos with open and ends with close
// (a doubled close inside stands for itself).
int skipQuoted(const QString &sql, int pos, QChar close)
{
    for (int i = pos + 1; i < sql.size(); ++i) {
        if (sql.at(i) != close)
            continue;
        if (i + 1 < sql.size() && sql.at(i + 1) == close && close != QLatin1Char(']')) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return int(sql.size());
}

// Turns every ":name" outside quotes and brackets into "?" and lists the names in order.
QString translateStatement(const QString &sql, QStringList *names)
{
    QString out;
    int i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        int end = i + 1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
            end = skipQuoted(sql, i, c);
        else if (c == QLatin1Char('['))
            end = skipQuoted(sql, i, QLatin1Char(']'));
        else if (c == QLatin1Char(':') && i + 1 < sql.size() && isNameChar(sql.at(i + 1))) {
            while (end < sql.size() && isNameChar(sql.at(end)))
                ++end;
            names->append(sql.mid(i + 1, end - i - 1).toLower());
            out += QLatin1Char('?');
            i = end;
            continue;
        }
        out += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}

// translateStatement, done once for each statement text: the engine runs a few statements
// thousands of times.
QString positionalStatement(const QString &sql, QStringList *names)
{
    struct Translated {
        QString text;
        QStringList names;
    };
    static QHash<QString, Translated> translated;
    auto found = translated.constFind(sql);
    if (found == translated.constEnd()) {
        if (translated.size() > 1024)
            translated.clear();
        Translated t;
        t.text = translateStatement(sql, &t.names);
        found = translated.insert(sql, t);
    }
    *names = found->names;
    return found->text;
}

QVariant plain(const QVariant &value)
{
    return value.isNull() ? QVariant() : value;
}

}  // namespace

Query::Query(Connection *connection)
{
    setConnection(connection);
}

Query::~Query()
{
    if (mConnection)
        mConnection->detach(this);
    mConnection = nullptr;
    mOwnConnection.reset();
}

void Query::setConnection(Connection *connection)
{
    close();
    if (mConnection)
        mConnection->detach(this);
    mConnection = connection;
    if (mConnection)
        mConnection->attach(this);
}

void Query::setConnectionString(const QString &connStr)
{
    mOwnConnStr = connStr;
    if (!mOwnConnection)
        mOwnConnection = std::make_unique<Connection>();
    setConnection(mOwnConnection.get());
}

bool Query::ensureOwnConnection()
{
    if (!mOwnConnection || mConnection != mOwnConnection.get())
        return true;
    Connection &own = *mOwnConnection;
    if (own.isConnected() && own.connectionString() == mOwnConnStr && own.isCurrent())
        return true;
    if (own.connect(mOwnConnStr))
        return true;
    mError = own.errorString();
    return false;
}

void Query::setSql(const QString &sql)
{
    close();
    mSql = sql;
}

void Query::setParameter(const QString &name, const QString &value)
{
    mParameters.insert(name.toLower(), value);
}

void Query::clearParameters()
{
    mParameters.clear();
}

bool Query::open()
{
    close();
    mError.clear();
    if (!ensureOwnConnection())
        return false;
    if (!mConnection || !mConnection->isConnected()) {
        mError = QStringLiteral("查询“%1”没有打开的连接").arg(mSql);
        return false;
    }
    QStringList names;
    const QString text = positionalStatement(mSql, &names);
    QString reason;
    QSqlQuery *statement = mConnection->statement(text, &reason);
    if (!statement) {
        mError = QStringLiteral("查询“%1”无法执行：%2").arg(mSql, reason);
        return false;
    }
    QSqlQuery &query = *statement;
    for (int i = 0; i < names.size(); ++i)
        query.bindValue(i, mParameters.contains(names.at(i)) ? QVariant(mParameters.value(names.at(i))) : QVariant());
    if (!query.exec()) {
        mError = QStringLiteral("查询“%1”无法执行：%2").arg(mSql, query.lastError().text());
        query.finish();
        return false;
    }
    const QSqlRecord record = query.record();
    const int columns = record.count();
    mFields.reserve(columns);
    for (int i = 0; i < columns; ++i)
        mFields << record.fieldName(i);
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << plain(query.value(i));
        mRows << std::move(row);
    }
    query.finish();  // the statement is kept for its next run; its result is read
    mOpen = true;
    return true;
}

void Query::close()
{
    mOpen = false;
    mFields.clear();
    mFieldIndex.clear();
    mRows.clear();
}

void Query::connectionClosed()
{
    close();
}

bool Query::isOpen() const
{
    return mOpen;
}

int Query::fieldCount() const
{
    return int(mFields.size());
}

QString Query::fieldName(int position) const
{
    return mFields.value(position);
}

int Query::fieldIndex(const QString &name) const
{
    // Readers ask for the same few fields row after row: each name is searched for once.
    if (const auto known = mFieldIndex.constFind(name); known != mFieldIndex.constEnd())
        return known.value();
    int found = -1;
    for (int i = 0; i < mFields.size() && found < 0; ++i) {
        if (mFields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    }
    mFieldIndex.insert(name, found);
    return found;
}

int Query::rowCount() const
{
    return int(mRows.size());
}

QVariant Query::value(const QString &field, bool *ok) const
{
    return value(0, fieldIndex(field), ok);
}

QVariant Query::value(int position, bool *ok) const
{
    return value(0, position, ok);
}

QVariant Query::value(int row, const QString &field, bool *ok) const
{
    return value(row, fieldIndex(field), ok);
}

QVariant Query::value(int row, int position, bool *ok) const
{
    const bool known = mOpen && position >= 0 && position < mFields.size();
    if (ok)
        *ok = known;
    if (!known || row < 0 || row >= mRows.size())
        return QVariant();
    return mRows.at(row).at(position);
}

int Query::locate(const QString &field, const QString &text) const
{
    const int position = fieldIndex(field);
    if (!mOpen || position < 0)
        return -1;
    bool isNumber = false;
    const double number = text.trimmed().toDouble(&isNumber);
    for (int row = 0; row < mRows.size(); ++row) {
        const QVariant &v = mRows.at(row).at(position);
        if (v.isNull())
            continue;
        const bool numeric = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong
                             || v.typeId() == QMetaType::Int;
        if (numeric ? (isNumber && v.toDouble() == number) : v.toString() == text)
            return row;
    }
    return -1;
}

bool Query::lookup(const QString &keyField, const QString &keyText, const QStringList &fields,
                   QVariantList *values) const
{
    const int row = locate(keyField, keyText);
    if (row < 0)
        return false;
    QVariantList found;
    for (const QString &field : fields) {
        bool ok = false;
        found << value(row, field, &ok);
        if (!ok)
            return false;
    }
    *values = found;
    return true;
}

}  // namespace corvanta
