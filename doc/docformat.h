#pragma once
// The native file format of documents: templates, "Formats/$TmpFile" and "Files/R1", "R2", "R3".
// XML, versioned, pictures as base64 PNG inside; every item kind, tags, styles, spans, page setup
// and background round-trip. The format is described in doc/FORMAT.md.
//
// Loading never throws and never changes the target when it fails; errors name the file (when
// there is one) and the reason. Saving to a file goes through SaveFileWhole, so a failed save
// leaves the old file.

#include "doc/document.h"

#include <QByteArray>
#include <QString>

namespace corvanta {

class DocFormat {
public:
    // The newest version read and written. A document is written with the lowest version that
    // holds it: version 2 adds the borders of single cells.
    static constexpr int Version = 2;

    static QByteArray save(const Document &doc);
    static bool saveFile(const QString &path, const Document &doc, QString *error = nullptr);

    // Replaces target (items, styles, page setup, background) with the document in bytes.
    static bool load(const QByteArray &bytes, Document &target, QString *error = nullptr);
    static bool loadFile(const QString &path, Document &target, QString *error = nullptr);

    // Whether bytes start like a document of this format (a cheap test, not a validation).
    static bool looksLikeDocument(const QByteArray &bytes);
};

}  // namespace corvanta
