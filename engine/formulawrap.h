#pragma once
// WrapLastOperand: turns the last operand of a formula expression into a POWER or ABS call.

#include <QString>

namespace corvanta {

enum FormulaPieceType { kFormulaPower = 7, kFormulaAbs = 8, kFormulaReference = 9 };

// The expression with its last operand wrapped: "POWER(" + operand + "," + exponent + ")" for
// kFormulaPower, "ABS(" + operand + ")" for kFormulaAbs. The last operand is the parenthesised
// group that ends the expression (with a POWER or ABS name before it), or else everything after
// the last of "*", "+", "-", "/". Throws EvaluationError for an empty expression and for a
// final ")" that nothing balances.
QString WrapLastOperand(const QString &exponent, const QString &expression, int type);

}  // namespace corvanta
