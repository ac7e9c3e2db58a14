#pragma once
// The chart settings of a report table's tag: the seven Integers "A3D", "GB", "GE", "RB",
// "RE", "X", "AType", then the texts "Title" and "ImagTag".

#include <QString>
#include <QStringList>

namespace corvanta {

// Chart kinds as "AType" numbers them; any other number names no chart.
enum class ChartKind { FastLine = 0, Bar = 1, Pie = 2, Radar = 3, Gauge = 4 };

struct ChartSettings {
    int a3d = 0;          // 0: flat; any other value: 3-D view
    int greenBegin = 0;   // "GB": the gauge's green range
    int greenEnd = 0;     // "GE"
    int redBegin = 0;     // "RB": the gauge's red range
    int redEnd = 0;       // "RE"
    int orientation = 0;  // "X": 0 one series per data row, 1 per data column, else none
    int kind = 0;         // "AType"
    QString title;        // empty: no title line
    QString imagTag;      // tag of the picture that receives the chart

    bool threeD() const { return a3d != 0; }
    bool hasKind(ChartKind k) const { return kind == int(k); }
};

// Reads the settings from the name=value lines of a table's tag (names ignore letter case).
// The Integers are read first, in the order above; the first that is missing or no Integer
// throws ChartError, whatever the chart kind.
ChartSettings ReadChartSettings(const QStringList &lines);

}  // namespace corvanta
