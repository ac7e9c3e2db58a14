#pragma once
// Keeps a workbook's formula results current: knows which formulas read which cells and, after
// a write, recomputes the formulas that depend on it in one pass (recalcpass.h). The index of
// what reads what is built when a write first needs it, so loading a workbook does not pay
// for it.

#include "sheet/areaindex.h"
#include "sheet/recalcpass.h"

#include <QHash>
#include <vector>

namespace corvanta {

class Recalculator
{
public:
    explicit Recalculator(Workbook &book) : m_book(book) {}

    // Formulas, sheets, names or sheet names changed: the index is rebuilt when next needed.
    void invalidate();
    // The formula of one cell was set, changed or removed: updates the index for that cell.
    void formulaChanged(int sheet, int col, int row);
    // Recomputes the formula at (sheet, col, row), if any, and every formula depending on it;
    // returns how many formulas were computed.
    int cellChanged(int sheet, int col, int row);
    int recalculateAll();
    // Computes the formulas that hold no result yet (a file stored none, or they were set
    // while recalculation was off).
    int computeMissing(const LoadProgress &progress);

private:
    struct Target
    {
        int sheet;
        QRect area;  // x column, y row
    };

    void rebuild();
    void index(CellId formula);
    void unindex(CellId formula);
    std::vector<CellId> allFormulas(bool missingOnly) const;
    std::vector<CellId> dependents(CellId start);

    Workbook &m_book;
    bool m_valid = false;
    QHash<CellId, std::vector<Target>> m_refs;       // formula -> what it reads
    QHash<CellId, std::vector<CellId>> m_pointDeps;  // single cell -> formulas reading it
    AreaIndex m_areaDeps;                            // range -> formulas reading it
};

}  // namespace corvanta
