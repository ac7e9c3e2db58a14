#pragma once
// The circular gauge, painted by our own code: a 270-degree dial with its scale, a green and a
// red range along the scale, a needle at the value and the point's label and value under it.

#include <QRectF>
#include <QString>

class QColor;
class QPainter;

namespace corvanta {

class ChartGauge
{
public:
    ChartGauge(double value, const QString &label);

    // A range runs from begin to end in scale units, either way round; an empty one shows none.
    void setGreenRange(double begin, double end);
    void setRedRange(double begin, double end);

    // The scale: 0 to 100, widened to round bounds when the value or a range lies outside.
    double minimum() const;
    double maximum() const;
    // The needle's angle in degrees, counter-clockwise from three o'clock: 225 at the minimum,
    // -45 at the maximum.
    double angleOf(double value) const;

    void paint(QPainter &painter, const QRectF &area) const;

private:
    struct Range {
        double begin = 0;
        double end = 0;
    };
    void paintDial(QPainter &painter, const QPointF &center, double radius) const;
    void paintRange(QPainter &painter, const QPointF &center, double radius, const Range &range,
                    const QColor &color) const;
    void paintScale(QPainter &painter, const QPointF &center, double radius) const;
    void paintNeedle(QPainter &painter, const QPointF &center, double radius) const;
    void paintReadout(QPainter &painter, const QPointF &center, double radius) const;
    double step() const;
    void rescale();

    double mValue;
    QString mLabel;
    Range mGreen;
    Range mRed;
    double mMin = 0;
    double mMax = 100;
};

}  // namespace corvanta
