#pragma once
// OLE DB connection strings: reading a property out of one, and the two strings the system
// builds (the organised-data workbook's and the working rule database's).

#include <QString>

namespace corvanta {

// The value of property key (matched ignoring letter case and surrounding blanks), with its
// quotes removed ("" inside a double-quoted value is one quote). Blanks before an unquoted
// value are dropped, blanks after it kept. Empty when absent.
QString ConnectionProperty(const QString &connStr, const QString &key);

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Extended Properties=Excel 8.0;
// Persist Security Info=False". A path holding ";" or starting with a quote or a blank is
// written quoted so that it still reads back whole.
QString WorkbookConnStr(const QString &path);

// The working rule database's connection string for the program folder appPath (ending in
// "/"): the five pieces, with "/Formats/$system" after appPath.
QString SystemDbConnStr(const QString &appPath);

}  // namespace corvanta
