#pragma once
// Computes a formula tree with Excel's rules: empty cells read as 0 or "", numeric texts count
// in arithmetic, other texts give #VALUE!, division by zero #DIV/0!, unknown sheets #REF!,
// unknown names and functions #NAME?; errors pass through operators.

#include "sheet/cellvalue.h"
#include "sheet/formulanode.h"

namespace corvanta {

class Workbook;

class FormulaEvaluator
{
public:
    // The formula sits on sheet sheetIndex of book; its own cell is irrelevant to A1 references.
    FormulaEvaluator(const Workbook &book, int sheetIndex) : m_book(book), m_sheet(sheetIndex) {}

    CellValue evaluate(const FormulaNode &node) const;

private:
    const Workbook &m_book;
    int m_sheet;
};

}  // namespace corvanta
