#pragma once
// What a formula reads: the ranges of its references, and of the names it uses, resolved for
// the cell that holds it.

#include <QRect>
#include <vector>

namespace corvanta {

class FormulaNode;
class Workbook;

struct FormulaTarget
{
    int sheet;
    QRect area;  // x column, y row
};

// Appends the ranges the formula at (sheet, col, row) reads to out. References to other
// workbooks and to sheets the workbook does not hold read nothing here.
void CollectFormulaTargets(const Workbook &book, int sheet, int col, int row, const FormulaNode &tree,
                           std::vector<FormulaTarget> &out);

}  // namespace corvanta
