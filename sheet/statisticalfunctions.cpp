// Statistical worksheet functions: averages, counts, extremes, order statistics, spread,
// their conditional forms and SUBTOTAL.
#include "sheet/functionargs.h"
#include "sheet/sheet.h"

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

Operand average(const std::vector<double> &v)
{
    // AVERAGE over no numbers gives #DIV/0!.
    if (v.empty())
        Fail(CellError::Div0);
    double s = 0;
    for (double x : v)
        s += x;
    return NumberResult(s / double(v.size()));
}

Operand averageFn(Call &call)
{
    return MemoizedAggregate(call, [&] { return average(NumberArguments(call)); });
}

Operand extreme(const std::vector<double> &v, bool max)
{
    // MIN and MAX over no numbers give 0, not an error: MAX of a range holding only text is 0.
    if (v.empty())
        return NumberResult(0);
    return NumberResult(max ? *std::max_element(v.begin(), v.end()) : *std::min_element(v.begin(), v.end()));
}

Operand minFn(Call &call)
{
    return MemoizedAggregate(call, [&] { return extreme(NumberArguments(call), false); });
}

Operand maxFn(Call &call)
{
    return MemoizedAggregate(call, [&] { return extreme(NumberArguments(call), true); });
}

// COUNT: numbers in ranges and arrays; direct arguments that are or read as numbers.
Operand countFn(Call &call)
{
    return MemoizedAggregate(call, [&] {
        double count = 0;
        for (int i = 0; i < call.count(); ++i) {
            const Operand &o = call.operand(i);
            // A direct argument is judged through ToNumber, while a range cell counts only when it
            // holds a number, so a text "5" in a cell is not counted.
            if (o.isValue()) {
                count += !o.value.isError() && ToNumber(o.value) ? 1 : 0;
                continue;
            }
            ForEachValue(o, [&](const CellValue &v) {
                count += v.isNumber() ? 1 : 0;
                return true;
            });
        }
        return NumberResult(count);
    });
}

// COUNTA: every value that is not empty (error values and empty texts too).
Operand countaFn(Call &call)
{
    return MemoizedAggregate(call, [&] {
        double count = 0;
        for (int i = 0; i < call.count(); ++i) {
            const Operand &o = call.operand(i);
            if (o.isValue()) {
                // A direct argument counts unless it was left out.
                count += call.isMissing(i) ? 0 : 1;
                continue;
            }
            ForEachValue(o, [&](const CellValue &v) {
                count += v.isEmpty() ? 0 : 1;
                return true;
            });
        }
        return NumberResult(count);
    });
}

Operand countblankFn(Call &call)
{
    const Operand range = RangeArgument(call, 0);
    qint64 filled = 0;
    ForEachCell(range, [&](int, int, const CellValue &v) {
        // Only an empty text counts as blank among the visited cells. The blank total is the area
        // minus the filled cells, so cells not visited count as blank: in A1:B3 (6 cells) holding
        // two numbers and one "", the result is 6 - 2 = 4.
        filled += (v.isText() && v.toText().isEmpty()) ? 0 : 1;
        return true;
    });
    return NumberResult(double(qint64(range.area.width()) * range.area.height() - filled));
}

Operand countifFn(Call &call)
{
    const Operand range = RangeArgument(call, 0);
    const Criterion criterion(call.value(1));
    qint64 held = 0, hits = 0;
    ForEachCell(range, [&](int, int, const CellValue &v) {
        ++held;
        hits += criterion.matches(v) ? 1 : 0;
        return true;
    });
    // When the criterion matches an empty value, every cell the walk did not visit matches as well
    // and is added in one step.
    if (criterion.matches(CellValue()))
        hits += qint64(range.area.width()) * range.area.height() - held;
    return NumberResult(double(hits));
}

Operand countifsFn(Call &call)
{
    // Arguments come as range and criterion pairs, so an odd count gives #VALUE!.
    if (call.count() % 2 != 0)
        Fail(CellError::Value);
    std::vector<CriteriaRange> criteria;
    for (int i = 0; i + 1 < call.count(); i += 2)
        criteria.push_back(CriteriaRange{RangeArgument(call, i), Criterion(call.value(i + 1))});
    double count = 0;
    ForEachMatch(criteria, [&](int, int) { count += 1; });
    return NumberResult(count);
}

Operand averageifFn(Call &call)
{
    int count = 0;
    const double sum = ConditionalSum(call, &count);
    if (count == 0)
        Fail(CellError::Div0);
    return NumberResult(sum / count);
}

Operand averageifsFn(Call &call)
{
    int count = 0;
    const double sum = ConditionalSums(call, RangeArgument(call, 0), 1, &count);
    if (count == 0)
        Fail(CellError::Div0);
    return NumberResult(sum / count);
}

// MAXIFS and MINIFS: the extreme of the numbers of the first range where the criteria hold.
Operand extremeIfs(Call &call, bool max)
{
    const Operand values = RangeArgument(call, 0);
    // After the value range the arguments must again form pairs. With at least 3 arguments and an
    // odd count, there is at least one pair, so criteria.front() exists.
    if ((call.count() - 1) % 2 != 0)
        Fail(CellError::Value);
    std::vector<CriteriaRange> criteria;
    for (int i = 1; i + 1 < call.count(); i += 2)
        criteria.push_back(CriteriaRange{RangeArgument(call, i), Criterion(call.value(i + 1))});
    // Only the first criteria range is checked against the shape of the value range.
    if (values.rows() != criteria.front().range.rows() || values.cols() != criteria.front().range.cols())
        Fail(CellError::Value);
    std::vector<double> picked;
    ForEachMatch(criteria, [&](int r, int c) {
        const CellValue v = ElementAt(values, r, c);
        // An error only propagates from a value whose row met all the criteria.
        if (v.isError())
            Fail(v.toError());
        if (v.isNumber())
            picked.push_back(v.toNumber());
    });
    return extreme(picked, max);
}

std::vector<double> sorted(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

Operand medianFn(Call &call)
{
    const std::vector<double> v = sorted(NumberArguments(call));
    if (v.empty())
        Fail(CellError::Num);
    const size_t n = v.size();
    // With an even count the middle two are averaged: {1, 3, 4, 9} gives 3.5, while {1, 3, 4}
    // gives 3.
    return NumberResult(n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// LARGE and SMALL: the k-th value (k rounded up) of one range, array or value.
Operand kthFn(Call &call, bool largest)
{
    // A single value becomes a one-element list.
    std::vector<double> v = call.operand(0).isValue() ? std::vector<double>{call.number(0)} : NumbersOf(call.operand(0));
    // k rounds up: 1.2 acts as 2. For LARGE({5, 1, 9}, 1) the sorted list is 1, 5, 9 and v[3 - 1]
    // is 9.
    const double k = std::ceil(call.number(1));
    if (k < 1 || k > double(v.size()))
        Fail(CellError::Num);
    v = sorted(std::move(v));
    return NumberResult(largest ? v[v.size() - size_t(k)] : v[size_t(k) - 1]);
}

// RANK(number, range, [order]): 1 + how many are larger (order 0) or smaller; #N/A when the
// number is not among them.
Operand rankFn(Call &call)
{
    const double x = call.number(0);
    const Operand &ref = call.operand(1);
    // RANK needs a reference or array; an error value passed instead propagates.
    if (ref.isValue())
        Fail(ref.value.isError() ? ref.value.toError() : CellError::Value);
    // An omitted or zero order ranks descending.
    const bool ascending = call.numberOr(2, 0) != 0;
    const std::vector<double> v = NumbersOf(ref);
    if (std::find(v.begin(), v.end(), x) == v.end())
        Fail(CellError::NA);
    double rank = 1;
    for (double y : v)
        rank += ascending ? (y < x) : (y > x);
    return NumberResult(rank);
}

// Variance of the numbers: sample (n - 1) or population (n).
double variance(const std::vector<double> &v, bool sample)
{
    const size_t n = v.size();
    // A sample variance needs two numbers and a population variance one, otherwise #DIV/0!.
    if (n < (sample ? 2u : 1u))
        Fail(CellError::Div0);
    double mean = 0;
    for (double x : v)
        mean += x;
    mean /= double(n);
    double sq = 0;
    for (double x : v)
        sq += (x - mean) * (x - mean);
    // Two passes, the mean and then the squared deviations: {2, 4} has mean 3 and sum 2, so the
    // sample variance is 2 and the population variance 1.
    return sq / double(sample ? n - 1 : n);
}

Operand spreadFn(Call &call, bool sample, bool root)
{
    const double var = variance(NumberArguments(call), sample);
    return NumberResult(root ? std::sqrt(var) : var);
}

// Whether a cell's own formula holds SUBTOTAL: SUBTOTAL leaves such cells out.
bool holdsSubtotal(const FormulaNode &node)
{
    // Searches the whole tree, so SUBTOTAL nested inside another call also counts.
    if (node.kind == FormulaNode::Kind::Function && node.text == QLatin1String("SUBTOTAL"))
        return true;
    for (const FormulaPtr &a : node.args) {
        if (holdsSubtotal(*a))
            return true;
    }
    return false;
}

Operand subtotalFn(Call &call)
{
    // The code is truncated, so 9.7 acts as 9, and 109 becomes 9 after the next step.
    int fn = int(std::trunc(call.number(0)));
    if (fn > 100)
        fn -= 100;  // 101-111 also leave out hidden rows; no row is hidden here
    if (fn < 1 || fn > 11)
        Fail(CellError::Value);
    std::vector<double> numbers;
    double counta = 0;
    for (int i = 1; i < call.count(); ++i) {
        const Operand &o = call.operand(i);
        // Each argument after the code must be a range, or its error value propagates.
        if (!o.isRange())
            Fail(o.isValue() && o.value.isError() ? o.value.toError() : CellError::Value);
        ForEachCell(o, [&](int r, int c, const CellValue &v) {
            // ForEachCell gives offsets within the area, so the cell's sheet position is the area
            // origin plus them.
            const FormulaPtr f = o.sheet->formula(o.area.left() + c, o.area.top() + r);
            if (f && holdsSubtotal(*f))
                return true;
            // Only codes 2 (COUNT) and 3 (COUNTA) go on past error cells, and COUNTA counts them.
            if (v.isError() && fn != 2 && fn != 3)
                Fail(v.toError());
            counta += v.isEmpty() ? 0 : 1;
            if (v.isNumber())
                numbers.push_back(v.toNumber());
            return true;
        });
    }
    switch (fn) {
    case 1: return average(numbers);
    case 2: return NumberResult(double(numbers.size()));
    case 3: return NumberResult(counta);
    case 4: return extreme(numbers, true);
    case 5: return extreme(numbers, false);
    case 6: {
        // The product of no numbers is 0, not 1.
        double p = numbers.empty() ? 0 : 1;
        for (double x : numbers)
            p *= x;
        return NumberResult(p);
    }
    // Codes 7 and 8 are the sample and population standard deviations; 10 and 11 are the
    // variances.
    case 7: return NumberResult(std::sqrt(variance(numbers, true)));
    case 8: return NumberResult(std::sqrt(variance(numbers, false)));
    case 9: {
        double s = 0;
        for (double x : numbers)
            s += x;
        return NumberResult(s);
    }
    case 10: return NumberResult(variance(numbers, true));
    // Only 11 reaches the default, since the code was checked to lie within 1 to 11.
    default: return NumberResult(variance(numbers, false));
    }
}

}  // namespace

std::vector<WorksheetFunction> StatisticalFunctions()
{
    // Each entry gives a name, the least and most argument counts, and the function that computes
    // it.
    return {
        {"AVERAGE", 1, 255, averageFn},
        {"MIN", 1, 255, minFn},
        {"MAX", 1, 255, maxFn},
        {"COUNT", 0, 255, countFn},
        {"COUNTA", 0, 255, countaFn},
        {"COUNTBLANK", 1, 1, countblankFn},
        {"COUNTIF", 2, 2, countifFn},
        {"COUNTIFS", 2, 255, countifsFn},
        {"AVERAGEIF", 2, 3, averageifFn},
        {"AVERAGEIFS", 3, 255, averageifsFn},
        {"MAXIFS", 3, 255, [](Call &c) { return extremeIfs(c, true); }},
        {"MINIFS", 3, 255, [](Call &c) { return extremeIfs(c, false); }},
        {"MEDIAN", 1, 255, medianFn},
        {"LARGE", 2, 2, [](Call &c) { return kthFn(c, true); }},
        {"SMALL", 2, 2, [](Call &c) { return kthFn(c, false); }},
        {"RANK", 2, 3, rankFn},
        {"STDEV", 1, 255, [](Call &c) { return spreadFn(c, true, true); }},
        {"STDEVP", 1, 255, [](Call &c) { return spreadFn(c, false, true); }},
        {"VAR", 1, 255, [](Call &c) { return spreadFn(c, true, false); }},
        {"VARP", 1, 255, [](Call &c) { return spreadFn(c, false, false); }},
        {"SUBTOTAL", 2, 255, subtotalFn},
    };
}

}  // namespace corvanta
