#pragma once
// The marks of a chart: small boxes that show a point's text beside the point, painted over
// the chart once it is laid out (the chart's own point labels cannot show grouped numbers).

#include <QList>
#include <QPointF>
#include <QString>

class QAbstractSeries;
class QChart;
class QPainter;

namespace corvanta {

class ChartMarks
{
public:
    // A mark for the point at data coordinates point of series (already in the chart); below
    // puts it under the point, as for a bar that reaches down.
    void add(QAbstractSeries *series, const QPointF &point, const QString &text,
             bool below = false);
    bool isEmpty() const { return mMarks.isEmpty(); }

    void paint(QPainter &painter, QChart &chart) const;

    // A value as marks show it: grouped by threes, at most three decimals, no trailing zeros.
    static QString valueText(double value);

private:
    struct Mark {
        QAbstractSeries *series;
        QPointF point;
        QString text;
        bool below;
    };
    QList<Mark> mMarks;
};

}  // namespace corvanta
