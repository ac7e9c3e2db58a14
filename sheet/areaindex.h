#pragma once
// Finds the formulas that read a range containing a given cell without looking at every
// range: each distinct range is kept once with the formulas reading it, filed under each block
// of 64 rows it covers; a range over more than 8 blocks goes in one list searched in full.

#include <QHash>
#include <QRect>
#include <functional>
#include <vector>

namespace corvanta {

class AreaIndex
{
public:
    struct Area
    {
        int sheet;
        QRect rect;
        std::vector<quint64> formulas;
    };

    void add(int sheet, const QRect &area, quint64 formula);
    void remove(int sheet, const QRect &area, quint64 formula);
    void clear();
    // Calls fn with the id of each range of sheet that contains (col, row).
    void forEachContaining(int sheet, int col, int row, const std::function<void(int area)> &fn) const;
    const Area &area(int id) const { return m_areas[size_t(id)]; }
    int areaCount() const { return int(m_areas.size()); }

private:
    struct Key
    {
        int sheet;
        QRect rect;
        bool operator==(const Key &o) const { return sheet == o.sheet && rect == o.rect; }
    };
    friend size_t qHash(const Key &k, size_t seed)
    {
        return ::qHash(k.sheet, seed) ^ ::qHash(k.rect.left() | (k.rect.top() << 8), seed + 1)
            ^ ::qHash(k.rect.right() | (k.rect.bottom() << 8), seed + 2);
    }
    static bool isLarge(const QRect &area);
    static quint64 bucket(int sheet, int block);

    std::vector<Area> m_areas;
    QHash<Key, int> m_ids;
    QHash<quint64, std::vector<int>> m_buckets;
    std::vector<int> m_large;
};

}  // namespace corvanta
