#pragma once
// Test support for the engine: a program folder in a temporary directory whose working rule
// database "Formats/$system" is written by SQL statements, and a context connected to it.

#include "engine/enginecontext.h"
#include "engine/systemdb.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace corvanta::test {

class ProgramFolder
{
public:
    ProgramFolder() { QDir(mDir.path()).mkpath(QStringLiteral("Formats")); }

    // AppPath of the folder, ending in "/".
    QString appPath() const { return mDir.path() + QLatin1Char('/'); }
    QString systemDbPath() const { return appPath() + QStringLiteral("Formats/$system"); }

    // Runs statements on "Formats/$system" (created when missing); false on the first failure.
    bool writeRuleDb(const QStringList &statements) const
    {
        const QString name = QUuid::createUuid().toString();
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(systemDbPath());
            ok = db.open();
            for (const QString &sql : statements) {
                QSqlQuery q(db);
                if (!ok || !q.exec(sql)) {
                    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
                    ok = false;
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

private:
    QTemporaryDir mDir;
};

// The parameter table TCs with the four meanings and one that is none of them.
inline QStringList ParameterTable()
{
    return {
        QStringLiteral("create table TCs (ID integer primary key, FCsID text, FCsName text)"),
        QStringLiteral("insert into TCs (FCsID, FCsName) values ('Cs1', '第1期'), ('Cs2', '第2期'),"
                       " ('Cs3', '第3期'), ('Cs4', '公司名称'), ('Cs5', '第4期')"),
    };
}

// Connects ctx to the rule database of folder, with period lists and a company name the test
// may change later.
struct PeriodState {
    QStringList ListFx;
    QStringList ListCz;
    QString CompanyName;
};

inline void ConnectContext(EngineContext &ctx, const ProgramFolder &folder, PeriodState &state)
{
    ctx.AppPath = folder.appPath();
    ctx.ListFx = [&state] { return state.ListFx; };
    ctx.ListCz = [&state] { return state.ListCz; };
    ctx.CompanyName = [&state] { return state.CompanyName; };
    QString error;
    ASSERT_TRUE(ReconnectSystemDb(ctx, &error)) << error.toStdString();
}

}  // namespace corvanta::test
