#pragma once
// The tree of one rule's rows: which row hangs below which, in which order.

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace corvanta {

// The keys of one rule row as the tree needs them; a null key column is std::nullopt.
struct RuleTreeRow
{
    QString id;
    std::optional<QString> fullId;
    std::optional<QString> parentId;
};

class RuleTree
{
public:
    struct Node
    {
        QString id;  // the row's ID, by which the walk finds the row
        std::vector<int> children;
    };

    // Builds the tree from rows in query order: a row hangs below the first earlier row whose
    // FFullId is its FIfParentId, otherwise it is a root; then, from the last root to the first,
    // a root whose parent exists (outside its own subtree) moves below it as its last child.
    explicit RuleTree(const std::vector<RuleTreeRow> &rows);

    const std::vector<int> &roots() const { return mRoots; }
    const Node &node(int index) const { return mNodes.at(index); }

private:
    void fixUpRoots(const std::vector<RuleTreeRow> &rows);
    int findKey(const std::optional<QString> &key) const;
    // Which tree a node is in, as a disjoint-set forest, so that the fix-up asks in near constant
    // time whether a parent lies in a root's own subtree, however deep or wide the trees.
    int treeOf(int node);
    void hangBelow(int node, int parent);

    std::vector<Node> mNodes;
    std::vector<int> mRoots;
    QHash<QString, int> mKeys;  // FFullId -> the first node entered with it
    std::vector<int> mSet;      // disjoint-set parent of each node
    std::vector<int> mTop;      // at a set's representative: the root of that tree
};

}  // namespace corvanta
