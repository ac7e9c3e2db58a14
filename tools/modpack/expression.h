#pragma once
// The expressions of a module source: formulas, conditions and the references inside
// sentences, as a tree. Nodes are shared and never changed once parsed.

#include <QString>

#include <memory>
#include <vector>

namespace corvanta::modsource {

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

// The period a reference names: none (a single variable, a rule, a parameter), one of the
// three periods, or "前", the period before the one a series formula is computed for.
enum class PeriodRef { None, First, Second, Third, Previous };

int periodNumber(PeriodRef period);  // 1..3 for First..Third, else 0
PeriodRef periodOf(int number);     // First..Third for 1..3, else None

struct Expr
{
    enum class Kind {
        Number,     // text: the literal as written
        String,     // text: the characters between the quotes
        Ref,        // text: the name; period
        Negate,     // args[0]
        Binary,     // text: "+", "-", "*" or "/"; args[0], args[1]
        Abs,        // args[0]
        Power,      // args[0]; text: the exponent literal
        HasPeriod,  // period: Second or Third ("有第2期", "有第3期")
        Compare,    // text: ">", ">=", "<", "<=", "=" or "<>"; args[0], args[1]
        Not,        // args[0]
        And,        // args[0], args[1]
        Or,         // args[0], args[1]
    };

    Kind kind = Kind::Number;
    QString text;
    PeriodRef period = PeriodRef::None;
    std::vector<ExprPtr> args;

    static ExprPtr make(Kind kind, const QString &text = QString(), std::vector<ExprPtr> args = {},
                        PeriodRef period = PeriodRef::None);
    static ExprPtr ref(const QString &name, PeriodRef period);
    static ExprPtr number(const QString &literal);

    // The expression as a module writer would write it (for messages and display texts).
    QString source() const;
    // Every reference in the tree, in reading order.
    void collectRefs(std::vector<const Expr *> *out) const;
};

// The name of a reference with its period suffix: "存货@1", "存货@前", "结论".
QString refKey(const QString &name, PeriodRef period);

}  // namespace corvanta::modsource
