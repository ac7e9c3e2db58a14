/*
 * Masks a window to a rounded rectangle the size of its current rect.
 */
#include "shell/roundedwindow.h"

#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace corvanta {

void ApplyRoundedRegion(QWidget *window)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(window->rect()), 10, 10);  // radii: half the 20 × 20 ellipse
    // The mask is taken from the size at the time of the call; a later resize keeps the old shape.
    window->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace corvanta
