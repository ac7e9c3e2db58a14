#pragma once
// The OLE2 compound-file container of Excel 97-2003 workbooks, through libgsf: takes the
// "Workbook" stream out of a file (or a file's bytes) and wraps a stream into a new container.
// Stream names compare without letter case, as in compound files ("WORKBOOK" is found).
// Kept apart because glib's headers clash with Qt's keywords.

#include <QByteArray>
#include <QString>

namespace corvanta {

enum class Ole2Status {
    Ok,
    NotOle2,       // the bytes are no compound file
    NoWorkbook,    // no "Workbook" stream (a BIFF5 "Book" stream counts as none)
    Unreadable,    // the container is damaged
};

// Largest file we open as a workbook; anything bigger is refused before reading.
inline constexpr qint64 kMaxWorkbookFileSize = 256 * 1024 * 1024;

Ole2Status ReadWorkbookStream(const QByteArray &file, QByteArray *stream, QString *detail);
// The same read from the file at path, without holding the whole file in memory.
Ole2Status ReadWorkbookStreamFromFile(const QString &path, QByteArray *stream, QString *detail);
// The bytes of a compound file holding stream as "Workbook"; empty on failure.
QByteArray MakeWorkbookFile(const QByteArray &stream, QString *detail);

}  // namespace corvanta
