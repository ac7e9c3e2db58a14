#pragma once
// Number text and Integer: the engine's one rule for whether a text reads as a number.

#include <QString>

namespace corvanta {

// Number text: optional leading blanks, optional sign, digits with at most one regional decimal
// separator among or after them, optional exponent (E/e, optional sign, digits), optional trailing
// blanks. On success stores the value in *value when given.
bool IsNumberText(const QString &text, double *value = nullptr);

// Integer: optional leading blanks, optional sign, decimal digits, nothing after them
// (32-bit range).
bool IsIntegerText(const QString &text, int *value = nullptr);

}  // namespace corvanta
