// Logical and information worksheet functions: IF, IFERROR, IFNA, IFS, SWITCH, AND, OR,
// XOR, NOT, TRUE, FALSE, the IS functions, NA, N and ERROR.TYPE. IF and the IFERROR family
// evaluate only what they return.
#include "sheet/formulaevaluator.h"
#include "sheet/functionargs.h"

namespace corvanta {

namespace {

// A plain value is never multi; a range or array counts only with more than one row or column, so
// a 1x1 range is handled like a single value.
bool isMulti(const Operand &o)
{
    return !o.isValue() && (o.rows() > 1 || o.cols() > 1);
}

// Array mode with an array condition: each element picks from the two branches.
Operand ifElementwise(Call &call, const Operand &condition)
{
    Evaluator &ev = call.evaluator();
    const ValueArrayPtr cond = ev.toArray(condition);
    // An empty second argument yields 0; an omitted third argument yields FALSE, while one given
    // but empty yields 0, the same rules ifFn applies.
    const Operand yes = call.isMissing(1) ? Operand::of(CellValue::number(0)) : call.operand(1);
    const Operand no = call.count() < 3 ? Operand::of(CellValue::boolean(false))
                       : call.isMissing(2) ? Operand::of(CellValue::number(0)) : call.operand(2);
    auto out = std::make_shared<ValueArray>();
    out->rows = cond->rows;
    out->cols = cond->cols;
    for (int r = 0; r < cond->rows; ++r) {
        for (int c = 0; c < cond->cols; ++c) {
            const CellValue v = cond->at(r, c);
            // An error in the condition stays at its position instead of failing the whole call.
            if (v.isError()) {
                out->values.push_back(v);
                continue;
            }
            const auto b = ToBool(v);
            // A condition element that ToBool cannot convert becomes #VALUE! only at that
            // position.
            if (!b) {
                out->values.push_back(CellValue::error(CellError::Value));
                continue;
            }
            const Operand &branch = *b ? yes : no;
            // A branch with a single row or column is stretched across the condition: for a 2x2
            // condition and a one-row branch, both rows r read the branch at (0, c). A one-cell
            // branch is read as a single value.
            CellValue picked = isMulti(branch) ? ElementAt(branch, branch.rows() == 1 ? 0 : r, branch.cols() == 1 ? 0 : c)
                                               : ev.scalar(branch);
            // An empty picked cell is written as 0, never as an empty element.
            out->values.push_back(picked.isEmpty() ? CellValue::number(0) : picked);
        }
    }
    return Operand::ofArray(std::move(out));
}

Operand ifFn(Call &call)
{
    const Operand &condition = call.operand(0);
    if (call.context().arrayMode && isMulti(condition))
        return ifElementwise(call, condition);
    const CellValue v = call.evaluator().scalar(condition);
    if (v.isError())
        Fail(v.toError());
    const auto b = ToBool(v);
    if (!b)
        Fail(CellError::Value);
    const int branch = *b ? 1 : 2;
    // With only two arguments, a false condition gives FALSE.
    if (branch >= call.count())
        return BoolResult(false);
    // A branch argument that is present but empty gives 0.
    if (call.isMissing(branch))
        return NumberResult(0);
    return call.operand(branch);
}

// IFERROR and IFNA: the value, or the fallback where the value is the error looked for.
Operand ifErrorFn(Call &call, bool onlyNA)
{
    const Operand &value = call.operand(0);
    // IFERROR catches any error, IFNA only #N/A.
    auto caught = [&](const CellValue &v) { return v.isError() && (!onlyNA || v.toError() == CellError::NA); };
    if (call.context().arrayMode && isMulti(value)) {
        const ValueArrayPtr in = call.evaluator().toArray(value);
        const Operand &fallback = call.operand(1);
        // The result is a copy of the evaluated array in which each caught element is replaced by
        // the fallback's single value.
        auto out = std::make_shared<ValueArray>(*in);
        for (CellValue &v : out->values) {
            if (caught(v))
                v = call.evaluator().scalar(fallback);
        }
        return Operand::ofArray(std::move(out));
    }
    const CellValue v = call.evaluator().scalar(value);
    // A range that is no error is returned as the range itself, so the result stays a reference.
    if (!caught(v))
        return value.isRange() ? value : Operand::of(v);
    // An empty fallback gives 0.
    return call.isMissing(1) ? NumberResult(0) : call.operand(1);
}

Operand ifsFn(Call &call)
{
    // Arguments must come in condition/value pairs. The first true condition returns its value;
    // when none is true the result is #N/A.
    if (call.count() % 2 != 0)
        Fail(CellError::Value);
    for (int i = 0; i < call.count(); i += 2) {
        if (call.boolean(i))
            return call.operand(i + 1);
    }
    Fail(CellError::NA);
}

Operand switchFn(Call &call)
{
    const CellValue subject = call.value(0);
    if (subject.isError())
        Fail(subject.toError());
    // i walks the value/result pairs. One argument left after the pairs is the default. For
    // SWITCH(x,1,"a",2,"b","z") the count is 6 and the loop stops at i=5, so i<6 returns "z". With
    // 5 arguments it stops at i=5, and 5<5 fails, giving #N/A.
    int i = 1;
    for (; i + 1 < call.count(); i += 2) {
        const CellValue v = call.value(i);
        if (v.isError())
            Fail(v.toError());
        // Types must match, so the number 1 never matches the text "1".
        if (v.type() == subject.type() && CompareValues(v, subject) == 0)
            return call.operand(i + 1);
    }
    if (i < call.count())
        return call.operand(i);  // the default
    Fail(CellError::NA);
}

// AND, OR and XOR: Booleans and numbers count, in ranges texts and empty cells are skipped.
Operand logicalFn(Call &call, char kind)
{
    // seen counts the values that took part and trues those that were true. A direct argument must
    // convert with ToBool or the call gives #VALUE!.
    int seen = 0, trues = 0;
    for (int i = 0; i < call.count(); ++i) {
        const Operand &o = call.operand(i);
        if (o.isValue()) {
            if (call.isMissing(i))
                continue;
            if (o.value.isError())
                Fail(o.value.toError());
            const auto b = ToBool(o.value);
            if (!b)
                Fail(CellError::Value);
            ++seen;
            trues += *b ? 1 : 0;
            continue;
        }
        ForEachValue(o, [&](const CellValue &v) {
            if (v.isError())
                Fail(v.toError());
            if (v.isBool() || v.isNumber()) {
                ++seen;
                trues += *ToBool(v) ? 1 : 0;
            }
            // Returning true keeps ForEachValue going through the rest of the range.
            return true;
        });
    }
    // A call where nothing counted, such as a range holding only text, gives #VALUE! and never a
    // vacuous TRUE.
    if (seen == 0)
        Fail(CellError::Value);
    switch (kind) {
    case '&': return BoolResult(trues == seen);
    case '|': return BoolResult(trues > 0);
    // XOR is true for an odd number of trues: XOR(TRUE,TRUE,TRUE) has trues=3 and gives TRUE.
    default: return BoolResult(trues % 2 == 1);
    }
}

Operand isFn(Call &call, bool (*test)(const CellValue &))
{
    return BoolResult(test(call.value(0)));
}

Operand nFn(Call &call)
{
    const CellValue v = call.value(0);
    if (v.isError())
        Fail(v.toError());
    // TRUE gives 1, FALSE 0, and text or an empty cell gives 0.
    return NumberResult(v.isNumber() ? v.toNumber() : v.isBool() ? double(v.toBool()) : 0.0);
}

Operand errorTypeFn(Call &call)
{
    const CellValue v = call.value(0);
    if (!v.isError())
        Fail(CellError::NA);
    static const CellError order[] = {CellError::Null, CellError::Div0, CellError::Value, CellError::Ref,
                                      CellError::Name, CellError::Num, CellError::NA};
    // The result is the error's position in order plus one, for example #DIV/0! gives 2 and #N/A
    // gives 7. A value that is no error gives #N/A.
    for (int i = 0; i < 7; ++i) {
        if (order[i] == v.toError())
            return NumberResult(i + 1);
    }
    Fail(CellError::NA);
}

}  // namespace

std::vector<WorksheetFunction> LogicalFunctions()
{
    // Each entry gives the name, the minimum and maximum argument counts and the handler, and some
    // carry a trailing true. ISREF tests the operand's kind and does not read its value.
    return {
        {"IF", 1, 3, ifFn},
        {"IFERROR", 2, 2, [](Call &c) { return ifErrorFn(c, false); }},
        {"IFNA", 2, 2, [](Call &c) { return ifErrorFn(c, true); }},
        {"IFS", 2, 254, ifsFn},
        {"SWITCH", 3, 254, switchFn},
        {"AND", 1, 255, [](Call &c) { return logicalFn(c, '&'); }},
        {"OR", 1, 255, [](Call &c) { return logicalFn(c, '|'); }},
        {"XOR", 1, 255, [](Call &c) { return logicalFn(c, '^'); }},
        {"NOT", 1, 1, [](Call &c) { return BoolResult(!c.boolean(0)); }, true},
        {"TRUE", 0, 0, [](Call &) { return BoolResult(true); }},
        {"FALSE", 0, 0, [](Call &) { return BoolResult(false); }},
        {"ISNA", 1, 1, [](Call &c) { return isFn(c, [](const CellValue &v) { return v.isError() && v.toError() == CellError::NA; }); }, true},
        {"ISERR", 1, 1, [](Call &c) { return isFn(c, [](const CellValue &v) { return v.isError() && v.toError() != CellError::NA; }); }, true},
        {"ISERROR", 1, 1, [](Call &c) { return isFn(c, [](const CellValue &v) { return v.isError(); }); }, true},
        {"ISNUMBER", 1, 1, [](Call &c) { return isFn(c, [](const CellValue &v) { return v.isNumber(); }); }, true},
        {"ISTEXT", 1, 1, [](Call &c) { return isFn(c, [](const CellValue &v) { return v.isText(); }); }, true},
        {"ISNONTEXT", 1, 1, [](Call &c) { return isFn(c, [](const CellValue &v) { return !v.isText(); }); }, true},
        {"ISLOGICAL", 1, 1, [](Call &c) { return isFn(c, [](const CellValue &v) { return v.isBool(); }); }, true},
        {"ISBLANK", 1, 1, [](Call &c) { return isFn(c, [](const CellValue &v) { return v.isEmpty(); }); }, true},
        {"ISREF", 1, 1, [](Call &c) { return BoolResult(c.operand(0).isRange()); }},
        {"NA", 0, 0, [](Call &) { return ErrorOperand(CellError::NA); }},
        {"N", 1, 1, nFn},
        {"ERROR.TYPE", 1, 1, errorTypeFn},
    };
}

}  // namespace corvanta
