#pragma once
// The cells of a sheet: one vector per row, sorted by column. Files store cells row by row, so
// loading appends without searching; iteration runs row by row, column by column.

#include "sheet/cell.h"

#include <QtGlobal>
#include <utility>
#include <vector>

namespace corvanta {

class CellMap
{
public:
    using Entry = std::pair<quint32, Cell>;  // key (row * 256 + column), cell
    using Row = std::vector<Entry>;

    class const_iterator
    {
    public:
        const_iterator(const std::vector<Row> *rows, size_t row, size_t pos) : m_rows(rows), m_row(row), m_pos(pos)
        {
            settle();
        }
        const Entry &operator*() const { return (*m_rows)[m_row][m_pos]; }
        const Entry *operator->() const { return &(*m_rows)[m_row][m_pos]; }
        const_iterator &operator++()
        {
            ++m_pos;
            settle();
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_row == other.m_row && m_pos == other.m_pos; }

    private:
        void settle()
        {
            while (m_row < m_rows->size() && m_pos >= (*m_rows)[m_row].size()) {
                ++m_row;
                m_pos = 0;
            }
        }
        const std::vector<Row> *m_rows;
        size_t m_row, m_pos;
    };

    const_iterator begin() const { return const_iterator(&m_rows, 0, 0); }
    const_iterator end() const { return const_iterator(&m_rows, m_rows.size(), 0); }
    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }

    const Cell *find(int col, int row) const;
    Cell *find(int col, int row);
    Cell &get(int col, int row);  // the cell, created empty when missing
    void reserve(int row, int cells);  // room for that many cells in the row
    void erase(int col, int row);
    int lastRow() const { return int(m_rows.size()) - 1; }  // -1 when empty
    int firstRow() const;
    const Row *row(int r) const { return r >= 0 && r < int(m_rows.size()) ? &m_rows[size_t(r)] : nullptr; }

private:
    std::vector<Row> m_rows;  // no empty rows at the end
    size_t m_count = 0;
};

}  // namespace corvanta
