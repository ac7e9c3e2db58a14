#include "rulesdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace corvanta {

bool RulesDatabase::build(const QStringList &scriptPaths, QByteArray *bytes)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        mError = QStringLiteral("cannot make a temporary folder: %1").arg(dir.errorString());
        return false;
    }
    const QString databasePath = dir.filePath(QStringLiteral("rules.db"));
    if (!run(databasePath, scriptPaths))
        return false;
    QFile file(databasePath);
    if (!file.open(QIODevice::ReadOnly)) {
        mError = QStringLiteral("%1: %2").arg(databasePath, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    return true;
}

bool RulesDatabase::run(const QString &databasePath, const QStringList &scriptPaths)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(databasePath.toUtf8().constData(), &db) != SQLITE_OK) {
        mError = QStringLiteral("%1: %2").arg(databasePath, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    for (const QString &script : scriptPaths) {
        QFile file(script);
        if (!file.open(QIODevice::ReadOnly)) {
            mError = QStringLiteral("%1: %2").arg(script, file.errorString());
            ok = false;
            break;
        }
        char *message = nullptr;
        if (sqlite3_exec(db, file.readAll().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            mError = QStringLiteral("%1: %2").arg(script, QString::fromUtf8(message));
            sqlite3_free(message);
            ok = false;
            break;
        }
    }
    sqlite3_close(db);
    return ok;
}

}  // namespace corvanta
