#include "engine/ruletree.h"

#include <utility>

namespace corvanta {

RuleTree::RuleTree(const std::vector<RuleTreeRow> &rows)
{
    for (const RuleTreeRow &row : rows) {
        const int index = int(mNodes.size());
        mNodes.push_back(Node{row.id, {}});
        mSet.push_back(index);
        mTop.push_back(index);
        const int parent = findKey(row.parentId);
        if (parent >= 0)
            hangBelow(index, parent);
        else
            mRoots.push_back(index);
        // Of several rows with one key only the first is ever found as a parent.
        if (row.fullId && !mKeys.contains(*row.fullId))
            mKeys.insert(*row.fullId, index);
    }
    fixUpRoots(rows);
}

int RuleTree::findKey(const std::optional<QString> &key) const
{
    return key ? mKeys.value(*key, -1) : -1;
}

int RuleTree::treeOf(int node)
{
    int set = node;
    while (mSet[size_t(set)] != set)
        set = mSet[size_t(set)];
    while (mSet[size_t(node)] != set)  // path compression
        node = std::exchange(mSet[size_t(node)], set);
    return set;
}

// Hangs node (a root) below parent as its last child; its tree joins parent's.
void RuleTree::hangBelow(int node, int parent)
{
    mNodes[size_t(parent)].children.push_back(node);
    mSet[size_t(treeOf(node))] = treeOf(parent);
}

// Roots whose parent row came later in query order; taken from the last to the first, so such
// siblings end below their parent in reverse query order. A parent in the root's own subtree
// (its tree's root is the root itself) leaves the root where it is.
void RuleTree::fixUpRoots(const std::vector<RuleTreeRow> &rows)
{
    const std::vector<int> snapshot = mRoots;
    std::vector<bool> moved(mNodes.size(), false);
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const int root = *it;
        const int parent = findKey(rows.at(size_t(root)).parentId);
        if (parent < 0 || mTop[size_t(treeOf(parent))] == root)
            continue;
        hangBelow(root, parent);
        moved[size_t(root)] = true;
    }
    mRoots.clear();
    for (const int root : snapshot) {
        if (!moved[size_t(root)])
            mRoots.push_back(root);
    }
}

}  // namespace corvanta
