#pragma once
// The character map (cmap table) of a font: reading the Unicode mapping, and writing it back
// with the font's other subtables (variation sequences, Macintosh) kept as they were.

#include <QByteArray>
#include <QString>

#include <map>

namespace cjkfont {

using CharMap = std::map<quint32, quint16>;  // code point -> glyph index

// The font's Unicode mapping, from its full-repertoire subtable (format 12) or else its
// basic-plane one (format 4); false with *error when it has neither or they are damaged.
bool ReadCharMap(const QByteArray &cmap, CharMap *map, QString *error);

// The cmap table with every Unicode subtable (formats 4 and 12) written anew from map; other
// subtables are copied. False when the basic plane does not fit a format 4 subtable.
bool WriteCharMap(const QByteArray &original, const CharMap &map, QByteArray *cmap, QString *error);

}  // namespace cjkfont
