#include "chart/chartframe.h"

#include "chart/charttext.h"

#include <algorithm>

namespace corvanta {

namespace {

constexpr qreal kTitleSize = 14;
constexpr qreal kLegendSize = 11;
constexpr qreal kLegendSpacing = 16;  // between entries
constexpr qreal kSampleGap = 5;       // between a sample and its text
constexpr int kLegendRows = 3;

qreal sampleWidth(LegendSample sample)
{
    switch (sample) {
    case LegendSample::Line:
        return 26;
    case LegendSample::Area:
        return 16;
    default:
        return 10;
    }
}

void addSample(ChartScene &scene, LegendSample sample, const SeriesStyle &style, int index,
               const QPointF &left)
{
    const QColor color = style.color;
    QPainterPath path;
    switch (sample) {
    case LegendSample::Line: {
        path.moveTo(left);
        path.lineTo(left + QPointF(sampleWidth(sample), 0));
        scene.add(path, QPen(color, style.lineWidth, style.line, Qt::FlatCap), Qt::NoBrush,
                  ShapeRole::Legend, index);
        const QPointF mid = left + QPointF(sampleWidth(sample) / 2, 0);
        scene.add(ChartStyle::markerPath(style.marker, mid, style.markerSize), QPen(Qt::white, 1), color,
                  ShapeRole::Legend, index);
        break;
    }
    case LegendSample::Area: {
        path.addRect(QRectF(left.x(), left.y() - 5, sampleWidth(sample), 10));
        QColor fill = color;
        fill.setAlphaF(0.25);
        scene.add(path, QPen(color, 1.5, style.line), fill, ShapeRole::Legend, index);
        break;
    }
    default:
        path.addRect(QRectF(left.x(), left.y() - 5, 10, 10));
        scene.add(path, Qt::NoPen, color, ShapeRole::Legend, index);
        break;
    }
}

struct LegendEntry {
    int series;
    ChartLabel label;
    qreal width;  // sample, gap and text
};

// The entries in rows no wider than width; entries past the last row allowed are left out.
QList<QList<LegendEntry>> legendRows(const ChartScene &scene, LegendSample sample, qreal width)
{
    QList<QList<LegendEntry>> rows;
    qreal used = 0;
    const qreal textWidth = width - sampleWidth(sample) - kSampleGap;
    for (int i = 0; i < scene.series.size(); ++i) {
        ChartLabel label = ChartText::label(scene.series[i].title, LabelRole::Legend,
                                            ChartStyle::font(kLegendSize), ChartStyle::mutedText(),
                                            textWidth);
        label.series = i;
        const qreal entry = sampleWidth(sample) + kSampleGap + label.rect.width();
        if (rows.isEmpty() || used + kLegendSpacing + entry > width) {
            if (rows.size() == kLegendRows)
                break;
            rows.append(QList<LegendEntry>());
            used = -kLegendSpacing;
        }
        rows.last().append(LegendEntry{i, label, entry});
        used += kLegendSpacing + entry;
    }
    return rows;
}

// Lays out the legend upwards from bottom; answers its top.
qreal addLegend(ChartScene &scene, LegendSample sample, const QRectF &area)
{
    const QList<QList<LegendEntry>> rows = legendRows(scene, sample, area.width());
    const qreal rowHeight = ChartText::size(ChartStyle::font(kLegendSize), {QStringLiteral("国")}).height();
    qreal top = area.bottom() - rows.size() * rowHeight;
    const qreal legendTop = top;
    for (const QList<LegendEntry> &row : rows) {
        qreal width = -kLegendSpacing;
        for (const LegendEntry &e : row)
            width += kLegendSpacing + e.width;
        qreal x = area.center().x() - width / 2;
        for (LegendEntry e : row) {
            addSample(scene, sample, scene.series[e.series], e.series,
                      QPointF(x, top + rowHeight / 2));
            e.label.rect.moveTopLeft(QPointF(x + sampleWidth(sample) + kSampleGap,
                                             top + (rowHeight - e.label.rect.height()) / 2));
            e.label.alignment = Qt::AlignLeft | Qt::AlignVCenter;
            scene.labels.append(e.label);
            x += e.width + kLegendSpacing;
        }
        top += rowHeight;
    }
    return legendTop;
}

}  // namespace

QRectF LayOutFrame(ChartScene &scene, const QString &title, LegendSample sample)
{
    QRectF area = ChartScene::frame().adjusted(kFrameMargin, kFrameMargin - 2, -kFrameMargin,
                                               -kFrameMargin + 2);
    if (!title.trimmed().isEmpty()) {
        ChartLabel label = ChartText::label(title, LabelRole::Title,
                                            ChartStyle::font(kTitleSize, true), ChartStyle::text(),
                                            area.width(), 2);
        label.rect.moveTopLeft(area.topLeft());
        label.alignment = Qt::AlignLeft | Qt::AlignTop;
        scene.labels.append(label);
        area.setTop(label.rect.bottom() + 8);
    }
    if (sample != LegendSample::None && !scene.series.isEmpty())
        area.setBottom(addLegend(scene, sample, area) - 8);
    return area;
}

}  // namespace corvanta
