#pragma once
// The page header, page footer and cover documents and their files "Files/R1", "Files/R2" and
// "Files/R3" below the program folder (the cover: page 1 the cover, page 2 the back cover).

#include "doc/document.h"

#include <QString>

namespace corvanta {

class HeaderFiles {
public:
    enum Kind { Header = 0, Footer = 1, Cover = 2 };
    static constexpr int KindCount = 3;
    // Larger files are refused unread (pictures make these documents a few MiB at most).
    static constexpr qint64 MaxFileSize = 256LL * 1024 * 1024;

    // "Files/R1", "Files/R2", "Files/R3".
    static QString fileName(Kind kind);
    // appPath ends in "/".
    static QString path(const QString &appPath, Kind kind);

    // An empty document of that kind: style sheet RVStyle1; the cover on A4 with margins
    // left 35, right 15, top 25, bottom 25 mm.
    static Document emptyDocument(Kind kind);

    // Replaces doc with the file's document (styles, page setup, background included). A missing
    // or damaged file leaves doc unchanged: false with *error naming the file and the reason.
    static bool load(const QString &path, Document &doc, QString *error = nullptr);
    // Writes doc whole (SaveFileWhole), creating the folder "Files" when it is missing; a failed save
    // leaves the old file and gives false with *error naming the file and the reason.
    static bool save(const QString &path, const Document &doc, QString *error = nullptr);
};

}  // namespace corvanta
