#pragma once
// The no-figure mark: what the report shows in place of a figure that has no value (its period
// was not chosen, or a divisor is zero), in sentences, table cells and chart data cells alike.

#include <QString>

namespace corvanta {

inline const QString kNoFigure = QStringLiteral("—");  // U+2014

// Whether text, blanks round it aside, is the no-figure mark.
inline bool IsNoFigure(const QString &text)
{
    return text.trimmed() == kNoFigure;
}

}  // namespace corvanta
