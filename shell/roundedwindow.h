#pragma once
// Round corners for borderless windows (the splash and the About box): the window's region
// becomes a rounded rectangle over its whole size with 20 × 20 corner ellipses.

class QWidget;

namespace corvanta {

void ApplyRoundedRegion(QWidget *window);

}  // namespace corvanta
