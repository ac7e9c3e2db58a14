#pragma once
// Lines of a multi-line field: split at CR LF, lone CR and lone LF; a break at the very end adds
// no line; an empty field has no lines.

#include <QString>
#include <QStringList>

namespace corvanta {

QStringList SplitFieldLines(const QString &field);

}  // namespace corvanta
