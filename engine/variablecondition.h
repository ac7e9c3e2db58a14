#pragma once
// The SQL of a kind-0 (workbook query) variable: its where condition built from the where
// pieces, its value column and its statement.

#include <QString>
#include <QStringList>
#include <functional>

namespace corvanta {

using ParameterResolver = std::function<QString(const QString &id)>;

// Where pieces, one a line of each list (display lines give the count). A piece of type 6 has
// its parameter reference replaced by the mode in modes (1 raw, 2 quoted unless number text,
// 3 the first raw and the second quoted, both named by the piece's own text); every other piece is
// copied. Pieces are joined with nothing between them.
// Throws EvaluationError for a missing formula line or a type or mode line that is no integer.
QString BuildVariableCondition(const QStringList &display, const QStringList &formula,
                               const QStringList &types, const QStringList &modes,
                               const ParameterResolver &resolve);

// The value column: the field name in square brackets (in grave accents when it holds a "]",
// which no bracketed name can carry).
QString VariableValueColumn(const QString &field);

// The statement for an aggregate valueType (0 plain, 1 sum, 2 average, 3 count); throws
// EvaluationError for any other valueType.
QString VariableStatement(int valueType, const QString &valueColumn, const QString &table,
                          const QString &condition);

}  // namespace corvanta
