#include "doc/textstyle.h"

namespace corvanta {

bool TextStyle::looksLike(const TextStyle &other) const
{
    return fontFamily == other.fontFamily && sizePt == other.sizePt && bold == other.bold
        && italic == other.italic && underline == other.underline && strikeOut == other.strikeOut
        && overline == other.overline && script == other.script && color == other.color
        && backColor == other.backColor && hypertext == other.hypertext;
}

}  // namespace corvanta
