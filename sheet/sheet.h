#pragma once
// One sheet of a workbook: its name, cells addressed (column, row) from 0, hidden columns and
// merged ranges. Writes go through the owning Workbook, which recalculates dependent formulas
// and raises cellChanged only when a cell's content really changes.

#include "sheet/cell.h"
#include "sheet/cellmap.h"

#include <QList>
#include <QRect>
#include <QString>
#include <bitset>

namespace corvanta {

class Workbook;

// BIFF8 limits.
inline constexpr int kMaxColumns = 256;
inline constexpr int kMaxRows = 65536;

class Sheet
{
public:
    Sheet(Workbook *book, const QString &name);
    Sheet(const Sheet &) = delete;
    Sheet &operator=(const Sheet &) = delete;

    Workbook *workbook() const { return m_book; }
    QString name() const { return m_name; }  // the sheet caption as stored in the file
    void setName(const QString &name);
    int index() const;  // position in the workbook

    // --- reading ---------------------------------------------------------------
    // The cell at (col, row), or nullptr when the sheet holds none there.
    const Cell *cell(int col, int row) const;
    CellValue value(int col, int row) const;  // a formula's last result; empty when no cell
    // The text a user would edit: a number as entered ("1234.5", "3%" for a percent format),
    // "=" + formula for a formula, a text unchanged, "TRUE"/"FALSE", "#DIV/0!"; "" when empty.
    QString editText(int col, int row) const;
    // The value as shown: formatted with the cell's number format (general: up to 15
    // significant digits), a formula's result, "" when empty. Same as text().
    QString displayText(int col, int row) const;
    QString text(int col, int row) const { return displayText(col, row); }
    int backgroundColor(int col, int row) const;  // kNoFill when the cell has no fill
    QString numberFormat(int col, int row) const;

    // One more than the index of the last row that holds a cell (0 for an empty sheet).
    // A blank cell that carries a fill or format counts as held.
    int usedRowCount() const;
    int usedColumnCount() const;  // one more than the largest column index that holds a cell

    // Cells keyed by row * kMaxColumns + col; iteration runs row by row.
    const CellMap &cells() const { return m_cells; }
    static quint32 key(int col, int row) { return quint32(row) * kMaxColumns + quint32(col); }
    static int keyColumn(quint32 key) { return int(key % kMaxColumns); }
    static int keyRow(quint32 key) { return int(key / kMaxColumns); }
    static bool inRange(int col, int row) { return col >= 0 && col < kMaxColumns && row >= 0 && row < kMaxRows; }

    bool isColumnHidden(int col) const;
    QList<QRect> mergedRanges() const { return m_merged; }  // x = column, y = row

    // --- writing (recalculates dependents; cellChanged when the content changed) -------
    // Writes text as a user's entry would: a number text ("1234.50") becomes the number,
    // "3%" the number 0.03 with the format "0%", a leading "=" a formula, "" empties the cell,
    // anything else is a text. Coordinates outside the sheet are ignored.
    void setCellText(int col, int row, const QString &text);
    void setValue(int col, int row, const CellValue &value);
    // Sets a formula (text with or without "="); false and *error when it does not parse.
    bool setFormula(int col, int row, const QString &formula, QString *error = nullptr);
    void clearCell(int col, int row);

    void setBackgroundColor(int col, int row, int colorIndex);
    void setNumberFormat(int col, int row, const QString &format);
    void hideColumns(int first, int last, bool hidden = true);  // columns stay, only hidden
    void addMergedRange(const QRect &range);

    // --- raw access for readers and tools: no recalculation, no notification ---
    Cell &rawCell(int col, int row);  // creates the cell; (col, row) must be inRange
    void rawErase(int col, int row);
    void rawReserveRow(int row, int cells) { m_cells.reserve(row, cells); }
    void setColumnHidden(int col, bool hidden);

private:
    friend class Workbook;
    void putContent(int col, int row, Cell content);

    Workbook *m_book;
    QString m_name;
    CellMap m_cells;
    std::bitset<kMaxColumns> m_hidden;
    QList<QRect> m_merged;
};

}  // namespace corvanta
