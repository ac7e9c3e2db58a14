#pragma once
// The operators of the script language: their typing, checked when a program compiles, and their
// arithmetic, used both to fold constants at compile time and to evaluate at run time.
//
// Integer op Integer gives an Integer ("/" too, truncating toward zero); a Real operand makes the
// result Real. An Integer result outside 32 bits is kept exactly as a Real instead of wrapping.
// Arithmetic errors throw ScriptError("Divide by Zero") for a division of a non-zero number (and
// any Integer division) by zero, and ScriptError("Math Error") for a Real 0/0 and an overflow.

#include "script/scriptvalue.h"

#include <optional>

namespace corvanta {

enum class BinaryOperator {
    Add, Subtract, Multiply, Divide, IntegerDivide, Modulo,
    And, Or, Xor,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
};

enum class UnaryOperator { Negate, Identity, Not };

// The result type, or nothing when the operand types do not fit the operator.
std::optional<ValueType> BinaryResultType(BinaryOperator op, ValueType left, ValueType right);
std::optional<ValueType> UnaryResultType(UnaryOperator op, ValueType operand);

// Operands of the types that the ...ResultType functions accept. Throws ScriptError (no place).
ScriptValue ApplyBinary(BinaryOperator op, ScriptValue left, const ScriptValue &right);
ScriptValue ApplyUnary(UnaryOperator op, const ScriptValue &operand);

// A Real result as a value: throws ScriptError("Math Error") for an overflow or an invalid result.
ScriptValue CheckedReal(long double value);

}  // namespace corvanta
