#include "engine/ruletree.h"

#include <algorithm>

namespace corvanta {

RuleTree::RuleTree(const std::vector<RuleTreeRow> &rows)
{
    for (const RuleTreeRow &row : rows) {
        const int index = int(mNodes.size());
        mNodes.push_back(Node{row.id, {}});
        const int parent = findKey(row.parentId);
        if (parent >= 0)
            mNodes[parent].children.push_back(index);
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

bool RuleTree::inSubtree(int root, int candidate) const
{
    std::vector<int> pending{root};
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        if (index == candidate)
            return true;
        const std::vector<int> &children = mNodes.at(index).children;
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return false;
}

// Roots whose parent row came later in query order; taken from the last to the first, so such
// siblings end below their parent in reverse query order.
void RuleTree::fixUpRoots(const std::vector<RuleTreeRow> &rows)
{
    const std::vector<int> snapshot = mRoots;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const int root = *it;
        const int parent = findKey(rows.at(root).parentId);
        if (parent < 0 || inSubtree(root, parent))
            continue;
        mRoots.erase(std::find(mRoots.begin(), mRoots.end(), root));
        mNodes[parent].children.push_back(root);
    }
}

}  // namespace corvanta
