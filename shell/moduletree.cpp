/*
 * Tests a node's kind and appends nodes, asserting that each parent index already precedes its
 * child.
 */
#include "shell/moduletree.h"

namespace corvanta {

bool ModuleTree::isModule(int index) const
{
    return node(index).kindCode == QLatin1String(kModuleKind);
}

int ModuleTree::append(ModuleTreeNode node)
{
    Q_ASSERT(node.parent < count());
    mNodes.push_back(std::move(node));
    return count() - 1;
}

}  // namespace corvanta
