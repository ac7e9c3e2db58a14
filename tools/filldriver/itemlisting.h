#pragma once
// The items of a filled document as lines of text, one item a line, for tests and for
// reading a fill's result on the command line.

#include <QStringList>

namespace corvanta {

class Document;

// "text<TAB>style<TAB>tag<TAB>text" for a text item, "picture<TAB>WxH<TAB>tag" with the image's
// size in pixels, "pagebreak", and
// "table<TAB>rowsxcols<TAB>tag" followed by each cell's items as "  cell r,c: " + the item's line.
// CR, LF, TAB and "\" in texts and tags are written as \r, \n, \t and \\.
QStringList ListDocumentItems(const Document &doc);

// text with CR, LF, TAB and "\" written as \r, \n, \t and \\.
QString EscapeListedText(const QString &text);

}  // namespace corvanta
