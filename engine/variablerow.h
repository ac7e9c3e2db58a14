#pragma once
// One variable's row of table TVariable, read whole before anything else is evaluated (nested
// evaluations reuse the engine's queries).

#include <QString>
#include <QVariant>
#include <optional>

namespace corvanta {

class Query;

struct VariableRow
{
    QString conId;          // FConID
    QString tbName;         // FTbName
    int type = 0;           // FType: 0 query, 1 formula, 2 constant, 3 rule output, 4 rank
    QString formula;        // FVarFormual
    QString display;        // FVarFormualDesplay
    QString typeStr;        // FTypeStr
    QString pmStr;          // FpmStr
    int valueType = 0;      // FValueType
    QString format;         // FFormat, untrimmed
    double hsl = 0;         // FHsl
    std::optional<bool> pm; // Fpm; nullopt when empty
    QString valueField;     // FValueField
};

// Reads the first row of q (an id without a row reads every column as empty). Throws
// EvaluationError for an empty FHsl, a column that is missing or not of its kind.
VariableRow ReadVariableRow(const Query &q);

// A column value as the engine reads integers and yes/no fields; throw EvaluationError when the
// value is not of that kind. An empty value reads as 0 (integer) or nullopt (yes/no).
int ReadIntegerField(const QVariant &value, const QString &name);
std::optional<bool> ReadBooleanField(const QVariant &value, const QString &name);

}  // namespace corvanta
