#include "doc/positionmap.h"

#include <algorithm>

namespace corvanta {

int PositionMap::itemAt(int pos) const
{
    // The last range starting at or before pos; an earlier one still holding pos wins over an
    // empty range that merely starts there.
    auto after = std::upper_bound(mRanges.begin(), mRanges.end(), pos,
                                  [](int p, const Range &r) { return p < r.start; });
    if (after == mRanges.begin())
        return -1;
    const int last = int(after - mRanges.begin()) - 1;
    for (int i = last; i >= 0 && mRanges[size_t(i)].start == mRanges[size_t(last)].start; --i)
        if (pos < mRanges[size_t(i)].end || mRanges[size_t(i)].start == mRanges[size_t(i)].end)
            return i;
    return last;
}

int PositionMap::startOf(int item) const
{
    return item >= 0 && item < itemCount() ? mRanges[size_t(item)].start : -1;
}

int PositionMap::endOf(int item) const
{
    return item >= 0 && item < itemCount() ? mRanges[size_t(item)].end : -1;
}

}  // namespace corvanta
