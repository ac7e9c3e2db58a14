#pragma once
// Where each top-level item of a document landed in its rendered QTextDocument: a range of
// character positions per item, so a position (a click, a link) names its item and an item
// can be found in the layout. Items inside table cells map to their table.

#include <vector>

namespace corvanta {

class PositionMap {
public:
    void clear() { mRanges.clear(); }
    // Records the next item's range [start, end).
    void append(int start, int end) { mRanges.push_back({start, end}); }

    int itemCount() const { return int(mRanges.size()); }
    // The item whose range holds pos (the last one starting at or before pos); -1 when none.
    int itemAt(int pos) const;
    int startOf(int item) const;  // -1 outside the items
    int endOf(int item) const;    // -1 outside the items

private:
    struct Range {
        int start;
        int end;
    };
    std::vector<Range> mRanges;
};

}  // namespace corvanta
