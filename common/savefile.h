#pragma once
// Saving a file whole or not at all: the bytes go to a temporary file beside the target that
// replaces it only once everything is written, so a failed save leaves the previous file.

#include <QByteArray>
#include <QString>

namespace corvanta {

// Writes bytes to path. On failure returns false with the system's reason in *reason (when given);
// the previous file, if any, is unchanged.
bool SaveFileWhole(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

}  // namespace corvanta
