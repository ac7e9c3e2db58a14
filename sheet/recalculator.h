#pragma once
// Keeps a workbook's formula results current: knows which formulas read which cells and, after
// a write, recomputes the formulas that depend on it, precedents first. A formula on a cycle
// gets the error #VALUE! instead of looping.

#include "sheet/areaindex.h"

#include <QHash>
#include <QRect>
#include <QSet>
#include <vector>

namespace corvanta {

class FormulaNode;
class Workbook;

class Recalculator
{
public:
    explicit Recalculator(Workbook &book) : m_book(book) {}

    // Formulas, sheets or sheet names changed: the dependency index is rebuilt when next needed.
    void invalidate() { m_valid = false; }
    // The formula of one cell was set, changed or removed: updates the index for that cell.
    void formulaChanged(int sheet, int col, int row);
    // Recomputes the formula at (sheet, col, row), if any, and every formula depending on it;
    // returns how many formulas were computed.
    int cellChanged(int sheet, int col, int row);
    int recalculateAll();

private:
    struct Target
    {
        int sheet;
        QRect area;  // x column, y row
    };
    using CellId = quint64;  // sheet << 32 | Sheet::key(col, row)

    void rebuild();
    void index(CellId formula, const FormulaNode &node);
    void unindex(CellId formula);
    void addDependents(CellId cell, QSet<CellId> &set, std::vector<CellId> &queue) const;
    void recompute(const QSet<CellId> &set);
    std::vector<CellId> precedentsIn(CellId formula, const QSet<CellId> &set) const;
    void evaluate(CellId formula, bool cyclic);

    Workbook &m_book;
    bool m_valid = false;
    QHash<CellId, std::vector<Target>> m_refs;       // formula -> what it reads
    QHash<CellId, std::vector<CellId>> m_pointDeps;  // single cell -> formulas reading it
    AreaIndex m_areaDeps;                            // area -> formulas reading it
};

}  // namespace corvanta
