#pragma once
// The stock picture that a chart that cannot be made shows instead: 174 × 165 pixels, 24-bit,
// white with the red text 分析有误 in its middle.

#include <QImage>

namespace corvanta {

QImage StockChartPicture();

}  // namespace corvanta
