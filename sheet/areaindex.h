#pragma once
// Finds the formulas that read a range containing a given cell without looking at every
// range: a range is filed under each block of 64 rows it covers, a range over more than 8
// blocks in one list searched in full.

#include <QHash>
#include <QRect>
#include <functional>
#include <vector>

namespace corvanta {

class AreaIndex
{
public:
    void add(int sheet, const QRect &area, quint64 formula);
    void remove(int sheet, const QRect &area, quint64 formula);
    void clear();
    // Calls fn for each formula filed with a range of sheet that contains (col, row); a
    // formula reading several such ranges is named once per range.
    void forEachContaining(int sheet, int col, int row, const std::function<void(quint64)> &fn) const;

private:
    struct Entry
    {
        int sheet;
        QRect area;
        quint64 formula;
    };
    static bool isLarge(const QRect &area);
    static quint64 bucket(int sheet, int block);

    QHash<quint64, std::vector<Entry>> m_buckets;
    std::vector<Entry> m_large;
};

}  // namespace corvanta
