#pragma once
// Builds a module's rule database: an SQLite 3 file made by running SQL script files in order
// (the shared table definitions, then the module's own rows).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvanta {

class RulesDatabase
{
public:
    // Runs the scripts on a new database and returns its file bytes; false with
    // errorString() naming the script and SQLite's message.
    bool build(const QStringList &scriptPaths, QByteArray *bytes);
    QString errorString() const { return mError; }

private:
    bool run(const QString &databasePath, const QStringList &scriptPaths);

    QString mError;
};

}  // namespace corvanta
