#pragma once
// Automatic matching of one organised sheet against one name column of a source sheet: every
// standard item (column 0, from row 1) is compared with every source row by ItemSimilarity,
// and the best pair of each item goes into the match table. Runs on the user-interface thread
// and pumps pending events after every compared row; a second run is refused while one goes.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace corvanta {

class MatchTable;
class Workbook;

class MatchRunner
{
public:
    // What the run reports while it goes; unset members do nothing, except pump, whose default
    // processes pending events.
    struct Progress {
        std::function<void(qint64 maximum)> start;  // shown with position 0
        std::function<void(qint64 steps)> advance;
        std::function<void()> pump;
        std::function<void()> finish;               // hidden, also when the run fails
    };

    // The workbooks are addressed afresh at every step; the runner keeps no sheet between steps.
    MatchRunner(Workbook &source, Workbook &organised, MatchTable &table);

    // Matches the organised sheet and the source sheet shown when the run starts. False when a
    // run is already going (errorString() empty) or when the run stopped on an error (the
    // records written so far stay; errorString() says why, "非法页码" for a missing table sheet).
    bool AutoMatchColumn(int nameColumn, const Progress &progress = Progress());

    bool isRunning() const { return mRunning; }
    QString errorString() const { return mError; }

private:
    void run(int nameColumn, const Progress &progress);
    void matchRow(int row, int nameColumn, const Progress &progress);
    int sourceRows() const;
    QString sourceText(int col, int row) const;
    QString itemName(int row) const;

    Workbook &mSource;
    Workbook &mOrganised;
    MatchTable &mTable;
    int mSourceSheet = 0;
    int mOrganisedSheet = 0;
    bool mRunning = false;
    QString mError;
};

}  // namespace corvanta
