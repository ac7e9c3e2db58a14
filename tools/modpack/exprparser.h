#pragma once
// Parses the expressions of a module source: arithmetic (formulas, the references inside
// sentences) and conditions (the 如果 lines of rules).
//
//   condition  -> either { ("或" | "or") either }
//   either     -> negation { ("且" | "并且" | "and") negation }
//   negation   -> ("非" | "not") negation | "有第2期" | "有第3期" | "(" condition ")" | comparison
//   comparison -> sum relation sum          relation: > >= < <= = <> (also ≥ ≤ ≠ == !=)
//   sum        -> term { ("+" | "-") term }
//   term       -> factor { ("*" | "×" | "/" | "÷") factor }
//   factor     -> number | "字符串" | reference | "(" sum ")" | "-" factor
//               | ("绝对值" | "abs") "(" sum ")" | ("乘方" | "power") "(" sum "," number ")"
//   reference  -> name [ "@" ( 1 | 2 | 3 | 第1期 | 第2期 | 第3期 | 前 ) ]
//
// Full-width parentheses and commas count as the ASCII ones; the words 且, 或 and 非 stand
// apart from the names beside them (with blanks, parentheses or operators between).

#include "tools/modpack/expression.h"

#include <stdexcept>

namespace corvanta::modsource {

class ExprError : public std::runtime_error
{
public:
    explicit ExprError(const QString &message);
    QString message() const { return mMessage; }

private:
    QString mMessage;
};

// Both throw ExprError with a message in the writer's terms on a malformed text.
ExprPtr ParseArithmetic(const QString &text);
ExprPtr ParseCondition(const QString &text);

// Whether text is a name a module may declare (no operator, blank, quote or "@" in it; not
// starting with a digit; not one of the words the expressions reserve).
bool IsValidName(const QString &text);

}  // namespace corvanta::modsource
