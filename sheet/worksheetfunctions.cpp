/*
 * Evaluates a fixed set of worksheet functions on arguments that are already evaluated.
 * CallWorksheetFunction looks the name up in the arity table, which also serves as the list of
 * known names, checks the argument count and then dispatches by name to a helper. Single-value
 * functions read arguments through scalarNumber, which reduces ranges with ToScalar. SUM, AVERAGE,
 * MIN, MAX and PRODUCT gather numbers through collectNumbers. Errors are returned as error values,
 * and num turns any infinite or NaN result into #NUM!.
 */
#include "sheet/worksheetfunctions.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace corvanta {

namespace {

using Args = std::vector<Operand>;

CellValue err(CellError e)
{
    return CellValue::error(e);
}

// A result that is not finite becomes #NUM!, so POWER(10, 400), which overflows to infinity, gives
// #NUM!.
CellValue num(double v)
{
    return std::isfinite(v) ? CellValue::number(v) : err(CellError::Num);
}

// Numbers of the arguments as SUM reads them: in ranges only numbers count (texts, Booleans
// and empty cells are skipped); a direct argument must convert to a number. Errors stop.
struct Numbers
{
    // The numbers read, in argument order.
    std::vector<double> values;
    // The first error met; once it is set, collection stops after the current argument.
    std::optional<CellError> error;
};

Numbers collectNumbers(const Args &args)
{
    Numbers out;
    for (const Operand &a : args) {
        if (a.isRange()) {
            ForEachCell(a, [&](const CellValue &v) {
                // Inside a range only the first error is kept. Texts, Booleans and empty cells are
                // skipped, but the range is still walked to its end.
                if (v.isError() && !out.error)
                    out.error = v.toError();
                else if (v.isNumber())
                    out.values.push_back(v.toNumber());
            });
        } else if (a.value.isError()) {
            out.error = a.value.toError();
        } else if (!a.value.isEmpty()) {
            const auto n = ToNumber(a.value);
            if (!n)
                out.error = CellError::Value;
            else
                out.values.push_back(*n);
        }
        if (out.error)
            break;
    }
    return out;
}

std::optional<double> scalarNumber(const Operand &a, CellValue *failure)
{
    // ToScalar reduces the operand to one value. An error value is passed back unchanged through
    // failure.
    const CellValue v = ToScalar(a);
    if (v.isError()) {
        *failure = v;
        return std::nullopt;
    }
    const auto n = ToNumber(v);
    if (!n)
        *failure = err(CellError::Value);
    return n;
}

template <typename Fold>
CellValue aggregate(const Args &args, Fold fold)
{
    const Numbers n = collectNumbers(args);
    if (n.error)
        return err(*n.error);
    return fold(n.values);
}

// Rounds half away from zero at the given digit; digits < 0 rounds left of the point.
double roundAt(double value, double digits, int mode)
{
    // Digits are cut toward zero, so 1.7 digits gives a scale of 10.
    const double scale = std::pow(10.0, std::trunc(digits));
    // A tiny nudge keeps values like 2.675 (stored as 2.67499...) rounding as written.
    const double scaled = value * scale * (1 + 4 * std::numeric_limits<double>::epsilon());
    double r = 0;
    // Mode 0 is ROUND, above 0 is ROUNDUP and below 0 is ROUNDDOWN. All three work on the absolute
    // value, so ROUNDUP(-1.21, 1) moves away from zero to -1.3.
    if (mode == 0)
        r = std::round(std::fabs(scaled));
    else if (mode > 0)
        r = std::ceil(std::fabs(value * scale) - 1e-9);
    else
        r = std::floor(std::fabs(value * scale) + 1e-9);
    return std::copysign(r, value) / scale;
}

CellValue logical(const Args &args, bool isAnd)
{
    bool any = false;
    // result starts as true for AND and false for OR, and any records whether any value was taken.
    bool result = isAnd;
    std::optional<CellError> error;
    auto take = [&](bool b) {
        any = true;
        result = isAnd ? (result && b) : (result || b);
    };
    for (const Operand &a : args) {
        if (a.isRange()) {
            ForEachCell(a, [&](const CellValue &v) {
                // Inside a range only Booleans and numbers count, while texts and empty cells are
                // skipped.
                if (v.isError() && !error)
                    error = v.toError();
                else if (v.isBool() || v.isNumber())
                    take(*ToBool(v));
            });
        } else if (a.value.isError()) {
            error = a.value.toError();
        } else if (!a.value.isEmpty()) {
            const auto b = ToBool(a.value);
            // Direct text that does not read as a Boolean fails at once with #VALUE!.
            if (!b)
                return err(CellError::Value);
            take(*b);
        }
        if (error)
            return err(*error);
    }
    // If no value was taken, for example AND over a range holding only texts, the result is
    // #VALUE!.
    return any ? CellValue::boolean(result) : err(CellError::Value);
}

CellValue unary(const Args &args, double (*fn)(double), bool positiveOnly = false)
{
    CellValue failure;
    const auto x = scalarNumber(args[0], &failure);
    if (!x)
        return failure;
    // SQRT passes positiveOnly, so a negative argument gives #NUM! before sqrt could produce NaN.
    if (positiveOnly && *x < 0)
        return err(CellError::Num);
    return num(fn(*x));
}

CellValue roundFunction(const Args &args, int mode)
{
    CellValue failure;
    const auto x = scalarNumber(args[0], &failure);
    if (!x)
        return failure;
    // Both arguments must be numbers. The digits are cut toward zero inside roundAt.
    const auto d = scalarNumber(args[1], &failure);
    if (!d)
        return failure;
    return num(roundAt(*x, *d, mode));
}

CellValue isFunction(const Args &args, const QString &name)
{
    const CellValue v = ToScalar(args[0]);
    if (name == QLatin1String("ISERROR"))
        return CellValue::boolean(v.isError());
    if (name == QLatin1String("ISNUMBER"))
        return CellValue::boolean(v.isNumber());
    if (name == QLatin1String("ISTEXT"))
        return CellValue::boolean(v.isText());
    // Any other name ends here. The arity table lets only ISERROR, ISNUMBER, ISTEXT and ISBLANK
    // reach this function.
    return CellValue::boolean(v.isEmpty());  // ISBLANK
}

CellValue countFunction(const Args &args, bool countAll)
{
    double count = 0;
    for (const Operand &a : args) {
        if (a.isRange()) {
            // In a range, COUNT counts only numbers and COUNTA counts each value the walk yields.
            // Direct arguments count for COUNT when they convert, so COUNT("3") is 1, while a "3"
            // inside a range is not counted.
            ForEachCell(a, [&](const CellValue &v) { count += (countAll || v.isNumber()) ? 1 : 0; });
        } else if (countAll) {
            count += a.value.isEmpty() ? 0 : 1;
        } else if (!a.value.isError() && !a.value.isEmpty() && ToNumber(a.value)) {
            count += 1;
        }
    }
    return CellValue::number(count);
}

CellValue modFunction(const Args &args)
{
    CellValue failure;
    const auto x = scalarNumber(args[0], &failure);
    // The second argument is read only if the first succeeded, so failure holds the first error
    // met.
    const auto y = x ? scalarNumber(args[1], &failure) : std::nullopt;
    if (!x || !y)
        return failure;
    if (*y == 0)
        return err(CellError::Div0);
    // Using floor gives the result the sign of the divisor: MOD(-3, 2) = -3 - 2 * floor(-1.5) = 1,
    // and MOD(3, -2) = 3 + 2 * floor(-1.5) = -1.
    return num(*x - *y * std::floor(*x / *y));
}

CellValue powerFunction(const Args &args)
{
    CellValue failure;
    const auto x = scalarNumber(args[0], &failure);
    const auto y = x ? scalarNumber(args[1], &failure) : std::nullopt;
    if (!x || !y)
        return failure;
    // Zero to the power zero gives #NUM!, and zero to a negative power gives #DIV/0!.
    if (*x == 0 && *y == 0)
        return err(CellError::Num);
    if (*x == 0 && *y < 0)
        return err(CellError::Div0);
    return num(std::pow(*x, *y));
}

struct Arity
{
    int min, max;
};

const QHash<QString, Arity> &arities()
{
    // Names are matched exactly, letter case included. A name missing from the table gives #NAME?
    // even though a branch below handles it.
    static const QHash<QString, Arity> table = {
        {QStringLiteral("SUM"), {1, 30}},      {QStringLiteral("AVERAGE"), {1, 30}},
        {QStringLiteral("MIN"), {1, 30}},      {QStringLiteral("MAX"), {1, 30}},
        {QStringLiteral("COUNT"), {1, 30}},    {QStringLiteral("COUNTA"), {1, 30}},
        {QStringLiteral("PRODUCT"), {1, 30}},  {QStringLiteral("AND"), {1, 30}},
        {QStringLiteral("OR"), {1, 30}},       {QStringLiteral("NOT"), {1, 1}},
        {QStringLiteral("ABS"), {1, 1}},       {QStringLiteral("INT"), {1, 1}},
        {QStringLiteral("SQRT"), {1, 1}},      {QStringLiteral("SIGN"), {1, 1}},
        {QStringLiteral("ROUND"), {2, 2}},     {QStringLiteral("ROUNDUP"), {2, 2}},
        {QStringLiteral("ROUNDDOWN"), {2, 2}}, {QStringLiteral("MOD"), {2, 2}},
        {QStringLiteral("POWER"), {2, 2}},     {QStringLiteral("ISERROR"), {1, 1}},
        {QStringLiteral("ISNUMBER"), {1, 1}},  {QStringLiteral("ISTEXT"), {1, 1}},
        {QStringLiteral("ISBLANK"), {1, 1}},   {QStringLiteral("NA"), {0, 0}},
        {QStringLiteral("PI"), {0, 0}},        {QStringLiteral("TRUE"), {0, 0}},
        {QStringLiteral("FALSE"), {0, 0}},
    };
    return table;
}

double sign(double x)
{
    return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0;
}

CellValue notFunction(const Args &args)
{
    const CellValue v = ToScalar(args[0]);
    // An error argument is returned as it is.
    if (v.isError())
        return v;
    const auto b = ToBool(v);
    return b ? CellValue::boolean(!*b) : err(CellError::Value);
}

CellValue aggregateFunction(const QString &name, const Args &args)
{
    if (name == QLatin1String("SUM") || name == QLatin1String("AVERAGE"))
        return aggregate(args, [&](const std::vector<double> &v) {
            double s = 0;
            for (double x : v)
                s += x;
            if (name == QLatin1String("SUM"))
                return num(s);
            return v.empty() ? err(CellError::Div0) : num(s / double(v.size()));
        });
    if (name == QLatin1String("MIN") || name == QLatin1String("MAX"))
        return aggregate(args, [&](const std::vector<double> &v) {
            // MIN and MAX over no numbers give 0, not an error.
            if (v.empty())
                return num(0);
            const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
            return num(name == QLatin1String("MIN") ? *lo : *hi);
        });
    return aggregate(args, [](const std::vector<double> &v) {  // PRODUCT
        // PRODUCT over no numbers gives 0, not 1.
        double p = v.empty() ? 0 : 1;
        for (double x : v)
            p *= x;
        return num(p);
    });
}

}  // namespace

CellValue CallWorksheetFunction(const QString &name, const Args &args)
{
    const auto arity = arities().constFind(name);
    if (arity == arities().constEnd())
        return err(CellError::Name);
    // A wrong argument count gives #VALUE! before any argument is read, so the helpers may index
    // args freely.
    if (int(args.size()) < arity->min || int(args.size()) > arity->max)
        return err(CellError::Value);
    if (name == QLatin1String("COUNT") || name == QLatin1String("COUNTA"))
        return countFunction(args, name == QLatin1String("COUNTA"));
    if (name == QLatin1String("AND") || name == QLatin1String("OR"))
        return logical(args, name == QLatin1String("AND"));
    if (name == QLatin1String("NOT"))
        return notFunction(args);
    // The table check above guarantees that only the four IS functions reach this prefix test.
    if (name.startsWith(QLatin1String("IS")))
        return isFunction(args, name);
    if (name == QLatin1String("ABS"))
        return unary(args, [](double x) { return std::fabs(x); });
    if (name == QLatin1String("INT"))
        return unary(args, [](double x) { return std::floor(x); });
    if (name == QLatin1String("SQRT"))
        return unary(args, [](double x) { return std::sqrt(x); }, true);
    if (name == QLatin1String("SIGN"))
        return unary(args, sign);
    // Only ROUND, ROUNDUP and ROUNDDOWN pass the table check with this prefix.
    if (name.startsWith(QLatin1String("ROUND")))
        return roundFunction(args, name == QLatin1String("ROUND") ? 0 : name == QLatin1String("ROUNDUP") ? 1 : -1);
    if (name == QLatin1String("MOD"))
        return modFunction(args);
    if (name == QLatin1String("POWER"))
        return powerFunction(args);
    if (name == QLatin1String("NA"))
        return err(CellError::NA);
    if (name == QLatin1String("PI"))
        return num(M_PI);
    if (name == QLatin1String("TRUE") || name == QLatin1String("FALSE"))
        return CellValue::boolean(name == QLatin1String("TRUE"));
    // The remaining table names are SUM, AVERAGE, MIN, MAX and PRODUCT.
    return aggregateFunction(name, args);
}

}  // namespace corvanta
