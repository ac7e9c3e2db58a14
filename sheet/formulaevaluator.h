#pragma once
// Computes a formula tree with Excel's rules: empty cells read as 0 or "", numeric texts count
// in arithmetic, other texts give #VALUE!, division by zero #DIV/0!, unknown sheets #REF!,
// unknown names #NAME?; errors pass through operators. A range where one value is wanted is
// its cell in the formula's row or column (Excel's implicit intersection); in an array formula
// and in arguments Excel passes as arrays (SUMPRODUCT), operators and functions of single
// values apply element by element.

#include "sheet/cellvalue.h"
#include "sheet/formulacontext.h"
#include "sheet/formulanode.h"
#include "sheet/formulaoperand.h"

namespace corvanta {

class Workbook;

class Evaluator
{
public:
    explicit Evaluator(const EvalContext &context) : m_ctx(context) {}

    EvalContext &context() { return m_ctx; }
    // The node's operand: references stay ranges. Throws CannotCompute.
    Operand eval(const FormulaNode &node);
    // The operand evaluated with arrayMode set as given (restored afterwards).
    Operand evalAs(const FormulaNode &node, bool arrayMode);
    // One value of an operand: a range's cell in the formula's row or column, an array's
    // first value; #VALUE! when a range has no such cell.
    CellValue scalar(const Operand &operand) const;
    // A range or value as an array of its values (a range's empty cells are empty values).
    ValueArrayPtr toArray(const Operand &operand) const;

private:
    Operand reference(const FormulaNode &node);
    Operand name(const FormulaNode &node);
    Operand unary(const FormulaNode &node);
    Operand binary(const FormulaNode &node);
    Operand rangeOperator(const QString &op, const Operand &a, const Operand &b) const;
    Operand function(const FormulaNode &node);

    EvalContext m_ctx;
};

// Excel's operators on single values ("+", "-", "*", "/", "^", "&", "=", "<>", "<", ">",
// "<=", ">=").
CellValue ApplyOperator(const QString &op, const CellValue &a, const CellValue &b);
// Excel's order of values: numbers before texts before Booleans; texts without letter case;
// an empty value takes the other side's type. Negative, 0 or positive.
int CompareValues(CellValue a, CellValue b);

// The value a cell shows for its formula tree; throws CannotCompute when this program cannot
// compute it. An empty result reads as 0, as a formula reading an empty cell shows.
CellValue EvaluateFormula(const EvalContext &context, const FormulaNode &tree);

// The compact form kept for tools and tests: the value, or #NAME? when not computable.
class FormulaEvaluator
{
public:
    FormulaEvaluator(const Workbook &book, int sheetIndex, int col = 0, int row = 0)
        : m_book(book), m_sheet(sheetIndex), m_col(col), m_row(row)
    {
    }
    CellValue evaluate(const FormulaNode &node) const;

private:
    const Workbook &m_book;
    int m_sheet, m_col, m_row;
};

}  // namespace corvanta
