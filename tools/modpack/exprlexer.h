#pragma once
// Splits an expression of a module source into tokens: numbers, names, strings, operators,
// parentheses, commas, "@" and the reserved words.

#include <QString>

#include <vector>

namespace corvanta::modsource {

struct ExprToken
{
    enum class Kind { End, Number, Name, String, Operator, Relation, Open, Close, Comma, At,
                      And, Or, Not, HasPeriod, Abs, Power, Min, Max };
    Kind kind = Kind::End;
    QString text;  // numbers, names, strings as written; operators and relations normalised
};

// Throws ExprError on a character no token may hold or an unclosed string.
std::vector<ExprToken> TokenizeExpression(const QString &text);

// Whether c ends a name: blanks, operators, parentheses, commas, quotes, "@" and relations.
bool IsNameDelimiter(QChar c);

}  // namespace corvanta::modsource
