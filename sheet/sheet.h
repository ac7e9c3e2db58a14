#pragma once
// One sheet of a workbook: its name, cells addressed (column, row) from 0, hidden columns and
// merged ranges. Writes go through the owning Workbook, which recalculates dependent formulas
// and raises cellChanged only when a cell's content really changes.

#include "sheet/cell.h"
#include "sheet/cellmap.h"
#include "sheet/cellstyle.h"
#include "sheet/cellvalue.h"
#include "sheet/formulanode.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <bitset>
#include <optional>
#include <vector>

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
    bool hasCell(int col, int row) const { return inRange(col, row) && m_cells.find(col, row); }
    std::optional<Cell> cell(int col, int row) const;  // a copy; nullopt when the sheet holds none
    CellValue value(int col, int row) const;  // a formula's last result; empty when no cell
    bool isFormula(int col, int row) const;
    FormulaPtr formula(int col, int row) const;  // the formula's tree; null when none
    QString formulaText(int col, int row) const;  // A1 text without "="; empty when none
    // False for a formula whose result this program does not compute (a function it does not
    // know, a reference to another workbook): it shows the result the file stored.
    bool isComputed(int col, int row) const;
    // Why a formula is not computed ("函数 BETADIST", "引用了其他工作簿"); empty when it is.
    QString notComputedReason(int col, int row) const;
    // The cells of the array formula that (col, row) belongs to; a null rect for none.
    QRect arrayRange(int col, int row) const;
    CellStyle style(int col, int row) const;
    // The text a user would edit: a number as entered ("1234.5", "3%" for a percent format),
    // "=" + formula for a formula ("{=...}" for an array formula), a text unchanged,
    // "TRUE"/"FALSE", "#DIV/0!"; "" when empty.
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
    size_t cellCount() const { return m_cells.size(); }

    // The stored cells, row by row; their contents through the slot readers below.
    const CellMap &cells() const { return m_cells; }
    CellValue valueOf(const CellSlot &slot) const;
    const CellStyle &styleOf(const CellSlot &slot) const { return m_styles[slot.style]; }
    int styleCount() const { return int(m_styles.size()); }
    const CellStyle &styleAt(int index) const { return m_styles[size_t(index)]; }
    FormulaPtr formulaOf(const CellSlot &slot) const;

    static quint32 key(int col, int row) { return quint32(row) * kMaxColumns + quint32(col); }
    static int keyColumn(quint32 key) { return int(key % kMaxColumns); }
    static int keyRow(quint32 key) { return int(key / kMaxColumns); }
    static bool inRange(int col, int row) { return col >= 0 && col < kMaxColumns && row >= 0 && row < kMaxRows; }

    bool isColumnHidden(int col) const;
    QList<QRect> mergedRanges() const { return m_merged; }  // x = column, y = row
    // Array formulas by the key of their top-left cell (which holds the formula): the range
    // they cover and the keys of the formula cells that belong to them.
    struct ArrayFormula
    {
        QRect range;
        std::vector<quint32> members;
    };
    const QHash<quint32, ArrayFormula> &arrayFormulas() const { return m_arrays; }

    // --- writing (recalculates dependents; cellChanged when the content changed) -------
    // Writes text as a user's entry would: a number text ("1234.50") becomes the number,
    // "3%" the number 0.03 with the format "0%", a leading "=" a formula, "" empties the cell,
    // anything else is a text. Coordinates outside the sheet are ignored, and so is a write
    // into an array formula (Excel does not change part of an array either).
    void setCellText(int col, int row, const QString &text);
    void setValue(int col, int row, const CellValue &value);
    // Sets a formula (text with or without "="); false and *error when it does not parse.
    bool setFormula(int col, int row, const QString &formula, QString *error = nullptr);
    void clearCell(int col, int row);

    void setBackgroundColor(int col, int row, int colorIndex);
    void setNumberFormat(int col, int row, const QString &format);
    void hideColumns(int first, int last, bool hidden = true);  // columns stay, only hidden
    void addMergedRange(const QRect &range);

    // --- raw access for readers, the recalculation and tools: no notification ---
    // (col, row) must be inRange. A value replaces the cell's content (the formula with it);
    // the cell keeps its style unless one is given (the sheet's style index).
    void rawSetValue(int col, int row, const CellValue &value, int styleIndex = -1);
    // A formula with its result; computed false marks a result this program did not compute.
    void rawSetFormula(int col, int row, FormulaPtr formula, const CellValue &result);
    // A formula's new result, keeping the formula; nothing for a cell without one.
    void rawSetResult(int col, int row, const CellValue &result, bool computed = true);
    void rawSetStyle(int col, int row, int styleIndex);
    int styleIndex(const CellStyle &style);  // the sheet's index of style, added when new
    void rawErase(int col, int row);
    void rawReserveRow(int row, int cells) { m_cells.reserve(row, cells); }
    void rawSqueeze() { m_cells.squeeze(); }
    // Makes the formula cell (col, row) part of the array formula over range.
    void rawSetArrayMember(int col, int row, const QRect &range);
    void setColumnHidden(int col, bool hidden);

private:
    friend class Workbook;
    struct FormulaSlot
    {
        FormulaPtr tree;
        bool computed = true;
        quint32 arrayAnchor = 0;  // key + 1 of the top-left cell of its array formula, 0 for none
    };

    void putValue(int col, int row, const CellValue &value);
    void putFormula(int col, int row, FormulaPtr formula);
    void storeValue(CellSlot &slot, const CellValue &value);
    void releaseValue(CellSlot &slot);
    void releaseFormula(int col, int row, CellSlot &slot);
    quint32 addText(const QString &text);
    bool insideArray(int col, int row) const;

    Workbook *m_book;
    QString m_name;
    CellMap m_cells;
    std::vector<QString> m_texts;        // by index; free entries listed in m_freeTexts
    std::vector<quint32> m_freeTexts;
    std::vector<CellStyle> m_styles;     // 0 is the default style
    std::vector<FormulaSlot> m_formulas; // by index; free entries listed in m_freeFormulas
    std::vector<quint32> m_freeFormulas;
    QHash<quint32, ArrayFormula> m_arrays;
    std::bitset<kMaxColumns> m_hidden;
    QList<QRect> m_merged;
};

}  // namespace corvanta
