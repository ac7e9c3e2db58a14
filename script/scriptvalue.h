#pragma once
// A value of the script language: a 32-bit Integer, a Real (extended precision), a String or a
// Boolean. Types are known when a program compiles; values carry theirs along.

#include <QString>

#include <cstdint>
#include <variant>

namespace corvanta {

enum class ValueType { Integer, Real, String, Boolean };

class ScriptValue
{
public:
    ScriptValue() = default;
    static ScriptValue integer(std::int32_t value) { return ScriptValue(Storage(std::in_place_index<0>, value)); }
    static ScriptValue real(long double value) { return ScriptValue(Storage(std::in_place_index<1>, value)); }
    static ScriptValue string(QString value) { return ScriptValue(Storage(std::in_place_index<2>, std::move(value))); }
    static ScriptValue boolean(bool value) { return ScriptValue(Storage(std::in_place_index<3>, value)); }

    ValueType type() const { return ValueType(m_value.index()); }
    bool isNumber() const { return type() == ValueType::Integer || type() == ValueType::Real; }

    std::int32_t toInteger() const { return std::get<0>(m_value); }
    // An Integer or a Real as a Real.
    long double toReal() const;
    const QString &toString() const { return std::get<2>(m_value); }
    // Moves the text out, leaving the value's text empty.
    QString takeString() { return std::move(std::get<2>(m_value)); }
    bool toBoolean() const { return std::get<3>(m_value); }

private:
    using Storage = std::variant<std::int32_t, long double, QString, bool>;
    explicit ScriptValue(Storage value) : m_value(std::move(value)) {}

    Storage m_value;
};

// True for Integer and Real.
inline bool IsNumericType(ValueType type)
{
    return type == ValueType::Integer || type == ValueType::Real;
}

}  // namespace corvanta
