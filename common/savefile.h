#pragma once
// Saving a file whole or not at all: the bytes go to a temporary file beside the target that
// replaces it only once everything is written and synced, so a failed save leaves the previous
// file. A failure says why in the system's terms ("磁盘已满", "文件过大", "没有写入权限", ...).

#include <QByteArray>
#include <QString>

namespace corvanta {

// Writes bytes to path. On failure returns false with the cause in *reason (when given); the
// previous file, if any, is unchanged. The reason names the cause, not the file: callers put
// the file's name in front of it.
bool SaveFileWhole(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

// The cause of a failed file operation for an errno value, in Chinese where the cause is a
// common one (full disk, size limit, read-only place, no permission), else the system's text.
QString FileErrorReason(int errorNumber);

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which ends the process unless it
// is ignored; ignored, the write fails with EFBIG and is reported like a full disk. Every
// program and tool calls this first thing in main(); SaveFileWhole calls it too.
void IgnoreFileSizeSignal();

}  // namespace corvanta
