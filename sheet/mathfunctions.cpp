// Mathematical worksheet functions: sums and products, rounding, powers and logarithms,
// trigonometry, SUMPRODUCT and the conditional sums.
#include "sheet/decimalround.h"
#include "sheet/formulaevaluator.h"
#include "sheet/functionargs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace corvanta {

namespace {

// A quotient at Excel's 15 significant digits, so that 1.1/0.1 counts as 11 exactly.
double significant15(double x)
{
    // Infinities, NaN and zero pass through unchanged.
    if (!std::isfinite(x) || x == 0)
        return x;
    char text[40];
    // "%.14e" prints one digit before the point and 14 after, which is 15 significant digits. For
    // 1.1/0.1 = 11.000000000000002 the text is 1.10000000000000e+01, and strtod reads that back as
    // exactly 11.
    std::snprintf(text, sizeof text, "%.14e", x);
    return std::strtod(text, nullptr);
}

Operand unaryMath(Call &call, double (*fn)(double))
{
    return NumberResult(fn(call.number(0)));
}

Operand sumFn(Call &call)
{
    // The sum is computed by the lambda and handed to MemoizedAggregate. ForEachNumberArgument
    // starts at argument 0.
    return MemoizedAggregate(call, [&] {
        double sum = 0;
        ForEachNumberArgument(call, 0, [&](double n) { sum += n; });
        return NumberResult(sum);
    });
}

Operand productFn(Call &call)
{
    const std::vector<double> v = NumberArguments(call);
    // With no numbers at all the product is 0, not 1.
    double p = v.empty() ? 0 : 1;
    for (double x : v)
        p *= x;
    return NumberResult(p);
}

Operand sumsqFn(Call &call)
{
    double s = 0;
    ForEachNumberArgument(call, 0, [&](double n) { s += n * n; });
    return NumberResult(s);
}

int digitsArgument(Call &call, int i)
{
    const double d = call.numberOr(i, 0);
    // Digits are truncated (1.9 becomes 1) and clamped to ±400 before the conversion to int.
    return int(std::clamp(std::trunc(d), -400.0, 400.0));
}

Operand roundFn(Call &call, RoundMode mode)
{
    const double x = call.number(0);
    return NumberResult(RoundDecimal(x, digitsArgument(call, 1), mode));
}

Operand ceilingFn(Call &call)
{
    const double x = call.number(0), sig = call.number(1);
    // A zero number or a zero significance gives 0 before any division.
    if (sig == 0 || x == 0)
        return NumberResult(0);
    if (x > 0 && sig < 0)
        Fail(CellError::Num);
    const double q = significant15(x / sig);
    // Both negative: away from zero; otherwise towards plus infinity.
    const double steps = (x < 0 && sig < 0) ? std::ceil(q) : (sig > 0 ? std::ceil(q) : std::floor(q));
    // Rounding the product to 15 digits keeps results such as 3 * 0.1 from showing binary noise.
    return NumberResult(significant15(steps * sig));
}

Operand floorFn(Call &call)
{
    const double x = call.number(0), sig = call.number(1);
    // For a zero significance, x = 0 gives 0 and any other x gives #DIV/0!, which is returned as a
    // value, not raised through Fail.
    if (sig == 0)
        return x == 0 ? NumberResult(0) : ErrorOperand(CellError::Div0);
    if (x > 0 && sig < 0)
        Fail(CellError::Num);
    const double q = significant15(x / sig);
    // FLOOR(-2.5, 2): q = -1.25 and floor gives -2, so the result is -4.
    return NumberResult(significant15(std::floor(q) * sig));
}

Operand modFn(Call &call)
{
    const double x = call.number(0), y = call.number(1);
    if (y == 0)
        Fail(CellError::Div0);
    // The result takes the divisor's sign. MOD(-3, 2): -1.5 floors to -2, giving -3 - 2*(-2) = 1.
    // Rounding the quotient first makes MOD(1.1, 0.1) use 11 instead of 11.000000000000002.
    return NumberResult(x - y * std::floor(significant15(x / y)));
}

Operand powerFn(Call &call)
{
    // The result, including any error value, is whatever the formula operator ^ gives for these
    // two numbers, returned as a value rather than raised.
    const CellValue r = ApplyOperator(QStringLiteral("^"), CellValue::number(call.number(0)), CellValue::number(call.number(1)));
    return Operand::of(r);
}

Operand sqrtFn(Call &call)
{
    const double x = call.number(0);
    if (x < 0)
        Fail(CellError::Num);
    return NumberResult(std::sqrt(x));
}

Operand lnFn(Call &call)
{
    const double x = call.number(0);
    if (x <= 0)
        Fail(CellError::Num);
    return NumberResult(std::log(x));
}

Operand log10Fn(Call &call)
{
    const double x = call.number(0);
    if (x <= 0)
        Fail(CellError::Num);
    return NumberResult(std::log10(x));
}

Operand logFn(Call &call)
{
    const double x = call.number(0);
    const double base = call.numberOr(1, 10);
    if (x <= 0 || base <= 0)
        Fail(CellError::Num);
    // Base 1 would divide by log(1) = 0.
    if (base == 1)
        Fail(CellError::Div0);
    return NumberResult(std::log(x) / std::log(base));
}

Operand signFn(Call &call)
{
    const double x = call.number(0);
    return NumberResult(x > 0 ? 1 : x < 0 ? -1 : 0);
}

Operand inverseTrig(Call &call, double (*fn)(double))
{
    const double x = call.number(0);
    if (x < -1 || x > 1)
        Fail(CellError::Num);
    return NumberResult(fn(x));
}

Operand atan2Fn(Call &call)
{
    // The first argument is x and the second y, passed to std::atan2 in the order (y, x). ATAN2(1,
    // 1) is π/4.
    const double x = call.number(0), y = call.number(1);
    if (x == 0 && y == 0)
        Fail(CellError::Div0);
    return NumberResult(std::atan2(y, x));
}

// EVEN and ODD: away from zero to the next even or odd whole number.
Operand parityFn(Call &call, bool odd)
{
    const double x = call.number(0);
    const double sign = x < 0 ? -1 : 1;
    // The sign is handled apart so that rounding is always away from zero. Rounding |x| to 15
    // digits first keeps 2.0000000000000004 from becoming 3. EVEN(-1.5): |x| rounds up to 2, which
    // is even, giving -2. ODD(2.2) gives 3.
    double n = std::ceil(significant15(std::fabs(x)));
    if (odd ? std::fmod(n, 2) == 0 : std::fmod(n, 2) != 0)
        n += 1;
    if (odd && n == 0)
        n = 1;
    return NumberResult(sign * n);
}

Operand factFn(Call &call)
{
    const double n = std::trunc(call.number(0));
    if (n < 0)
        Fail(CellError::Num);
    double f = 1;
    // The loop stops at 171, because 171! already lies beyond the range of double and gives
    // infinity.
    for (int i = 2; i <= int(std::min(n, 171.0)); ++i)
        f *= i;
    return NumberResult(f);
}

Operand combinFn(Call &call)
{
    const double n = std::trunc(call.number(0)), k = std::trunc(call.number(1));
    if (n < 0 || k < 0 || n < k)
        Fail(CellError::Num);
    double c = 1;
    // Using the smaller of k and n-k keeps the loop short. Each step c*(n-kk+i)/i yields a whole
    // count: COMBIN(5,2) gives 4 and then 4*5/2 = 10. The final std::round removes floating-point
    // drift.
    const double kk = std::min(k, n - k);
    for (int i = 1; i <= int(std::min(kk, 1e6)); ++i)
        c = c * (n - kk + i) / i;
    return NumberResult(std::round(c));
}

// SUMPRODUCT: arrays of one size multiplied element by element; what is no number counts 0.
Operand sumproductFn(Call &call)
{
    std::vector<ValueArrayPtr> arrays;
    for (int i = 0; i < call.count(); ++i) {
        const Operand &o = call.operand(i);
        if (o.isValue() && o.value.isError())
            Fail(o.value.toError());
        arrays.push_back(call.evaluator().toArray(o));
        // Every array must have the size of the first one, or the call gives #VALUE!.
        if (arrays.back()->rows != arrays.front()->rows || arrays.back()->cols != arrays.front()->cols)
            Fail(CellError::Value);
    }
    // Arrays of one size are compared element by element through their flat values, position k in
    // each.
    const size_t n = arrays.front()->values.size();
    double sum = 0;
    for (size_t k = 0; k < n; ++k) {
        double product = 1;
        for (const ValueArrayPtr &a : arrays) {
            const CellValue &v = a->values[k];
            if (v.isError())
                Fail(v.toError());
            product *= v.isNumber() ? v.toNumber() : 0.0;
        }
        sum += product;
    }
    // The step counter grows by one per element multiplied.
    EvaluationSteps() += qint64(n * arrays.size());
    return NumberResult(sum);
}

double sumAt(const Operand &sumRange, int row, int col, int *count)
{
    const CellValue v = ElementAt(sumRange, row, col);
    if (v.isError())
        Fail(v.toError());
    // Non-numbers add 0 and are not counted, so callers that pass count get the number of numeric
    // matches.
    if (!v.isNumber())
        return 0;
    if (count)
        ++*count;
    return v.toNumber();
}

}  // namespace

// SUMIF(range, criterion, [sum range]): the sum range takes the size of the range, from its
// own top-left cell, whatever size it was given.
double ConditionalSum(Call &call, int *count)
{
    const Operand range = RangeArgument(call, 0);
    Operand sumRange = range;
    if (!call.isMissing(2)) {
        sumRange = RangeArgument(call, 2);
        // SUMIF(A1:A3, ">0", B1) sums B1:B3 where A1:A3 matches.
        sumRange.area = QRect(sumRange.area.topLeft(), range.area.size());
    }
    double sum = 0;
    ForEachMatch({CriteriaRange{range, Criterion(call.value(1))}},
                 [&](int r, int c) { sum += sumAt(sumRange, r, c, count); });
    return sum;
}

// The sum over positions meeting (range, criterion) pairs from argument first on, of the
// numbers of sumRange.
double ConditionalSums(Call &call, const Operand &sumRange, int first, int *count)
{
    // The arguments from first on must come in range/criterion pairs.
    if ((call.count() - first) % 2 != 0)
        Fail(CellError::Value);
    std::vector<CriteriaRange> criteria;
    for (int i = first; i + 1 < call.count(); i += 2)
        criteria.push_back(CriteriaRange{RangeArgument(call, i), Criterion(call.value(i + 1))});
    // Only the first criteria range is checked against the sum range's size. The positions (r, c)
    // passed by ForEachMatch index sumRange directly.
    if (!criteria.empty() && (sumRange.rows() != criteria.front().range.rows() || sumRange.cols() != criteria.front().range.cols()))
        Fail(CellError::Value);
    double sum = 0;
    ForEachMatch(criteria, [&](int r, int c) { sum += sumAt(sumRange, r, c, count); });
    return sum;
}

namespace {

Operand sumifFn(Call &call)
{
    return NumberResult(ConditionalSum(call, nullptr));
}

Operand sumifsFn(Call &call)
{
    // SUMIFS takes the sum range first and its range/criterion pairs from argument 1 on.
    const Operand sumRange = RangeArgument(call, 0);
    return NumberResult(ConditionalSums(call, sumRange, 1, nullptr));
}

}  // namespace

std::vector<WorksheetFunction> MathFunctions()
{
    // Each entry gives the name, the minimum and maximum argument counts and the handler, and some
    // carry a trailing true. TRUNC shares ROUNDDOWN's handler, so its omitted digits argument
    // counts as 0.
    return {
        {"SUM", 0, 255, sumFn},
        {"PRODUCT", 0, 255, productFn},
        {"SUMSQ", 0, 255, sumsqFn},
        {"ABS", 1, 1, [](Call &c) { return unaryMath(c, [](double x) { return std::fabs(x); }); }, true},
        {"INT", 1, 1, [](Call &c) { return unaryMath(c, [](double x) { return std::floor(x); }); }, true},
        {"SIGN", 1, 1, signFn, true},
        {"ROUND", 2, 2, [](Call &c) { return roundFn(c, RoundMode::HalfAwayFromZero); }, true},
        {"ROUNDUP", 2, 2, [](Call &c) { return roundFn(c, RoundMode::AwayFromZero); }, true},
        {"ROUNDDOWN", 2, 2, [](Call &c) { return roundFn(c, RoundMode::TowardZero); }, true},
        {"TRUNC", 1, 2, [](Call &c) { return roundFn(c, RoundMode::TowardZero); }, true},
        {"CEILING", 2, 2, ceilingFn, true},
        {"FLOOR", 2, 2, floorFn, true},
        {"MOD", 2, 2, modFn, true},
        {"POWER", 2, 2, powerFn, true},
        {"SQRT", 1, 1, sqrtFn, true},
        {"EXP", 1, 1, [](Call &c) { return unaryMath(c, [](double x) { return std::exp(x); }); }, true},
        {"LN", 1, 1, lnFn, true},
        {"LOG10", 1, 1, log10Fn, true},
        {"LOG", 1, 2, logFn, true},
        {"PI", 0, 0, [](Call &) { return NumberResult(M_PI); }},
        {"SIN", 1, 1, [](Call &c) { return unaryMath(c, [](double x) { return std::sin(x); }); }, true},
        {"COS", 1, 1, [](Call &c) { return unaryMath(c, [](double x) { return std::cos(x); }); }, true},
        {"TAN", 1, 1, [](Call &c) { return unaryMath(c, [](double x) { return std::tan(x); }); }, true},
        {"ATAN", 1, 1, [](Call &c) { return unaryMath(c, [](double x) { return std::atan(x); }); }, true},
        {"ASIN", 1, 1, [](Call &c) { return inverseTrig(c, [](double x) { return std::asin(x); }); }, true},
        {"ACOS", 1, 1, [](Call &c) { return inverseTrig(c, [](double x) { return std::acos(x); }); }, true},
        {"ATAN2", 2, 2, atan2Fn, true},
        {"RADIANS", 1, 1, [](Call &c) { return unaryMath(c, [](double x) { return x * M_PI / 180; }); }, true},
        {"DEGREES", 1, 1, [](Call &c) { return unaryMath(c, [](double x) { return x * 180 / M_PI; }); }, true},
        {"EVEN", 1, 1, [](Call &c) { return parityFn(c, false); }, true},
        {"ODD", 1, 1, [](Call &c) { return parityFn(c, true); }, true},
        {"FACT", 1, 1, factFn, true},
        {"COMBIN", 2, 2, combinFn, true},
        {"SUMPRODUCT", 1, 255, sumproductFn},
        {"SUMIF", 2, 3, sumifFn},
        {"SUMIFS", 3, 255, sumifsFn},
    };
}

}  // namespace corvanta
