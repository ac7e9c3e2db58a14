#include "chart/chartaxes.h"

#include "chart/charttext.h"

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

constexpr qreal kScaleSize = 10;
constexpr qreal kCategorySize = 11;
constexpr qreal kTickGap = 6;      // between the scale's numbers and the plot
constexpr qreal kCategoryGap = 5;  // between the plot and the category labels
constexpr qreal kSlotPadding = 6;  // kept free between neighbouring category labels

qreal crisp(qreal y) { return std::floor(y) + 0.5; }

}  // namespace

CategoryAxes::CategoryAxes(const QRectF &area, const QStringList &categories,
                           const ValueScale &scale, qreal depth)
    : mScale(scale), mCount(std::max<int>(1, int(categories.size())))
{
    qreal numbersWidth = 0;
    for (double tick : scale.ticks()) {
        ChartLabel label = ChartText::label(scale.text(tick), LabelRole::Axis,
                                            ChartStyle::font(kScaleSize), ChartStyle::mutedText());
        label.alignment = Qt::AlignRight | Qt::AlignVCenter;
        numbersWidth = std::max(numbersWidth, label.rect.width());
        mScaleLabels << label;
    }
    const qreal half = mScaleLabels.isEmpty() ? 0 : mScaleLabels.first().rect.height() / 2;
    mPlot = QRectF(area.left() + numbersWidth + kTickGap, area.top() + std::max(half, depth),
                   area.width() - numbersWidth - kTickGap - depth - 2, 0);
    mPlot.setBottom(area.bottom());
    layOutCategories(categories, area.right());
    qreal labelsHeight = 0;
    for (const ChartLabel &l : mCategoryLabels)
        labelsHeight = std::max(labelsHeight, l.rect.height());
    mPlot.setBottom(std::max(mPlot.top() + 10, area.bottom() - labelsHeight - kCategoryGap));
    for (ChartLabel &l : mCategoryLabels)
        l.rect.moveTop(mPlot.bottom() + kCategoryGap);
    const QList<double> ticks = scale.ticks();
    for (int i = 0; i < mScaleLabels.size(); ++i) {
        ChartLabel &l = mScaleLabels[i];
        l.rect.moveRight(mPlot.left() - kTickGap);
        l.rect.moveTop(y(ticks[i]) - l.rect.height() / 2);
    }
}

void CategoryAxes::layOutCategories(const QStringList &categories, qreal right)
{
    const QFont font = ChartStyle::font(kCategorySize);
    // A slot too narrow for two characters shows every k-th label, k chosen so that the
    // widest label (up to a few characters) fits on one line.
    int every = 1;
    if (slot() < ChartText::size(font, {QStringLiteral("国国")}).width() + kSlotPadding) {
        qreal widest = 0;
        for (const QString &c : categories)
            widest = std::max(widest, ChartText::size(font, {c}).width());
        widest = std::min(widest, ChartText::size(font, {QStringLiteral("国国国国国")}).width());
        every = std::max(1, int(std::ceil((widest + kSlotPadding) / std::max(slot(), 0.01))));
    }
    const qreal width = every * slot() - kSlotPadding;
    for (int j = 0; j < categories.size(); j += every) {
        ChartLabel label = ChartText::label(categories[j], LabelRole::Category, font,
                                            ChartStyle::text(), width, 3);
        // A thinned-out label that would reach past the plot's end is left out.
        label.rect.moveLeft(center(j) - label.rect.width() / 2);
        if (label.rect.right() > right)
            break;
        label.alignment = Qt::AlignHCenter | Qt::AlignTop;
        mCategoryLabels << label;
    }
}

qreal CategoryAxes::slot() const { return mPlot.width() / mCount; }

qreal CategoryAxes::center(int category) const
{
    return mPlot.left() + (category + 0.5) * slot();
}

qreal CategoryAxes::y(double value) const
{
    return mPlot.bottom() - mScale.fraction(value) * mPlot.height();
}

int CategoryAxes::ticksFor(qreal height)
{
    return std::clamp(int(height / 38) + 1, 3, 8);
}

void CategoryAxes::addTo(ChartScene &scene) const
{
    scene.plot = mPlot;
    const bool zeroInside = mScale.min() <= 0 && mScale.max() >= 0;
    const double base = zeroInside ? 0 : mScale.min();
    for (double tick : mScale.ticks()) {
        if (tick == base)
            continue;
        QPainterPath line;
        line.moveTo(mPlot.left(), crisp(y(tick)));
        line.lineTo(mPlot.right(), crisp(y(tick)));
        scene.add(line, QPen(ChartStyle::grid(), 1), Qt::NoBrush, ShapeRole::Grid);
    }
    QPainterPath axis;
    axis.moveTo(mPlot.left(), crisp(y(base)));
    axis.lineTo(mPlot.right(), crisp(y(base)));
    scene.add(axis, QPen(ChartStyle::axis(), 1), Qt::NoBrush, ShapeRole::Axis);
    scene.labels << mScaleLabels << mCategoryLabels;
}

}  // namespace corvanta
