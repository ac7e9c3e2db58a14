/*
 * Formats the error texts shown to the user, filling in their arguments with QString::arg.
 */
#include "shell/platformerror.h"

namespace corvanta {

QString FileOpenErrorText(const QString &path, const QString &reason)
{
    // The two-argument arg fills %1 and %2 in one pass, so a path that contains "%2" is not
    // substituted again.
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason);
}

QString FileCreateErrorText(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
}

QString StreamReadErrorText()
{
    return QStringLiteral("Stream read error");
}

QString InvalidIntegerErrorText(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

}  // namespace corvanta
