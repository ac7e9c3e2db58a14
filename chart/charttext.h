#pragma once
// Label text: measured, wrapped to a width (between Chinese characters and at blanks, in lines
// of even length) and elided only when the lines allowed cannot hold it.

#include "chart/chartscene.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <limits>

namespace corvanta::ChartText {

inline constexpr qreal kUnbounded = std::numeric_limits<qreal>::max() / 4;

// text in at most maxLines lines no wider than width.
QStringList wrap(const QFont &font, const QString &text, qreal width, int maxLines);

// The box that lines take when drawn in font.
QSizeF size(const QFont &font, const QStringList &lines);

// A label of text, wrapped to width in at most maxLines lines, its rect at (0, 0).
ChartLabel label(const QString &text, LabelRole role, const QFont &font, const QColor &color,
                 qreal width = kUnbounded, int maxLines = 1);

// Whether the label shows its whole text.
bool isWhole(const ChartLabel &label);

}  // namespace corvanta::ChartText
