#include "doc/textstyle.h"

#include <cmath>

namespace corvanta {

bool TextStyle::looksLike(const TextStyle &other) const
{
    // Sizes equal to a millionth of a point: a size comes back from the editor's font.
    return fontFamily == other.fontFamily && std::fabs(sizePt - other.sizePt) < 1e-6 && bold == other.bold
        && italic == other.italic && underline == other.underline && strikeOut == other.strikeOut
        && overline == other.overline && script == other.script && color == other.color
        && backColor == other.backColor && hypertext == other.hypertext;
}

}  // namespace corvanta
