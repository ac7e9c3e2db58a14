#pragma once
// Switching off glyph substitutions of a font's layout table (GSUB): the features named are taken
// out of every script's language systems, so a shaper never applies them.

#include <QByteArray>
#include <QString>

#include <set>

namespace cjkfont {

// Takes the features with these four-letter tags out of the GSUB table's language systems (in
// place; the table keeps its size). False with *error when the table is damaged.
bool DropFeatures(QByteArray &gsub, const std::set<QByteArray> &tags, int *dropped, QString *error);

}  // namespace cjkfont
