#pragma once
// The cells of a sheet: one vector per row, sorted by column, of 16-byte slots. Files store
// cells row by row, so loading appends without searching; iteration runs row by row, column
// by column. A slot holds a number, Boolean or error in place and a text, style or formula by
// its index in the sheet's tables (Sheet owns those), which keeps a large workbook small.

#include <QtGlobal>
#include <vector>

namespace corvanta {

struct CellSlot
{
    quint8 col = 0;
    quint8 type = 0;      // CellValue::Type of the value, or of a formula's result
    quint16 style = 0;    // index into the sheet's styles; 0 is the default style
    quint32 formula = 0;  // index + 1 into the sheet's formulas; 0 for a plain value
    union {
        double number;
        quint32 index;    // a text's index in the sheet's texts; a Boolean; an error code
    } data = {0.0};

    bool isFormula() const { return formula != 0; }
};
static_assert(sizeof(CellSlot) == 16, "cells are kept small: large workbooks hold millions");

class CellMap
{
public:
    using Row = std::vector<CellSlot>;

    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }

    const CellSlot *find(int col, int row) const;
    CellSlot *find(int col, int row);
    // The slot, created empty (type 0, default style) when missing; *created says which.
    CellSlot &get(int col, int row, bool *created = nullptr);
    void reserve(int row, int cells);  // room for that many cells in the row
    void squeeze();  // gives back room reserved but not used
    void erase(int col, int row);
    void clear();

    int lastRow() const;   // the last row holding a cell, -1 when empty
    int firstRow() const;  // the first row holding a cell, -1 when empty
    int rowCount() const { return int(m_rows.size()); }  // rows stored, some possibly empty
    const Row &row(int r) const;  // an empty row outside the stored ones

private:
    std::vector<Row> m_rows;
    size_t m_count = 0;
};

}  // namespace corvanta
