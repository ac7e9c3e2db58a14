#pragma once
// Automatic matching of one organised sheet against one name column of a source sheet: every
// standard item (column 0, from row 1) is scored against every source row (SourceNames), the
// choices are made for all items at once (ChooseMatches), and each improved record is written
// to the match table. Runs on the user-interface thread and pumps pending events after every
// standard item and at least every few milliseconds; a second run is refused while one goes.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace corvanta {

class ItemSynonyms;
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

    MatchRunner(Workbook &source, Workbook &organised, MatchTable &table);

    // The synonym table of the next runs; none (nullptr) at first. Not owned.
    void setSynonyms(const ItemSynonyms *synonyms) { mSynonyms = synonyms; }

    // Matches the organised sheet and the source sheet shown when the run starts, with the names
    // and items as they stand then. False when a run is already going (errorString() empty) or
    // when the run stopped on an error (errorString() says why, "非法页码" for a missing table
    // sheet; records are written only when every item was scored, so none is then changed).
    bool AutoMatchColumn(int nameColumn, const Progress &progress = Progress());

    bool isRunning() const { return mRunning; }
    QString errorString() const { return mError; }

    // Pending events are processed at least this often while items are scored.
    static constexpr int kPumpMilliseconds = 15;

private:
    void run(int nameColumn, const Progress &progress);

    Workbook &mSource;
    Workbook &mOrganised;
    MatchTable &mTable;
    const ItemSynonyms *mSynonyms = nullptr;
    bool mRunning = false;
    QString mError;
};

}  // namespace corvanta
