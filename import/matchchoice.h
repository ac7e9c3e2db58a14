#pragma once
// What automatic matching records for the standard items of one run, decided once every item
// has scored every source row.
//
// Two rows are read as one name when some item finds them so: the pair scores at least 80 for
// it and higher than either row alone. The first row then names nothing, the second scores the
// pair for every item. Each item takes the first row of its highest score, when that is higher
// than its record holds; scores of 80 or more record the row. A row that is some item's 100 %
// match (in this run, or a settled record pointing to it) is not given to another item on a
// lower score: that item takes its next best row, or stays unmatched.

#include "import/sourcenames.h"

#include <vector>

namespace corvanta {

struct ItemScores {
    double stored = 0.0;     // the record's score when the run started
    bool settled = false;    // at 100 or more: not compared, rows empty
    int settledRow = -1;     // a settled record's row when it lies in the run's name column
    std::vector<SourceNames::RowScore> rows;  // the scores of every source row
};

struct ItemChoice {
    bool improved = false;   // the score rose above the record's: store it
    double score = 0.0;
    int row = -1;            // the matched row when score reaches 80; -1 otherwise
    bool joined = false;     // matched through the name joined with the row above
};

std::vector<ItemChoice> ChooseMatches(const std::vector<ItemScores> &items, int sourceRows);

}  // namespace corvanta
