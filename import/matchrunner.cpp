#include "import/matchrunner.h"

#include "common/texttrim.h"
#include "import/matchchoice.h"
#include "import/matchscore.h"
#include "import/matchtable.h"
#include "import/sourcenames.h"
#include "sheet/workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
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

// Pumps pending events after every item and, within a long item, whenever the interval passed.
class Pump
{
public:
    explicit Pump(const MatchRunner::Progress &progress) : mProgress(progress) { mTimer.start(); }
    void now()
    {
        if (mProgress.pump)
            mProgress.pump();
        else
            QCoreApplication::processEvents();
        mTimer.start();
    }
    // Looks at the clock every few rows only: reading it costs more than scoring a row.
    void whenDue()
    {
        if (++mRows % 32 == 0 && mTimer.hasExpired(MatchRunner::kPumpMilliseconds))
            now();
    }
    void advance(qint64 steps)
    {
        if (mProgress.advance)
            mProgress.advance(steps);
    }

private:
    const MatchRunner::Progress &mProgress;
    QElapsedTimer mTimer;
    unsigned mRows = 0;
};

// Column 0 of every row of the organised sheet (row 0 the header); none without the sheet.
QStringList standardItems(const Sheet *organised)
{
    QStringList names;
    const int rows = organised ? organised->usedRowCount() : 0;
    for (int row = 0; row < rows; ++row)
        names << organised->text(0, row);
    return names;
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

// The names and items are read once, at the start: the sheets shown then stay the run's sheets
// even if the user shows others meanwhile, so no record is compared against another sheet.
void MatchRunner::run(int nameColumn, const Progress &progress)
{
    const int sourceSheet = mSource.activeSheet();
    const int organisedSheet = mOrganised.activeSheet();
    const QStringList itemNames = standardItems(mOrganised.sheet(organisedSheet));
    const SourceNames names(mSource.sheet(sourceSheet), nameColumn, mSynonyms, itemNames.mid(1));
    const int itemRows = int(itemNames.size());
    const int rows = names.rowCount();
    if (progress.start)
        progress.start(qint64(rows) * std::max(itemRows - 1, 0));

    Pump pump(progress);
    std::vector<ItemScores> items(std::max(itemRows - 1, 0));
    for (int row = 1; row < itemRows; ++row) {
        ItemScores &item = items[row - 1];
        item.stored = mTable.MatchPercent(row, organisedSheet);
        item.settled = item.stored >= MatchTable::kSettledScore;
        if (item.settled) {
            const MatchRecord record = mTable.ReadMatchRecord(row, organisedSheet);
            if (record.MatchSheet == sourceSheet && record.MatchCol == nameColumn)
                item.settledRow = record.MatchRow;
        } else {
            const PreparedName name = PrepareName(TrimBlanksAndControls(itemNames[row]), mSynonyms);
            names.scoreRows(name, item.rows, [&pump] { pump.whenDue(); });
        }
        pump.advance(rows);
        pump.now();
    }

    const std::vector<ItemChoice> choices = ChooseMatches(items, rows);
    for (int row = 1; row < itemRows; ++row) {
        const ItemChoice &choice = choices[row - 1];
        if (!choice.improved)
            continue;
        mTable.SetMatchPercent(row, organisedSheet, choice.score);
        if (choice.row >= 0) {
            mTable.SetMatchText(row, organisedSheet, names.matchedText(choice.row, choice.joined));
            mTable.SetMatchSource(row, organisedSheet, sourceSheet, choice.row, nameColumn);
        }
    }
}

}  // namespace corvanta
