#pragma once
// The naming table of a font: reading a name, and writing a table that names the font anew.

#include <QByteArray>
#include <QString>

#include <map>

namespace cjkfont {

// Name ids used here (OpenType "name" table).
enum NameId : quint16 {
    Copyright = 0, Family = 1, Subfamily = 2, UniqueId = 3, FullName = 4, Version = 5,
    PostScriptName = 6, Description = 10, License = 13, LicenseUrl = 14, TypographicFamily = 16,
};

// The Windows (platform 3) English name with that id; empty when the table has none.
QString ReadName(const QByteArray &name, NameId id);

// A naming table of Windows Unicode English records, one per given name.
QByteArray WriteNameTable(const std::map<NameId, QString> &names);

}  // namespace cjkfont
