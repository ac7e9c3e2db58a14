#pragma once
// The frame round every chart: the title at the top left and the legend of the scene's series
// centred at the bottom; the rest is left to the plot.

#include "chart/chartscene.h"

#include <QRectF>
#include <QString>

namespace corvanta {

// How the legend shows a series: a bar's square, a line with its marker, a radar's fill.
enum class LegendSample { None, Bar, Line, Area };

// Adds the title and, unless sample is None or there are no series, the legend to scene;
// answers the area left between them.
QRectF LayOutFrame(ChartScene &scene, const QString &title, LegendSample sample);

// The room kept along the picture's edge.
inline constexpr qreal kFrameMargin = 12;

}  // namespace corvanta
