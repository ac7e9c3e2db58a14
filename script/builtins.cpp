/*
 * Implements the script's built-in functions. FindBuiltin looks a name up in kBuiltins without
 * regard to letter case, and CallBuiltin dispatches on the id to floattostr, abs or Power. Power
 * sends a whole exponent through integerPower's square-and-multiply and any other exponent through
 * exp and log. Failures are thrown as ScriptError without a place, for the caller to attach one.
 */
#include "script/builtins.h"

#include "common/numberformat.h"
#include "script/asciiname.h"
#include "script/operators.h"
#include "script/scripterror.h"

#include <cmath>
#include <cstdint>

namespace corvanta {

namespace {

constexpr BuiltinInfo kBuiltins[] = {
    {Builtin::FloatToStr, "floattostr", 1, ValueType::String},
    {Builtin::Abs, "abs", 1, ValueType::Real},
    {Builtin::Power, "power", 2, ValueType::Real},
};

// Square-and-multiply over the bits of the exponent's magnitude.
long double integerPower(long double base, std::int64_t exponent)
{
    // The magnitude is taken in unsigned form; Power passes only exponents of magnitude up to
    // 2147483647, so negating one cannot overflow.
    std::uint64_t bits = exponent < 0 ? std::uint64_t(-exponent) : std::uint64_t(exponent);
    long double result = 1;
    long double square = base;
    while (bits != 0) {
        if (bits & 1)
            result *= square;
        bits >>= 1;
        // The last squaring is skipped because its value would never be used. Example: exponent 5
        // (binary 101) multiplies base by base^4 and never forms base^8.
        if (bits != 0)
            square *= square;
    }
    if (exponent < 0) {
        // A zero product cannot be inverted, whether it comes from a zero base or from underflow.
        if (result == 0)
            throw ScriptError(QStringLiteral("Divide by Zero"));
        result = 1 / result;
    }
    return CheckedReal(result).toReal();
}

QString floatToStr(long double value)
{
    if (!std::isfinite(value))
        throw ScriptError(QStringLiteral("Math Error"));
    return FormatGeneral(value);
}

}  // namespace

const BuiltinInfo *FindBuiltin(QStringView name)
{
    for (const BuiltinInfo &info : kBuiltins) {
        if (SameAsciiName(name, info.name))
            return &info;
    }
    return nullptr;
}

ScriptValue CallBuiltin(Builtin id, const ScriptValue *arguments)
{
    switch (id) {
    case Builtin::FloatToStr:
        return ScriptValue::string(floatToStr(arguments[0].toReal()));
    case Builtin::Abs:
        return ScriptValue::real(std::fabs(arguments[0].toReal()));
    case Builtin::Power:
        return ScriptValue::real(Power(arguments[0].toReal(), arguments[1].toReal()));
    }
    // Reached only for an id outside the three enum values.
    return ScriptValue();
}

long double Power(long double base, long double exponent)
{
    if (exponent == 0)
        return 1;
    if (base == 0 && exponent > 0)
        return 0;
    // Example: Power(2, -3) takes the whole-exponent path and gives 1/8, while Power(2, 0.5) is
    // computed as exp(0.5 * ln 2).
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L)
        return integerPower(base, std::int64_t(exponent));
    // A negative base has no real logarithm, so both a fractional exponent and a whole one beyond
    // the range above fail here.
    if (base < 0)
        throw ScriptError(QStringLiteral("Invalid floating point operation"));
    return CheckedReal(std::exp(exponent * std::log(base))).toReal();
}

}  // namespace corvanta
