#pragma once
// Number text and Integer: the engine's one rule for whether a text reads as a number.
// A blank is the space character (code 32); only ASCII digits count as digits.

#include <QString>

namespace corvanta {

// Number text: optional leading blanks, optional sign, digits with at most one regional decimal
// separator among or after them (so "5." is a number, ".5" is not), optional exponent (E/e,
// optional sign, digits), optional trailing blanks. On success stores the value in *value when
// given. A text whose value is too large for a double ("1e400") is no number; one too small
// for it reads as 0.
bool IsNumberText(const QString &text, double *value = nullptr);
// The same read in extended precision, as the script's Reals are: "1E400" is a number here.
bool IsNumberText(const QString &text, long double *value);

// Integer: optional leading blanks, optional sign, decimal digits, nothing after them
// (32-bit range: a text outside -2147483648..2147483647 is no Integer).
bool IsIntegerText(const QString &text, int *value = nullptr);

}  // namespace corvanta
