/*
 * Files each distinct range once under an id, with the list of formulas that read it. A small
 * range is filed under each of its blocks, so a lookup reads one bucket plus the large list. A
 * range is either in buckets or in the large list, never both, so each id reaches fn at most once
 * per lookup.
 */
#include "sheet/areaindex.h"

namespace corvanta {

namespace {

constexpr int kBlockShift = 6;  // 64 rows per block
constexpr int kMaxBlocks = 8;

int blockOf(int row)
{
    return row >> kBlockShift;
}

}  // namespace

bool AreaIndex::isLarge(const QRect &area)
{
    // Rows 0 to 600 span blocks 0 to 9. That is 10 blocks, more than 8, so the range is large.
    return blockOf(area.bottom()) - blockOf(area.top()) + 1 > kMaxBlocks;
}

quint64 AreaIndex::bucket(int sheet, int block)
{
    // The sheet fills the high 32 bits and the block the low 32, so buckets of different sheets
    // never share a key.
    return (quint64(quint32(sheet)) << 32) | quint32(block);
}

void AreaIndex::add(int sheet, const QRect &area, quint64 formula)
{
    const Key key{sheet, area};
    auto found = m_ids.constFind(key);
    int id = 0;
    if (found != m_ids.constEnd()) {
        id = *found;
    } else {
        id = int(m_areas.size());
        m_areas.push_back(Area{sheet, area, {}});
        m_ids.insert(key, id);
        if (isLarge(area)) {
            m_large.push_back(id);
        } else {
            for (int b = blockOf(area.top()); b <= blockOf(area.bottom()); ++b)
                m_buckets[bucket(sheet, b)].push_back(id);
        }
    }
    // An already-known range only gains the formula; the formula is appended even if the range
    // already lists it.
    m_areas[size_t(id)].formulas.push_back(formula);
}

void AreaIndex::remove(int sheet, const QRect &area, quint64 formula)
{
    const auto found = m_ids.constFind(Key{sheet, area});
    if (found != m_ids.constEnd())
        std::erase(m_areas[size_t(*found)].formulas, formula);
}

void AreaIndex::clear()
{
    m_areas.clear();
    m_ids.clear();
    m_buckets.clear();
    m_large.clear();
}

void AreaIndex::forEachContaining(int sheet, int col, int row, const std::function<void(int area)> &fn) const
{
    const QPoint cell(col, row);
    // The bucket key includes the sheet, so its entries need only the cell test. Large ranges are
    // not keyed by sheet and are checked below.
    const auto it = m_buckets.constFind(bucket(sheet, blockOf(row)));
    if (it != m_buckets.constEnd()) {
        for (int id : *it) {
            if (m_areas[size_t(id)].rect.contains(cell))
                fn(id);
        }
    }
    for (int id : m_large) {
        const Area &a = m_areas[size_t(id)];
        if (a.sheet == sheet && a.rect.contains(cell))
            fn(id);
    }
}

}  // namespace corvanta
