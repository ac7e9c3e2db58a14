#include "import/matchrunner.h"

#include "common/texttrim.h"
#include "import/matchtable.h"
#include "import/similarity.h"
#include "sheet/workbook.h"

#include <QCoreApplication>
#include <algorithm>

namespace corvanta {

namespace {

// Clears the running flag however the run ends.
class RunningFlag
{
public:
    explicit RunningFlag(bool &flag) : mFlag(flag) { mFlag = true; }
    ~RunningFlag() { mFlag = false; }
    RunningFlag(const RunningFlag &) = delete;
    RunningFlag &operator=(const RunningFlag &) = delete;

private:
    bool &mFlag;
};

void pumpEvents(const MatchRunner::Progress &progress)
{
    if (progress.pump)
        progress.pump();
    else
        QCoreApplication::processEvents();
}

void advance(const MatchRunner::Progress &progress, qint64 steps)
{
    if (progress.advance)
        progress.advance(steps);
}

}  // namespace

MatchRunner::MatchRunner(Workbook &source, Workbook &organised, MatchTable &table)
    : mSource(source), mOrganised(organised), mTable(table)
{
}

bool MatchRunner::AutoMatchColumn(int nameColumn, const Progress &progress)
{
    if (mRunning) {
        mError.clear();
        return false;
    }
    RunningFlag running(mRunning);
    mError.clear();
    try {
        run(nameColumn, progress);
    } catch (const WorkbookError &error) {
        mError = error.message();
    } catch (const std::exception &error) {
        mError = QString::fromLocal8Bit(error.what());
    }
    if (progress.finish)
        progress.finish();
    return mError.isEmpty();
}

// The sheets shown at the start stay the run's sheets even if the user shows others meanwhile,
// so that no record is compared against another sheet's items.
void MatchRunner::run(int nameColumn, const Progress &progress)
{
    mSourceSheet = mSource.activeSheet();
    mOrganisedSheet = mOrganised.activeSheet();
    const Sheet *organised = mOrganised.sheet(mOrganisedSheet);
    const int items = organised ? organised->usedRowCount() : 0;
    if (progress.start)
        progress.start(qint64(sourceRows()) * std::max(items - 1, 0));
    for (int row = 1; row < items; ++row)
        matchRow(row, nameColumn, progress);
}

// The score compared and stored is the one the record will read back (two decimals), so a
// record reads as matched exactly when its source text and position were written.
void MatchRunner::matchRow(int row, int nameColumn, const Progress &progress)
{
    double best = mTable.MatchPercent(row, mOrganisedSheet);
    if (best >= MatchTable::kSettledScore) {
        advance(progress, sourceRows());
        pumpEvents(progress);
        return;
    }
    const int rows = sourceRows();
    for (int r = 0; r < rows; ++r) {
        const QString x = TrimBlanksAndControls(sourceText(nameColumn, r));
        const QString y = TrimBlanksAndControls(itemName(row));
        const double g = MatchTable::StoredScore(ItemSimilarity(x, y) * 100.0);
        if (g > best) {
            mTable.SetMatchPercent(row, mOrganisedSheet, g);
            best = g;
            if (g >= MatchTable::kMatchedScore) {
                mTable.SetMatchText(row, mOrganisedSheet, sourceText(nameColumn, r));
                mTable.SetMatchSource(row, mOrganisedSheet, mSourceSheet, r, nameColumn);
            }
        }
        advance(progress, 1);
        pumpEvents(progress);
    }
}

int MatchRunner::sourceRows() const
{
    const Sheet *sheet = mSource.sheet(mSourceSheet);
    return sheet ? sheet->usedRowCount() : 0;
}

QString MatchRunner::sourceText(int col, int row) const
{
    const Sheet *sheet = mSource.sheet(mSourceSheet);
    return sheet ? sheet->text(col, row) : QString();
}

QString MatchRunner::itemName(int row) const
{
    const Sheet *sheet = mOrganised.sheet(mOrganisedSheet);
    return sheet ? sheet->text(0, row) : QString();
}

}  // namespace corvanta
