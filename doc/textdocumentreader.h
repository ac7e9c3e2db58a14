#pragma once
// Reads a QTextDocument (as edited in a QTextEdit: header, footer, cover) back into a document:
// one text item per run of equal format, pictures from the document's image resources, tables
// with their spans, page breaks, anchors as hypertext styles. Formats are kept as styles of the
// given sheet, merged (a format that a style already has maps to that style).

#include "doc/document.h"

class QTextDocument;

namespace corvanta {

class TextDocumentReader {
public:
    // The items of text, with styles merged into base's sheet; base's page setup and background
    // are kept.
    static Document read(const QTextDocument &text, const Document &base);
};

}  // namespace corvanta
