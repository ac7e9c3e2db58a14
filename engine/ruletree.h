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
    bool inSubtree(int root, int candidate) const;
    void fixUpRoots(const std::vector<RuleTreeRow> &rows);

    std::vector<Node> mNodes;
    std::vector<int> mRoots;
    QHash<QString, int> mKeys;  // FFullId -> the first node entered with it
    int findKey(const std::optional<QString> &key) const;
};

}  // namespace corvanta
