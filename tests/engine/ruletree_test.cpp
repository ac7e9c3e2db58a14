// The shapes of rule trees: roots, parents found by FFullId, the reverse-order fix-up,
// self-parents, cycles and duplicate keys.
#include "engine/ruletree.h"

#include <gtest/gtest.h>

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
