#pragma once
// Writes a module's rule database: an SQLite 3 file made from the shared table definitions
// (data/modules/schema.sql) and the compiled rows.

#include "tools/modpack/records.h"

#include <QByteArray>
#include <QString>

namespace corvanta::modsource {

class RulesDatabase
{
public:
    // The database file's bytes; false with errorString() naming SQLite's message.
    bool build(const QString &schemaSql, const ModuleRecords &records, QByteArray *bytes);
    QString errorString() const { return mError; }

private:
    bool write(const QString &path, const QString &schemaSql, const ModuleRecords &records);

    QString mError;
};

}  // namespace corvanta::modsource
