/*
 * Reads worksheet function arguments the way SUM and the *IF functions need them.
 * ForEachNumberArgument walks the arguments: direct values go through NumberOf, and ranges and
 * arrays go to NumbersOf, which keeps only their numbers. NumberArguments gathers the same stream
 * into a vector. MemoizedAggregate keeps one-range results in the evaluation context's memo, keyed
 * by function index, sheet and area. ForEachMatch checks that every criteria range has the first
 * range's shape, then visits the positions that meet every criterion. Errors end the function
 * through Fail, which throws ErrorResult.
 */
#include "sheet/functionargs.h"

#include "sheet/formulaevaluator.h"
#include "sheet/sheet.h"

namespace corvanta {

void ForEachNumberArgument(Call &call, int first, const std::function<void(double)> &fn)
{
    for (int i = first; i < call.count(); ++i) {
        const Operand &o = call.operand(i);
        // A direct error value becomes the function's result. Any other direct value must convert,
        // so a text that reads as no number gives #VALUE! through NumberOf.
        if (o.isValue()) {
            if (o.value.isError())
                Fail(o.value.toError());
            fn(NumberOf(o.value));
            continue;
        }
        for (double n : NumbersOf(o))
            fn(n);
    }
}

std::vector<double> NumberArguments(Call &call, int first)
{
    std::vector<double> out;
    ForEachNumberArgument(call, first, [&](double n) { out.push_back(n); });
    return out;
}

std::vector<double> NumbersOf(const Operand &operand)
{
    std::vector<double> out;
    std::optional<CellError> error;
    // The first error seen is recorded and false is returned to end the walk. Texts, Booleans and
    // empty cells are passed over without a value.
    ForEachValue(operand, [&](const CellValue &v) {
        if (v.isError()) {
            error = v.toError();
            return false;
        }
        if (v.isNumber())
            out.push_back(v.toNumber());
        return true;
    });
    // The numbers already read are counted toward the evaluation steps before any error is raised.
    EvaluationSteps() += qint64(out.size());
    if (error)
        Fail(*error);
    return out;
}

Operand MemoizedAggregate(Call &call, const std::function<Operand()> &compute)
{
    EvalContext &ctx = call.context();
    // Only calls with a single argument are remembered, and only when the context has a memo.
    if (!ctx.memo || call.count() != 1)
        return compute();
    const Operand &o = call.operand(0);
    // Ranges of fewer than 64 cells are recomputed each time: A1:H8 (8 × 8 = 64) is remembered,
    // A1:H7 (56) is not. Widening to qint64 keeps a sheet-wide area from overflowing int.
    if (!o.isRange() || o.area.width() * qint64(o.area.height()) < 64)
        return compute();
    const AggregateMemo::Key key{call.functionIndex(), o.sheet, o.area};
    const auto found = ctx.memo->results.constFind(key);
    if (found != ctx.memo->results.constEnd())
        return Operand::of(*found);
    Operand result;
    // An error is stored as an error value and then rethrown, so a later identical call returns it
    // as a value operand instead of throwing.
    try {
        result = compute();
    } catch (const ErrorResult &e) {
        ctx.memo->results.insert(key, CellValue::error(e.error));
        throw;
    }
    // Only single-value results are stored; an array result is returned but is computed again on
    // the next call.
    if (result.isValue())
        ctx.memo->results.insert(key, result.value);
    return result;
}

Operand RangeArgument(Call &call, int i)
{
    const Operand &o = call.operand(i);
    if (o.isValue() && o.value.isError())
        Fail(o.value.toError());
    if (!o.isRange())
        Fail(CellError::Value);
    return o;
}

CellValue ElementAt(const Operand &operand, int row, int col)
{
    // Positions outside the operand read as empty, so callers may ask any position without
    // checking bounds.
    if (row < 0 || col < 0 || row >= operand.rows() || col >= operand.cols())
        return CellValue();
    return operand.at(row, col);
}

void ForEachMatch(const std::vector<CriteriaRange> &criteria, const std::function<void(int row, int col)> &fn)
{
    if (criteria.empty())
        return;
    const Operand &base = criteria.front().range;
    const int rows = base.rows(), cols = base.cols();
    // The first range is compared with itself too, so the loop needs no special case.
    for (const CriteriaRange &c : criteria) {
        if (c.range.rows() != rows || c.range.cols() != cols)
            Fail(CellError::Value);
    }
    auto rest = [&](int r, int c) {
        for (size_t i = 1; i < criteria.size(); ++i) {
            if (!criteria[i].criterion.matches(ElementAt(criteria[i].range, r, c)))
                return false;
        }
        return true;
    };
    // True only when every criterion accepts an empty cell.
    bool blanksMatch = true;
    for (const CriteriaRange &c : criteria)
        blanksMatch = blanksMatch && c.criterion.matches(CellValue());
    // When some criterion rejects empty cells, no empty position can match, so visiting the cells
    // the first range holds is enough.
    if (!blanksMatch && base.isRange()) {
        ForEachCell(base, [&](int r, int c, const CellValue &v) {
            if (criteria.front().criterion.matches(v) && rest(r, c))
                fn(r, c);
            return true;
        });
        return;
    }
    // Empty cells may match: every position is looked at.
    if (qint64(rows) * cols > kMaxArrayCells)
        throw CannotCompute{QStringLiteral("条件区域超过 %1 个单元格").arg(kMaxArrayCells)};
    // Every position is counted toward the steps, because ElementAt reads the missing ones as
    // empty and they must still be tested.
    EvaluationSteps() += qint64(rows) * cols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (criteria.front().criterion.matches(ElementAt(base, r, c)) && rest(r, c))
                fn(r, c);
}

}  // namespace corvanta
