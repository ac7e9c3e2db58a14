#pragma once
// Shares one tree between the formulas of a workbook that are alike: a column of =B1*2,
// =B2*2, ... holds one tree (its references are offsets from the holding cell), which keeps
// the memory of large workbooks in proportion to their distinct formulas.

#include "sheet/formulanode.h"

#include <QHash>
#include <vector>

namespace corvanta {

class FormulaInterner
{
public:
    // The tree equal to tree met before, or tree itself, now known.
    FormulaPtr intern(FormulaPtr tree);

private:
    QHash<size_t, std::vector<FormulaPtr>> m_trees;
};

}  // namespace corvanta
