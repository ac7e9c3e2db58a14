/*
 * Widens an Integer to a Real, or returns a Real as stored.
 */
#include "script/scriptvalue.h"

namespace corvanta {

long double ScriptValue::toReal() const
{
    if (type() == ValueType::Integer)
        return toInteger();
    return std::get<1>(m_value);
}

}  // namespace corvanta
