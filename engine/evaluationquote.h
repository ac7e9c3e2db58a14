#pragma once
// How a value from the user's data (a period name, the company name, a variable's text) is
// pasted into a generated SQL condition or rule script: SQL and the script language both write
// a quote inside a quoted literal as two quotes, so a value with a quote in it stays one literal
// instead of ending it early and breaking (or extending) the statement.

#include <QString>

namespace corvanta {

// The value with every single quote doubled; texts without quotes come back unchanged.
QString EscapeQuotes(const QString &value);

// Number text as it stands; any other value in single quotes, its own quotes doubled.
QString QuoteUnlessNumber(const QString &value);

}  // namespace corvanta
