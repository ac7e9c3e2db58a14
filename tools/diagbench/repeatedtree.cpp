#include "repeatedtree.h"

#include <algorithm>

namespace corvanta::bench {

ModuleTree RepeatedTree(const ModuleTree &tree, int times)
{
    qsizetype digits = 1;
    for (int i = 0; i < tree.count(); ++i)
        digits = std::max(digits, tree.node(i).nodeId.size());
    qint64 step = 1;
    for (qsizetype d = 0; d < digits; ++d)
        step *= 10;
    ModuleTree result;
    for (int r = 0; r < times; ++r) {
        const int base = r * tree.count();
        for (int i = 0; i < tree.count(); ++i) {
            ModuleTreeNode node = tree.node(i);
            if (r > 0)
                node.nodeId = QString::number(r * step + node.nodeId.toLongLong());
            if (node.parent >= 0)
                node.parent += base;
            result.append(node);
        }
    }
    return result;
}

int ModuleCount(const ModuleTree &tree)
{
    int count = 0;
    for (int i = 0; i < tree.count(); ++i)
        count += tree.isModule(i) ? 1 : 0;
    return count;
}

}  // namespace corvanta::bench
