#pragma once
// Turns the rules of a module source into FIfEx rows.
//
// A rule's nodes become the roots of one rule; the nodes below a node with children become a
// rule of their own, read by the node's output through a rule-output variable. The engine
// resolves every condition of a rule before it runs it, and a condition that meets "N/A"
// fails the whole rule; the rule below a node is resolved only as that node's output, whose
// failure shows nowhere unless the node holds. So a condition may use only what the
// conditions above it make safe (the periods they require, the divisors they show not to be
// zero), and a sentence what its own node's conditions make safe; anything else is reported
// with the 如果 line that would make it safe.

#include "tools/modpack/pieces.h"
#include "tools/modpack/records.h"
#include "tools/modpack/symboltable.h"

#include <QHash>
#include <QSet>

namespace corvanta::modsource {

class RuleEmitter
{
public:
    RuleEmitter(SymbolTable &symbols, ModuleRecords &records, Diagnostics &d);

    // Emits the rule ruleId whose roots are nodes, evaluated where facts hold; name is the
    // writer's rule it belongs to (for messages and the check for rules naming each other).
    void emitRule(const QString &ruleId, const QString &name, const std::vector<RuleNode> &nodes, const Facts &facts);

    // The decimals a number keeps when a rule below a node says it (a display rule's value).
    void setLinkDecimals(const QString &decimals) { mLinkDecimals = decimals; }

    // Reports rules that name each other in a circle (they would never finish).
    void checkRuleCycles(const std::vector<RuleDecl> &rules);

private:
    enum class ValueType { Number, Text, Boolean };
    struct Output
    {
        QStringList lines, types, display;
    };

    ExprPtr effectiveCondition(const RuleNode &node, std::vector<ExprPtr> &chain, bool *ok);
    void conditionPieces(const Expr *condition, Pieces &out, int line);
    ValueType condition(const Expr &e, Pieces &out, int line);
    ValueType operand(const Expr &e, Pieces &out, int line);
    void sentence(const Sentence &s, const Facts &facts, int line, Output &out);
    void checkNeeds(const QString &where, const Needs &needs, const Facts &facts, int line);
    static QString nodeTitle(const RuleNode &node);

    SymbolTable &mSymbols;
    ModuleRecords &mRecords;
    Diagnostics &mDiag;
    QString mCurrentRule;
    QString mLinkDecimals = QStringLiteral("2");
    QHash<QString, QSet<QString>> mRuleRefs;  // writer's rule -> the writer's rules it names
};

}  // namespace corvanta::modsource
