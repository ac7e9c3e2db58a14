#pragma once
// A numbered paragraph style of a style sheet: alignment, line spacing, indents, spacing, background.

#include <QColor>
#include <QString>

namespace corvanta {

struct ParaStyle {
    enum class Align { Left, Center, Right, Justify };
    // The line spacings a document may hold, in percent.
    static constexpr int MinLineSpacing = 10;
    static constexpr int MaxLineSpacing = 1000;

    QString name;
    Align alignment = Align::Left;
    int lineSpacingPercent = 100;
    double leftIndentPt = 0;
    double rightIndentPt = 0;
    double firstIndentPt = 0;
    double spaceBeforePt = 0;
    double spaceAfterPt = 0;
    QColor background;  // invalid: none

    // Same look: every property but the name, lengths equal to a millionth of a point.
    bool looksLike(const ParaStyle &other) const;
    bool operator==(const ParaStyle &other) const = default;
};

}  // namespace corvanta
