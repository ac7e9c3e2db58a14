#pragma once
// Test helper: the bytes of a small SQLite rule database, as embedded in a module file.

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Builds folder/rules.db from the statements (each must succeed) and returns its bytes.
inline QByteArray RuleDatabaseBytes(const QString &folder, const QStringList &statements)
{
    const QString path = folder + QStringLiteral("/rules.db");
    const QString connection = QStringLiteral("rule-database-bytes");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &statement : statements)
            EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}
