#include "db/connectionstring.h"

namespace corvanta {

namespace {

// Reads one value starting at pos (after "="), up to the next ";" outside quotes.
// A value that starts with a quote runs to the matching quote; a doubled quote inside
// stands for one.
QString readValue(const QString &text, int &pos)
{
    while (pos < text.size() && text.at(pos) == QLatin1Char(' '))
        ++pos;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('"') || text.at(pos) == QLatin1Char('\''))) {
        const QChar quote = text.at(pos++);
        QString value;
        while (pos < text.size()) {
            const QChar c = text.at(pos++);
            if (c != quote) {
                value += c;
            } else if (pos < text.size() && text.at(pos) == quote) {
                value += quote;
                ++pos;
            } else {
                break;
            }
        }
        while (pos < text.size() && text.at(pos) != QLatin1Char(';'))
            ++pos;
        return value;
    }
    // Blanks before the value were skipped; those after it are part of it (a file name may end
    // in a blank).
    const int end = text.indexOf(QLatin1Char(';'), pos);
    const int stop = end < 0 ? int(text.size()) : end;
    const QString value = text.mid(pos, stop - pos);
    pos = stop;
    return value;
}

}  // namespace

QString ConnectionProperty(const QString &connStr, const QString &key)
{
    const QString wanted = key.trimmed();
    int pos = 0;
    while (pos < connStr.size()) {
        const int eq = connStr.indexOf(QLatin1Char('='), pos);
        if (eq < 0)
            break;
        const QString name = connStr.mid(pos, eq - pos).trimmed();
        pos = eq + 1;
        const QString value = readValue(connStr, pos);
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return value;
        ++pos;  // past ";"
    }
    return QString();
}

QString WorkbookConnStr(const QString &path)
{
    QString source = path;
    if (path.contains(QLatin1Char(';')) || path.startsWith(QLatin1Char('"'))
        || path.startsWith(QLatin1Char('\'')) || path.startsWith(QLatin1Char(' '))) {
        source = QLatin1Char('"') + QString(path).replace(QLatin1String("\""), QLatin1String("\"\""))
                 + QLatin1Char('"');
    }
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + source
           + QStringLiteral(";Extended Properties=Excel 8.0;Persist Security Info=False");
}

QString SystemDbConnStr(const QString &appPath)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=") + appPath
           + QStringLiteral("/Formats/$system;Mode=Share Deny None;Extended Properties=\"\";"
                            "Persist Security Info=False;Jet OLEDB:System database=\"\";"
                            "Jet OLEDB:Registry Path=\"\";Jet OLEDB:Database Password=\"\";"
                            "Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=1;")
           + QStringLiteral("Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk Transactions=1;"
                            "Jet OLEDB:New Database Password=\"\";Jet OLEDB:Create System Database=False;")
           + QStringLiteral("Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;"
                            "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False");
}

}  // namespace corvanta
