/*
 * Walks a formula tree and records the range behind each reference, resolved against the formula's
 * cell. A name is followed into its definition, and every other node is searched through its
 * arguments. Constants add nothing.
 */
#include "sheet/formuladependencies.h"

#include "sheet/formulanode.h"
#include "sheet/workbook.h"

namespace corvanta {

namespace {

// Deeper name chains stop quietly here, so a name defined through itself ends the walk instead of
// recursing forever.
constexpr int kMaxNameDepth = 16;

void collect(const Workbook &book, int sheet, int col, int row, const FormulaNode &node,
             std::vector<FormulaTarget> &out, int depth)
{
    switch (node.kind) {
    case FormulaNode::Kind::Ref:
    case FormulaNode::Kind::Area: {
        if (!node.book.isEmpty())
            return;
        // A sheet name the workbook does not hold gives a negative index, and that reference adds
        // nothing.
        const int target = node.sheet.isEmpty() ? sheet : book.findSheet(node.sheet);
        if (target >= 0)
            out.push_back(FormulaTarget{target, QRect(QPoint(node.first.columnAt(col), node.first.rowAt(row)),
                                                      QPoint(node.last.columnAt(col), node.last.rowAt(row)))
                                                    .normalized()});
        return;
    }
    // An unknown name, or one with no formula, adds nothing.
    case FormulaNode::Kind::Name:
        if (depth < kMaxNameDepth) {
            if (const DefinedName *name = book.findName(node.text, sheet); name && name->formula)
                collect(book, sheet, col, row, *name->formula, out, depth + 1);
        }
        return;
    default:
        for (const FormulaPtr &a : node.args)
            collect(book, sheet, col, row, *a, out, depth);
    }
}

}  // namespace

void CollectFormulaTargets(const Workbook &book, int sheet, int col, int row, const FormulaNode &tree,
                           std::vector<FormulaTarget> &out)
{
    collect(book, sheet, col, row, tree, out, 0);
}

}  // namespace corvanta
