#include "sheet/cellmap.h"

#include <algorithm>

namespace corvanta {

namespace {

quint32 keyOf(int col, int row)
{
    return quint32(row) * 256 + quint32(col);
}

auto position(const CellMap::Row &row, quint32 key)
{
    return std::lower_bound(row.begin(), row.end(), key,
                            [](const CellMap::Entry &e, quint32 k) { return e.first < k; });
}

}  // namespace

const Cell *CellMap::find(int col, int row) const
{
    const Row *r = this->row(row);
    if (!r)
        return nullptr;
    const auto it = position(*r, keyOf(col, row));
    return it != r->end() && it->first == keyOf(col, row) ? &it->second : nullptr;
}

Cell *CellMap::find(int col, int row)
{
    return const_cast<Cell *>(std::as_const(*this).find(col, row));
}

Cell &CellMap::get(int col, int row)
{
    if (row >= int(m_rows.size()))
        m_rows.resize(size_t(row) + 1);
    Row &r = m_rows[size_t(row)];
    const quint32 key = keyOf(col, row);
    if (r.empty() || r.back().first < key) {
        ++m_count;
        return r.emplace_back(key, Cell()).second;
    }
    auto it = std::lower_bound(r.begin(), r.end(), key, [](const Entry &e, quint32 k) { return e.first < k; });
    if (it == r.end() || it->first != key) {
        ++m_count;
        it = r.insert(it, Entry(key, Cell()));
    }
    return it->second;
}

void CellMap::reserve(int row, int cells)
{
    if (row < 0 || row >= 65536 || cells <= 0 || cells > 256)
        return;
    if (row >= int(m_rows.size()))
        m_rows.resize(size_t(row) + 1);
    m_rows[size_t(row)].reserve(size_t(cells));
}

void CellMap::erase(int col, int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    Row &r = m_rows[size_t(row)];
    const quint32 key = keyOf(col, row);
    const auto it = std::lower_bound(r.begin(), r.end(), key, [](const Entry &e, quint32 k) { return e.first < k; });
    if (it == r.end() || it->first != key)
        return;
    r.erase(it);
    --m_count;
    while (!m_rows.empty() && m_rows.back().empty())
        m_rows.pop_back();
}

int CellMap::firstRow() const
{
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (!m_rows[r].empty())
            return int(r);
    }
    return -1;
}

}  // namespace corvanta
