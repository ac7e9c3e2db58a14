#pragma once
// No installed font is called 宋体 or SimSun; without help Qt falls back glyph by glyph to a sans
// face. This maps them onto the installed CJK serif (with its real bold face), on screen and in PDF.

namespace corvanta {

// Call once after the QGuiApplication exists.
void InstallFontSubstitutes();

}  // namespace corvanta
