#pragma once
// The script text of one rule: the tree of its rows walked in pre-order, each node a block
// "if <condition> then begin <append output> <children's blocks> end;".

#include "engine/rulenode.h"
#include "engine/rulerow.h"

#include <QString>
#include <vector>

namespace corvanta {

class RuleTree;

// The block of one node, laid out with single CR characters; children is the text of the
// node's children's blocks.
QString RuleBlockText(const QString &condition, const QString &output, const QString &children);

class RuleScriptBuilder
{
public:
    RuleScriptBuilder(const std::vector<RuleRow> &rows, const RuleResolvers &resolvers);

    // Resolves every node's condition and output (a node before its children) and returns the
    // script without the program frame; the empty text for no rows. Throws EvaluationError.
    QString build();

private:
    QString appendChildScript(const RuleTree &tree, int node, int depth);
    const RuleRow &lookupRuleRow(const QString &id) const;

    const std::vector<RuleRow> &mRows;
    const RuleResolvers &mResolvers;
};

}  // namespace corvanta
