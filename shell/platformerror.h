#pragma once
// The error texts that file and number handling report to the user, worded as the
// platform's own messages so they read the same wherever they arise.

#include <QString>

namespace corvanta {

// A file that cannot be opened for reading: names the file and the system's reason.
QString FileOpenErrorText(const QString &path, const QString &reason);
// A file that cannot be created or written.
QString FileCreateErrorText(const QString &path, const QString &reason);
// A read past the end of a file or stream.
QString StreamReadErrorText();
// A text that does not read as a decimal integer; quotes the text.
QString InvalidIntegerErrorText(const QString &text);

}  // namespace corvanta
