#pragma once
// Automatic matching by the rules as first written, for comparison: every standard item against
// every source row, each pair normalised and compared afresh, a record written whenever its
// score improves, the progress bar advanced and pending events processed after every pair.

class QProgressBar;

namespace corvanta {

class MatchTable;
class Workbook;

void UnmendedAutoMatchColumn(Workbook &source, Workbook &organised, MatchTable &table, int nameColumn,
                             QProgressBar &bar);

}  // namespace corvanta
