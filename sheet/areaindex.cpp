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
    return blockOf(area.bottom()) - blockOf(area.top()) + 1 > kMaxBlocks;
}

quint64 AreaIndex::bucket(int sheet, int block)
{
    return (quint64(quint32(sheet)) << 32) | quint32(block);
}

void AreaIndex::add(int sheet, const QRect &area, quint64 formula)
{
    const Entry entry{sheet, area, formula};
    if (isLarge(area)) {
        m_large.push_back(entry);
        return;
    }
    for (int b = blockOf(area.top()); b <= blockOf(area.bottom()); ++b)
        m_buckets[bucket(sheet, b)].push_back(entry);
}

void AreaIndex::remove(int sheet, const QRect &area, quint64 formula)
{
    auto same = [&](const Entry &e) { return e.formula == formula && e.sheet == sheet && e.area == area; };
    if (isLarge(area)) {
        std::erase_if(m_large, same);
        return;
    }
    for (int b = blockOf(area.top()); b <= blockOf(area.bottom()); ++b) {
        const auto it = m_buckets.find(bucket(sheet, b));
        if (it != m_buckets.end())
            std::erase_if(*it, same);
    }
}

void AreaIndex::clear()
{
    m_buckets.clear();
    m_large.clear();
}

void AreaIndex::forEachContaining(int sheet, int col, int row, const std::function<void(quint64)> &fn) const
{
    const QPoint cell(col, row);
    const auto it = m_buckets.constFind(bucket(sheet, blockOf(row)));
    if (it != m_buckets.constEnd()) {
        for (const Entry &e : *it) {
            if (e.area.contains(cell))
                fn(e.formula);
        }
    }
    for (const Entry &e : m_large) {
        if (e.sheet == sheet && e.area.contains(cell))
            fn(e.formula);
    }
}

}  // namespace corvanta
