#include "import/matchchoice.h"

#include "import/matchtable.h"

namespace corvanta {

namespace {

enum class Reading { Alone, FirstHalf, Pair };

bool pairFinds(const std::vector<SourceNames::RowScore> &rows, int r)
{
    const double pair = rows[r].joined;
    return pair >= MatchTable::kMatchedScore && pair > rows[r].alone && pair > rows[r - 1].alone;
}

// How each row is read: alone, or as one half of a name over two rows.
std::vector<Reading> readings(const std::vector<ItemScores> &items, int sourceRows)
{
    std::vector<Reading> reading(sourceRows, Reading::Alone);
    for (int r = 1; r < sourceRows; ++r) {
        for (const ItemScores &item : items) {
            if (int(item.rows.size()) == sourceRows && pairFinds(item.rows, r)) {
                reading[r - 1] = Reading::FirstHalf;
                reading[r] = Reading::Pair;
                break;
            }
        }
    }
    return reading;
}

double scoreOf(const SourceNames::RowScore &row, Reading reading)
{
    switch (reading) {
    case Reading::FirstHalf:
        return 0.0;
    case Reading::Pair:
        return row.joined;
    case Reading::Alone:
        break;
    }
    return row.alone;
}

std::vector<bool> fullMatchRows(const std::vector<ItemScores> &items, const std::vector<Reading> &reading)
{
    const int sourceRows = int(reading.size());
    std::vector<bool> taken(sourceRows, false);
    for (const ItemScores &item : items) {
        if (item.settled) {
            if (item.settledRow >= 0 && item.settledRow < sourceRows)
                taken[item.settledRow] = true;
            continue;
        }
        for (int r = 0; r < int(item.rows.size()); ++r) {
            if (scoreOf(item.rows[r], reading[r]) >= MatchTable::kSettledScore)
                taken[r] = true;
        }
    }
    return taken;
}

ItemChoice choose(const ItemScores &item, const std::vector<Reading> &reading, const std::vector<bool> &taken)
{
    ItemChoice choice;
    double best = item.stored;
    for (int r = 0; r < int(item.rows.size()); ++r) {
        const double score = scoreOf(item.rows[r], reading[r]);
        if (score <= best || (taken[r] && score < MatchTable::kSettledScore))
            continue;
        best = score;
        choice = {true, score, score >= MatchTable::kMatchedScore ? r : -1, reading[r] == Reading::Pair};
    }
    return choice;
}

}  // namespace

std::vector<ItemChoice> ChooseMatches(const std::vector<ItemScores> &items, int sourceRows)
{
    const std::vector<Reading> reading = readings(items, sourceRows);
    const std::vector<bool> taken = fullMatchRows(items, reading);
    std::vector<ItemChoice> choices;
    choices.reserve(items.size());
    for (const ItemScores &item : items)
        choices.push_back(item.settled ? ItemChoice() : choose(item, reading, taken));
    return choices;
}

}  // namespace corvanta
