#pragma once
// Settings held as name=value lines (table settings, the contents list): the value of the first
// line whose part before its first "=" equals the name, ignoring letter case. The value is
// everything after that "=", blanks kept; lines without "=" are skipped; a missing name reads
// as the empty text.

#include <QString>
#include <QStringList>

namespace corvanta {

QString NameValue(const QStringList &lines, const QString &name);

// The same over the lines of a multi-line text (split as SplitFieldLines splits a field).
QString NameValue(const QString &text, const QString &name);

}  // namespace corvanta
