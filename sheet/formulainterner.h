#pragma once
// Shares one tree between the formulas of a workbook that are alike: a column of =B1*2,
// =B2*2, ... holds one tree (its references are offsets from the holding cell), which keeps
// the memory of large workbooks in proportion to their distinct formulas.

#include "sheet/formulanode.h"

#include <QByteArray>
#include <QHash>
#include <vector>

namespace corvanta {

class FormulaInterner
{
public:
    // The tree equal to tree met before, or tree itself, now known.
    FormulaPtr intern(FormulaPtr tree);
    // The tree decoded before for a formula token key (formulatokens.h); null when none.
    FormulaPtr byKey(const QByteArray &key) const { return m_byKey.value(key); }
    void rememberKey(const QByteArray &key, const FormulaPtr &tree) { m_byKey.insert(key, tree); }

private:
    QHash<size_t, std::vector<FormulaPtr>> m_trees;
    QHash<QByteArray, FormulaPtr> m_byKey;
};

}  // namespace corvanta
