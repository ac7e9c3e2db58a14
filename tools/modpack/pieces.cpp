#include "tools/modpack/pieces.h"

namespace corvanta::modsource {

void Pieces::literal(const QString &text)
{
    if (text.isEmpty())
        return;
    if (mLastLiteral) {
        mFormula.last() += text;
        mDisplay.last() += text;
        return;
    }
    piece(text, text, kLiteral, 0);
    mLastLiteral = true;
}

void Pieces::piece(const QString &text, const QString &display, int type, int mode)
{
    mFormula << text;
    mDisplay << display;
    mTypes << QString::number(type);
    mModes << QString::number(mode);
    mLastLiteral = false;
}

}  // namespace corvanta::modsource
