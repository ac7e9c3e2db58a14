/*
 * Implements operator typing and evaluation. The ...ResultType functions accept only fitting
 * operand types, so ApplyBinary can dispatch on the left operand's type alone. Integer arithmetic
 * runs in 64 bits and is narrowed back by wholeResult. Real results pass through CheckedReal.
 * Comparisons reduce both operands to a three-way order before the operator picks its test.
 */
#include "script/operators.h"

#include "common/gbk.h"
#include "script/scripterror.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace corvanta {

namespace {

const QString kDivideByZero = QStringLiteral("Divide by Zero");
const QString kMathError = QStringLiteral("Math Error");

bool isArithmetic(BinaryOperator op)
{
    // Relies on the enum order: Add through Modulo come first.
    return op <= BinaryOperator::Modulo;
}

bool isComparison(BinaryOperator op)
{
    // Relies on the enum order: Equal through GreaterEqual come last.
    return op >= BinaryOperator::Equal;
}

// An exact whole result: an Integer when it fits 32 bits, else the same number as a Real.
ScriptValue wholeResult(std::int64_t value)
{
    // For example, 65536 * 65536 gives 4294967296, which does not fit, so it is returned as a
    // Real.
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        return ScriptValue::integer(std::int32_t(value));
    return ScriptValue::real(static_cast<long double>(value));
}

ScriptValue integerArithmetic(BinaryOperator op, std::int64_t a, std::int64_t b)
{
    // Two 32-bit operands cannot overflow 64 bits in any of these operations.
    switch (op) {
    case BinaryOperator::Add: return wholeResult(a + b);
    case BinaryOperator::Subtract: return wholeResult(a - b);
    case BinaryOperator::Multiply: return wholeResult(a * b);
    case BinaryOperator::Divide:
    case BinaryOperator::IntegerDivide:
        if (b == 0)
            throw ScriptError(kDivideByZero);
        // Both operators truncate toward zero here: 7 / 2 gives 3. -2147483648 / -1 gives
        // 2147483648, which is returned as a Real.
        return wholeResult(a / b);
    case BinaryOperator::Modulo:
        if (b == 0)
            throw ScriptError(kDivideByZero);
        // The remainder takes the sign of the dividend: -7 mod 2 gives -1.
        return wholeResult(a % b);
    default: break;
    }
    return wholeResult(0);
}

// Among the division operators only Divide reaches here, because div and mod are typed for
// Integers only.
ScriptValue realArithmetic(BinaryOperator op, long double a, long double b)
{
    switch (op) {
    case BinaryOperator::Add: return CheckedReal(a + b);
    case BinaryOperator::Subtract: return CheckedReal(a - b);
    case BinaryOperator::Multiply: return CheckedReal(a * b);
    default: break;
    }
    // A zero divided by zero is an invalid operation; anything else over zero divides by zero.
    if (b == 0)
        throw ScriptError(a == 0 ? kMathError : kDivideByZero);
    return CheckedReal(a / b);
}

ScriptValue bitwise(BinaryOperator op, std::int32_t a, std::int32_t b)
{
    if (op == BinaryOperator::And)
        return ScriptValue::integer(a & b);
    return ScriptValue::integer(op == BinaryOperator::Or ? (a | b) : (a ^ b));
}

bool logical(BinaryOperator op, bool a, bool b)
{
    if (op == BinaryOperator::And)
        return a && b;
    // Xor of booleans is inequality. Both operands are already evaluated, so there is no
    // short-circuit.
    return op == BinaryOperator::Or ? (a || b) : (a != b);
}

// <0, 0 or >0. Texts order by their GBK bytes, as the system's text compares.
int threeWay(const ScriptValue &left, const ScriptValue &right)
{
    switch (left.type()) {
    case ValueType::String:
        // Equal texts return 0 directly, without a GBK comparison.
        return left.toString() == right.toString() ? 0 : gbkCompare(left.toString(), right.toString());
    case ValueType::Boolean:
        // false orders before true.
        return int(left.toBoolean()) - int(right.toBoolean());
    default:
        break;
    }
    if (left.type() == ValueType::Integer && right.type() == ValueType::Integer)
        return left.toInteger() < right.toInteger() ? -1 : (left.toInteger() > right.toInteger() ? 1 : 0);
    // A mixed Integer and Real pair compares as reals, so 1 = 1.0 is true.
    const long double a = left.toReal();
    const long double b = right.toReal();
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool compare(BinaryOperator op, int order)
{
    switch (op) {
    case BinaryOperator::Equal: return order == 0;
    case BinaryOperator::NotEqual: return order != 0;
    case BinaryOperator::Less: return order < 0;
    case BinaryOperator::Greater: return order > 0;
    case BinaryOperator::LessEqual: return order <= 0;
    // Only comparison operators reach compare, so the default is GreaterEqual.
    default: return order >= 0;
    }
}

}  // namespace

std::optional<ValueType> BinaryResultType(BinaryOperator op, ValueType left, ValueType right)
{
    const bool numbers = IsNumericType(left) && IsNumericType(right);
    const bool integers = left == ValueType::Integer && right == ValueType::Integer;
    if (isComparison(op)) {
        if (numbers || (left == right && (left == ValueType::String || left == ValueType::Boolean)))
            return ValueType::Boolean;
        return std::nullopt;
    }
    if (op == BinaryOperator::And || op == BinaryOperator::Or || op == BinaryOperator::Xor) {
        // left equals right here, both Integer or both Boolean.
        if (integers || (left == ValueType::Boolean && right == ValueType::Boolean))
            return left;
        return std::nullopt;
    }
    if (op == BinaryOperator::Add && left == ValueType::String && right == ValueType::String)
        return ValueType::String;
    if (op == BinaryOperator::IntegerDivide || op == BinaryOperator::Modulo)
        return integers ? std::optional(ValueType::Integer) : std::nullopt;
    if (!numbers)
        return std::nullopt;
    return integers ? ValueType::Integer : ValueType::Real;
}

std::optional<ValueType> UnaryResultType(UnaryOperator op, ValueType operand)
{
    if (op == UnaryOperator::Not)
        return operand == ValueType::Boolean || operand == ValueType::Integer ? std::optional(operand) : std::nullopt;
    return IsNumericType(operand) ? std::optional(operand) : std::nullopt;
}

// left is taken by value, so string concatenation can move its text out instead of copying it.
ScriptValue ApplyBinary(BinaryOperator op, ScriptValue left, const ScriptValue &right)
{
    if (isComparison(op))
        return ScriptValue::boolean(compare(op, threeWay(left, right)));
    // For Strings only Add passes the typing, so any non-comparison here is concatenation.
    if (left.type() == ValueType::String) {
        QString text = left.takeString();
        text += right.toString();
        return ScriptValue::string(std::move(text));
    }
    if (left.type() == ValueType::Boolean)
        return ScriptValue::boolean(logical(op, left.toBoolean(), right.toBoolean()));
    if (!isArithmetic(op))
        return bitwise(op, left.toInteger(), right.toInteger());
    if (left.type() == ValueType::Integer && right.type() == ValueType::Integer)
        return integerArithmetic(op, left.toInteger(), right.toInteger());
    return realArithmetic(op, left.toReal(), right.toReal());
}

ScriptValue ApplyUnary(UnaryOperator op, const ScriptValue &operand)
{
    if (op == UnaryOperator::Identity)
        return operand;
    if (op == UnaryOperator::Not) {
        if (operand.type() == ValueType::Boolean)
            return ScriptValue::boolean(!operand.toBoolean());
        // Not on an Integer is the bitwise complement: not 5 gives -6.
        return ScriptValue::integer(~operand.toInteger());
    }
    if (operand.type() == ValueType::Integer)
        return wholeResult(-std::int64_t(operand.toInteger()));
    return ScriptValue::real(-operand.toReal());
}

ScriptValue CheckedReal(long double value)
{
    // Both infinities and NaN fail as "Math Error".
    if (!std::isfinite(value))
        throw ScriptError(kMathError);
    return ScriptValue::real(value);
}

}  // namespace corvanta
