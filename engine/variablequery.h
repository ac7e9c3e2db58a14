#pragma once
// Kind 0 of variable evaluation: one value read from the organised-data workbook by a
// generated statement, scaled by FHsl and rounded to the variable's decimals.

#include <QString>
#include <QVariant>

namespace corvanta {

class EngineContext;
struct VariableRow;

// Builds the statement (resolving the where pieces' parameters first), runs it on
// ctx.QryGetVarValue against the workbook that DataConnStr names, and formats the value.
// valueColumn is the bracketed value column. Throws EvaluationError on every failure.
QString EvaluateWorkbookQuery(EngineContext &ctx, const VariableRow &row, const QString &valueColumn);

// The result for a value read from the workbook (null for no row): the raw value when the
// trimmed FFormat is "" or "0", else value × hsl formatted with the decimal pattern (an empty
// value counting as 0). Throws EvaluationError for a text that is not number text and for an
// empty raw value.
QString FormatWorkbookValue(const QVariant &value, double hsl, const QString &format);

}  // namespace corvanta
