#pragma once
// The data of a report table's chart as the chart step draws it, as lines of text, so that a
// test can read what a filled module's hidden charts show.

#include <QStringList>

namespace corvanta {

class TableItem;

// One line per series the chart draws (what has no figure already left out, as the chart
// leaves it out): "chart<TAB>ImagTag<TAB>kind<TAB>series title" followed by
// "<TAB>label<TAB>text" for each point, kind one of line, bar, pie, radar, gauge. A chart
// without series gives "chart<TAB>ImagTag<TAB>kind" alone; one that cannot be made
// "chart<TAB>ImagTag<TAB>error<TAB>reason". Texts are escaped as in itemlisting.h.
QStringList ListChartData(const QStringList &itemProps, const TableItem *table);

}  // namespace corvanta
