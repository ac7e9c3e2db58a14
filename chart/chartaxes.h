#pragma once
// The axes of a line or bar chart: the value scale up the left with its gridlines and numbers,
// and the categories in equal slots under the plot, their labels wrapped to the slot.

#include "chart/chartscale.h"
#include "chart/chartscene.h"

#include <QList>
#include <QRectF>
#include <QStringList>

namespace corvanta {

class CategoryAxes
{
public:
    // The plot within area: the scale's numbers take its left, the category labels its bottom
    // (thinned out when the slots are too narrow for any text); depth is kept free at the top
    // and right for a 3-D view.
    CategoryAxes(const QRectF &area, const QStringList &categories, const ValueScale &scale,
                 qreal depth = 0);

    const QRectF &plot() const { return mPlot; }
    const ValueScale &scale() const { return mScale; }
    qreal slot() const;
    qreal center(int category) const;
    qreal y(double value) const;

    // Adds the gridlines, the zero line, the scale's numbers and the category labels.
    void addTo(ChartScene &scene) const;

    // Ticks that a scale over height pixels should have at most.
    static int ticksFor(qreal height);

private:
    // right: how far the labels may reach.
    void layOutCategories(const QStringList &categories, qreal right);

    QRectF mPlot;
    ValueScale mScale;
    int mCount = 0;
    QList<ChartLabel> mScaleLabels;
    QList<ChartLabel> mCategoryLabels;
};

}  // namespace corvanta
