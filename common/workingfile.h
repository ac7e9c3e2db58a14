#pragma once
// Writing a working file: a scratch copy the program makes anew each time before it reads it
// (the open module's rule database and template). Like a saved file it is written whole beside
// the old one first, so a failed write leaves the previous file; unlike a saved file it is not
// forced to the disk, which would cost every module open a wait on the disk.

#include <QByteArray>
#include <QString>

namespace corvanta {

// Writes bytes to path through a temporary file beside it. False with the system's reason in
// *reason (when given); the previous file, if any, is then unchanged.
bool SaveWorkingFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

}  // namespace corvanta
