#pragma once
// The functions a script can call: floattostr (the general number format), ABS and POWER.
// All take numbers; calls are always evaluated at run time, never folded.

#include "script/scriptvalue.h"

#include <QStringView>

#include <string_view>

namespace corvanta {

enum class Builtin { FloatToStr, Abs, Power };

struct BuiltinInfo
{
    Builtin id;
    std::string_view name;  // in lower case; matched without regard to letter case
    int arity;         // every parameter is an Integer or a Real
    ValueType result;
};

// The function of that name, or nullptr.
const BuiltinInfo *FindBuiltin(QStringView name);

// Calls the function with its arity's arguments. Throws ScriptError (no place) when it fails.
ScriptValue CallBuiltin(Builtin id, const ScriptValue *arguments);

// Base raised to Exponent: 1 for a zero Exponent; 0 for a zero Base and a positive Exponent;
// repeated multiplication for a whole Exponent of magnitude up to 2147483647 (its reciprocal for
// a negative one); otherwise exp(Exponent * ln Base). Throws ScriptError for a zero Base with a
// negative whole Exponent, a negative Base with a fractional one, and an overflow.
long double Power(long double base, long double exponent);

}  // namespace corvanta
