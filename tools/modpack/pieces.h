#pragma once
// The pieces of a formula or condition as the rule database stores them: one line each in
// the formula, display, type and mode columns. Neighbouring literal pieces are joined.

#include <QString>
#include <QStringList>

namespace corvanta::modsource {

class Pieces
{
public:
    // Piece types the engine reads.
    static constexpr int kLiteral = 5;     // text copied as it stands
    static constexpr int kParameter = 6;   // a reference in a condition, substituted by its mode
    static constexpr int kPower = 7;       // wraps the operand before it in POWER(…, text)
    static constexpr int kAbs = 8;         // wraps the operand before it in ABS(…)
    static constexpr int kReference = 9;   // a variable in a formula, pasted as its value

    void literal(const QString &text);
    void piece(const QString &text, const QString &display, int type, int mode = 0);

    QString formula() const { return mFormula.join(QLatin1Char('\n')); }
    QString display() const { return mDisplay.join(QLatin1Char('\n')); }
    QString types() const { return mTypes.join(QLatin1Char('\n')); }
    QString modes() const { return mModes.join(QLatin1Char('\n')); }
    // The formula text as the engine joins it (for messages and checks).
    QString joined() const { return mFormula.join(QString()); }
    int count() const { return int(mFormula.size()); }

private:
    QStringList mFormula, mDisplay, mTypes, mModes;
    bool mLastLiteral = false;
};

}  // namespace corvanta::modsource
