#pragma once
// No installed font is called 宋体 or SimSun; without help Qt falls back glyph by glyph to a sans
// face. This maps them onto the program's CJK serif (with its real bold face), on screen and in
// PDF: the serif derived from Noto Serif CJK SC in the program's Fonts/ folder, whose character
// map names every glyph by one character (PDF text reads back as written), or else the
// installed Noto Serif CJK SC.

#include <QString>
#include <QStringList>

namespace corvanta {

// Call after the QGuiApplication exists; fontFolder holds the program's own fonts (it may be
// missing). A later call for another folder adds its fonts and chooses the serif anew.
void InstallFontSubstitutes(const QString &fontFolder);

// The family that 宋体 and SimSun stand for.
QString CjkSerifFamily();

// The families that draw a text style's font: the family itself (or what it stands for), then
// the CJK serif for the Chinese characters the first lacks, so that these never come from
// whichever CJK face the system would pick.
QStringList DocumentFontFamilies(const QString &family);

}  // namespace corvanta
