#pragma once
// A condition of COUNTIF, SUMIF, AVERAGEIF and their *IFS forms, as Excel reads it: a value
// or a text such as ">100", "<>", "=abc", "a*" (wildcards * and ?, ~ escaping them), matched
// against each cell.

#include "sheet/cellvalue.h"

#include <QRegularExpression>
#include <QString>

namespace corvanta {

class Criterion
{
public:
    explicit Criterion(const CellValue &criterion);
    bool matches(const CellValue &cell) const;

private:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    Op m_op = Op::Equal;
    CellValue m_value;          // a number, text, Boolean, error or empty (blank cells)
    bool m_wildcards = false;   // a text with * or ? under = or <>
    QRegularExpression m_pattern;
};

// Whether text matches an Excel wildcard pattern (letter case ignored): * any run, ? any one
// character, ~ before * ? ~ takes it literally.
bool WildcardMatch(const QString &pattern, const QString &text);
// The pattern as a regular expression anchored at both ends.
QRegularExpression WildcardExpression(const QString &pattern);
bool HasWildcards(const QString &pattern);

}  // namespace corvanta
