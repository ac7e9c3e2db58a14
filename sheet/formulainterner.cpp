/*
 * Buckets trees by FormulaHash and confirms a match with SameFormula, because different trees can
 * share a hash.
 */
#include "sheet/formulainterner.h"

namespace corvanta {

FormulaPtr FormulaInterner::intern(FormulaPtr tree)
{
    std::vector<FormulaPtr> &alike = m_trees[FormulaHash(*tree)];
    for (const FormulaPtr &known : alike) {
        if (SameFormula(*known, *tree))
            return known;
    }
    alike.push_back(tree);
    return tree;
}

}  // namespace corvanta
