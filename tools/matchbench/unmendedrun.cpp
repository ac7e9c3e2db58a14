#include "unmendedrun.h"

#include "common/texttrim.h"
#include "import/matchtable.h"
#include "import/similarity.h"
#include "sheet/workbook.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace corvanta {

void UnmendedAutoMatchColumn(Workbook &source, Workbook &organised, MatchTable &table, int nameColumn,
                             QProgressBar &bar)
{
    const int sourceSheet = source.activeSheet();
    const int s = organised.activeSheet();
    const int rows = source.page(sourceSheet).usedRowCount();
    const int items = organised.page(s).usedRowCount();
    bar.setRange(0, rows * (items - 1));
    bar.setValue(0);
    bar.show();
    for (int c = 1; c < items; ++c) {
        double best = table.MatchPercent(c, s);
        if (best >= MatchTable::kSettledScore) {
            bar.setValue(bar.value() + rows);
            QCoreApplication::processEvents();
            continue;
        }
        for (int r = 0; r < source.page(sourceSheet).usedRowCount(); ++r) {
            const QString x = TrimBlanksAndControls(source.page(sourceSheet).text(nameColumn, r));
            const QString y = TrimBlanksAndControls(organised.page(s).text(0, c));
            const double g = MatchTable::StoredScore(ItemSimilarity(x, y) * 100.0);
            if (g > best) {
                table.SetMatchPercent(c, s, g);
                best = g;
                if (g >= MatchTable::kMatchedScore) {
                    table.SetMatchText(c, s, source.page(sourceSheet).text(nameColumn, r));
                    table.SetMatchSource(c, s, sourceSheet, r, nameColumn);
                }
            }
            bar.setValue(bar.value() + 1);
            QCoreApplication::processEvents();
        }
    }
    bar.hide();
}

}  // namespace corvanta
