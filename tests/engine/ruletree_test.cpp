// The shapes of rule trees: roots, parents found by FFullId, the reverse-order fix-up,
// self-parents, cycles and duplicate keys.
#include "engine/ruletree.h"

#include <QHash>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace corvanta;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Row with ID id, FFullId full and FIfParentId parent ("-" for null).
RuleTreeRow row(const char *id, const char *full, const char *parent)
{
    auto key = [](const char *text) {
        return QByteArray(text) == "-" ? std::optional<QString>() : std::optional<QString>(QString::fromUtf8(text));
    };
    return RuleTreeRow{QString::fromUtf8(id), key(full), key(parent)};
}

// The tree as text: each node's ID, its children in parentheses.
QString shape(const RuleTree &tree, const std::vector<int> &nodes)
{
    QStringList parts;
    for (int index : nodes) {
        const RuleTree::Node &node = tree.node(index);
        parts << (node.children.empty() ? node.id : node.id + QLatin1Char('(') + shape(tree, node.children) + QLatin1Char(')'));
    }
    return parts.join(QLatin1Char(' '));
}

QString shape(const std::vector<RuleTreeRow> &rows)
{
    const RuleTree tree(rows);
    return shape(tree, tree.roots());
}

}  // namespace

TEST(RuleTree, BuildsTheStatedShapes)
{
    const struct
    {
        const char *label;
        std::vector<RuleTreeRow> rows;  // in query order
        const char *expected;
    } cases[] = {
        {"no rows", {}, ""},
        {"roots keep query order", {row("1", "a", "-"), row("2", "b", "-"), row("3", "c", "x")}, "1 2 3"},
        {"children after their parent keep query order",
         {row("1", "a", "-"), row("2", "b", "a"), row("3", "c", "a"), row("4", "d", "b")}, "1(2(4) 3)"},
        // Rows sort by FIfParentId first, so children may come before their parent's row:
        // the fix-up moves them below it in reverse query order.
        {"children before their parent end reversed",
         {row("1", "k1", "p"), row("2", "k2", "p"), row("3", "k3", "p"), row("9", "p", "z")}, "9(3 2 1)"},
        {"mixed: earlier parent forwards, later parent reversed",
         {row("1", "a", "-"), row("2", "x1", "b"), row("3", "x2", "b"), row("4", "b", "a"), row("5", "y", "a")},
         "1(4(3 2) 5)"},
        {"a row naming itself is a root", {row("1", "a", "a"), row("2", "b", "a")}, "1(2)"},
        {"a cycle of two: the first in query order is the root", {row("1", "a", "b"), row("2", "b", "a")}, "1(2)"},
        {"a cycle of three", {row("1", "a", "c"), row("2", "b", "a"), row("3", "c", "b")}, "1(2(3))"},
        {"duplicate keys: children hang below the first",
         {row("1", "a", "-"), row("2", "a", "-"), row("3", "c", "a"), row("4", "d", "a")}, "1(3 4) 2"},
        {"a moved root brings its subtree", {row("1", "a", "p"), row("2", "c", "a"), row("3", "p", "-")}, "3(1(2))"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shape(c.rows), QString::fromUtf8(c.expected)) << c.label;
}

// Random rows (duplicate keys, self-parents, cycles, missing parents) against the building rule
// written out plainly: a root stays where its parent lies in its own subtree, found by a walk.
TEST(RuleTree, RandomRowsGiveTheShapeThePlainRuleGives)
{
    struct Plain {
        std::vector<std::vector<int>> children;
        std::vector<int> roots;
        bool inSubtree(int root, int candidate) const
        {
            if (root == candidate)
                return true;
            for (int child : children[size_t(root)])
                if (inSubtree(child, candidate))
                    return true;
            return false;
        }
    };
    std::mt19937 random(2105);
    for (int round = 0; round < 500; ++round) {
        const int count = 1 + int(random() % 12);
        std::vector<RuleTreeRow> rows;
        for (int i = 0; i < count; ++i) {
            const auto key = [&]() -> std::optional<QString> {
                const unsigned k = random() % 9;
                return k == 8 ? std::nullopt : std::optional<QString>(QString::number(k));
            };
            rows.push_back(RuleTreeRow{QString::number(i), key(), key()});
        }
        Plain plain;
        QHash<QString, int> keys;
        plain.children.resize(rows.size());
        for (int i = 0; i < count; ++i) {
            const int parent = rows[size_t(i)].parentId ? keys.value(*rows[size_t(i)].parentId, -1) : -1;
            (parent >= 0 ? plain.children[size_t(parent)] : plain.roots).push_back(i);
            if (rows[size_t(i)].fullId && !keys.contains(*rows[size_t(i)].fullId))
                keys.insert(*rows[size_t(i)].fullId, i);
        }
        const std::vector<int> snapshot = plain.roots;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            const int parent = rows[size_t(*it)].parentId ? keys.value(*rows[size_t(*it)].parentId, -1) : -1;
            if (parent < 0 || plain.inSubtree(*it, parent))
                continue;
            plain.roots.erase(std::find(plain.roots.begin(), plain.roots.end(), *it));
            plain.children[size_t(parent)].push_back(*it);
        }
        const RuleTree tree(rows);
        ASSERT_EQ(tree.roots(), plain.roots) << "round " << round;
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(tree.node(i).children, plain.children[size_t(i)]) << "round " << round << " node " << i;
    }
}

// 20000 roots, each moving below the child of the root before it together with everything moved
// below itself already (a walk of each root's subtree took time with the square of the rows).
TEST(RuleTree, ALongChainOfMovedRootsHangsInOrder)
{
    std::vector<RuleTreeRow> rows;
    const int count = 20000;
    for (int i = 0; i < count; ++i)  // root i hangs below child i - 1, which comes later
        rows.push_back(RuleTreeRow{QString::number(i), QStringLiteral("r%1").arg(i), QStringLiteral("c%1").arg(i - 1)});
    for (int i = 0; i < count; ++i)
        rows.push_back(RuleTreeRow{QStringLiteral("c") + QString::number(i), QStringLiteral("c%1").arg(i), QStringLiteral("r%1").arg(i)});
    const RuleTree tree(rows);
    ASSERT_EQ(tree.roots(), std::vector<int>{0});
    int depth = 0;
    for (int node = 0; !tree.node(node).children.empty(); node = tree.node(node).children.back())
        ++depth;
    EXPECT_EQ(depth, 2 * count - 1);
}
