/*
 * Keeps a sheet's cells as a vector of rows, each a vector of CellSlot sorted by column, with
 * m_count holding the total across all rows. Lookups and insertions binary-search a row through
 * position. find and get first check the row's last slot, so loading cells in column order appends
 * without searching. erase and squeeze drop trailing empty rows, but an empty row between occupied
 * ones stays in place. get indexes m_rows directly, so it expects a row of zero or more.
 */
#include "sheet/cellmap.h"

#include <algorithm>

namespace corvanta {

namespace {

// Gives the first slot whose column is not less than col; this relies on get and erase keeping
// each row sorted by column.
template <typename RowT>
auto position(RowT &row, int col)
{
    return std::lower_bound(row.begin(), row.end(), col, [](const CellSlot &s, int c) { return s.col < c; });
}

}  // namespace

const CellMap::Row &CellMap::row(int r) const
{
    // A shared empty row lets callers ask for any row number, negative or past the stored ones,
    // and iterate it without a check.
    static const Row empty;
    return r >= 0 && r < int(m_rows.size()) ? m_rows[size_t(r)] : empty;
}

const CellSlot *CellMap::find(int col, int row) const
{
    const Row &r = this->row(row);
    if (!r.empty() && r.back().col == col)  // the cell just appended, as loading asks for it
        return &r.back();
    const auto it = position(r, col);
    return it != r.end() && it->col == col ? &*it : nullptr;
}

CellSlot *CellMap::find(int col, int row)
{
    // Reuses the const lookup; casting away const is sound here only because this overload is
    // called on a non-const map.
    return const_cast<CellSlot *>(std::as_const(*this).find(col, row));
}

CellSlot &CellMap::get(int col, int row, bool *created)
{
    // Grows the table so the row can be indexed directly; any rows added before it are empty
    // vectors.
    if (row >= int(m_rows.size()))
        m_rows.resize(size_t(row) + 1);
    Row &r = m_rows[size_t(row)];
    if (created)
        *created = false;
    // A column past the row's last one appends without a search: col 5 after a last slot at column
    // 3 goes straight to the end.
    if (r.empty() || r.back().col < col) {
        ++m_count;
        if (created)
            *created = true;
        CellSlot &slot = r.emplace_back();
        // Columns are stored in 8 bits, so col is expected to lie between 0 and 255.
        slot.col = quint8(col);
        return slot;
    }
    // Otherwise the slot is inserted in sorted order; an existing slot is returned unchanged and
    // *created stays false.
    auto it = position(r, col);
    if (it == r.end() || it->col != col) {
        ++m_count;
        if (created)
            *created = true;
        CellSlot slot;
        slot.col = quint8(col);
        it = r.insert(it, slot);
    }
    return *it;
}

void CellMap::reserve(int row, int cells)
{
    // Out-of-range requests are ignored rather than growing the row table.
    if (row < 0 || row > 0xFFFF || cells <= 0 || cells > 256)
        return;
    if (row >= int(m_rows.size()))
        m_rows.resize(size_t(row) + 1);
    m_rows[size_t(row)].reserve(size_t(cells));
}

void CellMap::squeeze()
{
    // Trailing empty rows go first, so rowCount ends at the last occupied row.
    while (!m_rows.empty() && m_rows.back().empty())
        m_rows.pop_back();
    for (Row &r : m_rows) {
        if (r.capacity() > r.size())
            r.shrink_to_fit();
    }
}

void CellMap::erase(int col, int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    Row &r = m_rows[size_t(row)];
    const auto it = position(r, col);
    if (it == r.end() || it->col != col)
        return;
    r.erase(it);
    --m_count;
    // Only trailing empty rows are dropped; a row emptied in the middle stays as an empty vector.
    while (!m_rows.empty() && m_rows.back().empty())
        m_rows.pop_back();
}

void CellMap::clear()
{
    m_rows.clear();
    m_count = 0;
}

int CellMap::lastRow() const
{
    // Rows made by reserve or get can be empty, so the size of m_rows alone does not give the last
    // occupied row.
    for (int r = int(m_rows.size()) - 1; r >= 0; --r) {
        if (!m_rows[size_t(r)].empty())
            return r;
    }
    return -1;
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
