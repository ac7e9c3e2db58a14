#include "engine/rulescript.h"

#include "engine/evaluationerror.h"
#include "engine/ruletree.h"


namespace corvanta {

namespace {

// Deeper trees than this are taken for broken rule data rather than walked.
constexpr int kMaxRuleDepth = 200;

}  // namespace

QString RuleBlockText(const QString &condition, const QString &output, const QString &children)
{
    const QChar cr(u'\r');
    return QStringLiteral("if ") + condition + QStringLiteral(" then ") + cr + QStringLiteral(" begin ") + cr
        + QStringLiteral("MM.lines.text:=MM.lines.text+'") + output + QStringLiteral("';") + cr + cr + children
        + QStringLiteral("end;") + cr;
}

RuleScriptBuilder::RuleScriptBuilder(const std::vector<RuleRow> &rows, const RuleResolvers &resolvers)
    : mRows(rows)
    , mResolvers(resolvers)
{
}

QString RuleScriptBuilder::build()
{
    std::vector<RuleTreeRow> keys;
    keys.reserve(mRows.size());
    for (const RuleRow &row : mRows)
        keys.push_back(RuleTreeRow{row.id, row.fullId, row.parentId});
    const RuleTree tree(keys);
    QString script;
    for (int root : tree.roots())
        script += appendChildScript(tree, root, 0);
    return script;
}

// A node's block: its own condition and output resolved first, then its children's blocks.
QString RuleScriptBuilder::appendChildScript(const RuleTree &tree, int node, int depth)
{
    if (depth >= kMaxRuleDepth)
        throw EvaluationError(QStringLiteral("规则树超过%1层").arg(kMaxRuleDepth));
    const RuleRow &row = lookupRuleRow(tree.node(node).id);
    const QString condition = RuleNodeCondition(row, mResolvers);
    const QString output = RuleNodeOutput(row, mResolvers);
    QString children;
    for (int child : tree.node(node).children)
        children += appendChildScript(tree, child, depth + 1);
    return RuleBlockText(condition, output, children);
}

// The first row whose ID is the node's.
const RuleRow &RuleScriptBuilder::lookupRuleRow(const QString &id) const
{
    for (const RuleRow &row : mRows) {
        if (row.id == id)
            return row;
    }
    throw EvaluationError(QStringLiteral("找不到规则行%1").arg(id));
}

}  // namespace corvanta
