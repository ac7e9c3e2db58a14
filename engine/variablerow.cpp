/*
 * Reads one TVariable row from a query into a VariableRow, fetching each column by name. Text
 * columns turn null into an empty string. Integer, yes/no and number columns go through helpers
 * that accept both string and typed values. Every missing column or badly typed value throws
 * EvaluationError, and the first failure in reading order ends the read.
 */
#include "engine/variablerow.h"

#include "common/numbertext.h"
#include "db/query.h"
#include "engine/evaluationerror.h"

#include <cmath>

namespace corvanta {

namespace {

QVariant field(const Query &q, const char *name)
{
    bool ok = false;
    const QVariant value = q.value(QLatin1String(name), &ok);
    // A missing column is reported by name, whereas a present but null column reads as empty.
    if (!ok)
        throw EvaluationError(QStringLiteral("变量表缺少字段%1").arg(QLatin1String(name)));
    return value;
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

bool isEmpty(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

double readNumber(const QVariant &value, const QString &name)
{
    if (value.typeId() == QMetaType::QString) {
        double number = 0;
        if (IsNumberText(value.toString(), &number))
            return number;
    } else {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // Typed values must also be finite, so infinity or NaN is refused; string values depend on
        // IsNumberText alone.
        if (ok && std::isfinite(number))
            return number;
    }
    throw EvaluationError(QStringLiteral("字段%1不是数字").arg(name));
}

}  // namespace

int ReadIntegerField(const QVariant &value, const QString &name)
{
    // An empty integer field reads as 0 without error.
    if (isEmpty(value))
        return 0;
    int integer = 0;
    if (value.typeId() == QMetaType::QString) {
        if (IsIntegerText(value.toString(), &integer))
            return integer;
    } else {
        const double number = readNumber(value, name);
        // Only whole numbers within ±2147483647 are accepted. 3.0 gives 3, while 3.5 or 3e9 fall
        // through to the error.
        if (number == std::trunc(number) && std::fabs(number) <= 2147483647.0)
            return int(number);
    }
    throw EvaluationError(QStringLiteral("字段%1不是整数").arg(name));
}

std::optional<bool> ReadBooleanField(const QVariant &value, const QString &name)
{
    if (isEmpty(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        // Words are matched after trimming and lowercasing, so " Yes " reads true. Other text such
        // as "1" falls through to readNumber, and "abc" throws.
        const QString t = value.toString().trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("yes"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("no"))
            return false;
    }
    // Any nonzero number reads true: 2 gives true and 0 gives false.
    return readNumber(value, name) != 0;
}

VariableRow ReadVariableRow(const Query &q)
{
    VariableRow row;
    row.conId = text(field(q, "FConID"));
    row.tbName = text(field(q, "FTbName"));
    row.type = ReadIntegerField(field(q, "FType"), QStringLiteral("FType"));
    row.formula = text(field(q, "FVarFormual"));
    row.display = text(field(q, "FVarFormualDesplay"));
    row.typeStr = text(field(q, "FTypeStr"));
    row.pmStr = text(field(q, "FpmStr"));
    row.valueType = ReadIntegerField(field(q, "FValueType"), QStringLiteral("FValueType"));
    row.format = text(field(q, "FFormat"));
    const QVariant hsl = field(q, "FHsl");
    // Unlike the integer fields, an empty FHsl is refused rather than read as 0, because it is the
    // multiplier applied to workbook values.
    if (isEmpty(hsl))
        throw EvaluationError(QStringLiteral("变量的FHsl为空"));
    row.hsl = readNumber(hsl, QStringLiteral("FHsl"));
    row.pm = ReadBooleanField(field(q, "Fpm"), QStringLiteral("Fpm"));
    row.valueField = text(field(q, "FValueField"));
    return row;
}

}  // namespace corvanta
