#pragma once
// Rich Text Format output of a document, as the report is exported for Word (which, like
// LibreOffice, opens it under a ".doc" name too). The style sheet goes with it; text is written
// as Unicode with a GBK (code page 936) variant for readers without Unicode; pictures as PNG;
// tables with spans, borders and cell colours; page size and margins. Tags are not written.

#include "doc/document.h"

#include <QByteArray>
#include <QString>

namespace corvanta {

class RtfWriter {
public:
    static QByteArray write(const Document &doc);
    // Saves through SaveFileWhole: a failed save leaves the old file. Errors name the file and why.
    static bool saveFile(const QString &path, const Document &doc, QString *error = nullptr);
};

}  // namespace corvanta
