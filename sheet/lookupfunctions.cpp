// Lookup and reference worksheet functions: VLOOKUP, HLOOKUP, MATCH, LOOKUP, INDEX, CHOOSE,
// ROW, COLUMN, ROWS and COLUMNS.
#include "sheet/criterion.h"
#include "sheet/formulaevaluator.h"
#include "sheet/functionargs.h"
#include "sheet/sheet.h"

#include <cmath>

namespace corvanta {

namespace {

// One row or column of a range or array, read position by position.
struct Line
{
    Operand source;
    bool across = false;  // along a row (true) or down a column
    int fixed = 0;        // the row (across) or column (down) read
    int length = 0;

    CellValue at(int i) const { return across ? ElementAt(source, fixed, i) : ElementAt(source, i, fixed); }
};

Line column(const Operand &o, int col)
{
    return Line{o, false, col, o.rows()};
}

Line row(const Operand &o, int r)
{
    return Line{o, true, r, o.cols()};
}

bool sameType(const CellValue &a, const CellValue &b)
{
    return a.type() == b.type() && !a.isEmpty() && !a.isError();
}

// The position of value in line: exact (first equal; texts without letter case and with
// wildcards), or approximate for ascending data: the last position holding a value of the
// same type not greater than value. -1 when there is none.
int findIn(const Line &line, const CellValue &value, bool exact)
{
    EvaluationSteps() += line.length;
    if (exact) {
        const bool pattern = value.isText() && HasWildcards(value.toText());
        const QRegularExpression re = pattern ? WildcardExpression(value.toText()) : QRegularExpression();
        for (int i = 0; i < line.length; ++i) {
            const CellValue v = line.at(i);
            if (pattern ? (v.isText() && re.match(v.toText()).hasMatch()) : (sameType(v, value) && CompareValues(v, value) == 0))
                return i;
        }
        return -1;
    }
    int found = -1;
    for (int i = 0; i < line.length; ++i) {
        const CellValue v = line.at(i);
        if (!sameType(v, value))
            continue;
        if (CompareValues(v, value) > 0)
            break;
        found = i;
    }
    return found;
}

// Descending data (MATCH type -1): the last position whose value is not smaller.
int findDescending(const Line &line, const CellValue &value)
{
    int found = -1;
    for (int i = 0; i < line.length; ++i) {
        const CellValue v = line.at(i);
        if (!sameType(v, value))
            continue;
        if (CompareValues(v, value) < 0)
            break;
        found = i;
    }
    return found;
}

CellValue lookupValue(Call &call)
{
    const CellValue v = call.value(0);
    if (v.isError())
        Fail(v.toError());
    if (v.isEmpty())
        Fail(CellError::NA);
    return v;
}

Operand table(Call &call, int i)
{
    const Operand &o = call.operand(i);
    if (o.isValue()) {
        if (o.value.isError())
            Fail(o.value.toError());
        return Operand::ofArray(call.evaluator().toArray(o));
    }
    return o;
}

// The cell (r, c) of a range as a reference, of an array as its value.
Operand element(const Operand &o, int r, int c)
{
    if (o.isRange())
        return Operand::range(o.sheet, QRect(o.area.left() + c, o.area.top() + r, 1, 1));
    return Operand::of(ElementAt(o, r, c));
}

Operand tableLookup(Call &call, bool vertical)
{
    const CellValue value = lookupValue(call);
    const Operand t = table(call, 1);
    const double index = std::trunc(call.number(2));
    const bool exact = !call.booleanOr(3, true);
    if (index < 1)
        Fail(CellError::Value);
    if (index > (vertical ? t.cols() : t.rows()))
        Fail(CellError::Ref);
    const int found = findIn(vertical ? column(t, 0) : row(t, 0), value, exact);
    if (found < 0)
        Fail(CellError::NA);
    return vertical ? element(t, found, int(index) - 1) : element(t, int(index) - 1, found);
}

Operand matchFn(Call &call)
{
    const CellValue value = lookupValue(call);
    const Operand t = table(call, 1);
    if (t.rows() > 1 && t.cols() > 1)
        Fail(CellError::NA);
    const Line line = t.rows() == 1 ? row(t, 0) : column(t, 0);
    const double type = call.numberOr(2, 1);
    const int found = type == 0 ? findIn(line, value, true) : type > 0 ? findIn(line, value, false)
                                                                      : findDescending(line, value);
    if (found < 0)
        Fail(CellError::NA);
    return NumberResult(found + 1);
}

// LOOKUP: approximate search in one vector, the result from the same position of another
// (or, for a table, search in its first row or column and take the last).
Operand lookupFn(Call &call)
{
    const CellValue value = lookupValue(call);
    const Operand t = table(call, 1);
    if (call.count() == 3) {
        const Operand result = table(call, 2);
        const Line search = t.rows() == 1 ? row(t, 0) : column(t, 0);
        const int found = findIn(search, value, false);
        if (found < 0)
            Fail(CellError::NA);
        return result.rows() == 1 ? element(result, 0, found) : element(result, found, 0);
    }
    const bool wide = t.cols() > t.rows();
    const int found = findIn(wide ? row(t, 0) : column(t, 0), value, false);
    if (found < 0)
        Fail(CellError::NA);
    return wide ? element(t, t.rows() - 1, found) : element(t, found, t.cols() - 1);
}

// INDEX(reference or array, row, [column], [area]): a cell, or a whole row or column for a
// row or column number 0.
Operand indexFn(Call &call)
{
    const Operand t = table(call, 0);
    if (!call.isMissing(3) && std::trunc(call.number(3)) != 1)
        Fail(CellError::Ref);
    double r = std::trunc(call.numberOr(1, 0));
    double c = std::trunc(call.numberOr(2, 0));
    if (call.count() == 2 && t.rows() == 1) {  // one row: the number counts along it
        c = r;
        r = 1;
    } else if (call.count() == 2 && t.cols() == 1) {
        c = 1;
    }
    if (r < 0 || c < 0 || r > t.rows() || c > t.cols())
        Fail(CellError::Ref);
    if (r > 0 && c > 0)
        return element(t, int(r) - 1, int(c) - 1);
    const int top = r > 0 ? int(r) - 1 : 0, left = c > 0 ? int(c) - 1 : 0;
    const int rows = r > 0 ? 1 : t.rows(), cols = c > 0 ? 1 : t.cols();
    if (t.isRange())
        return Operand::range(t.sheet, QRect(t.area.left() + left, t.area.top() + top, cols, rows));
    auto out = std::make_shared<ValueArray>();
    out->rows = rows;
    out->cols = cols;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            out->values.push_back(ElementAt(t, top + i, left + j));
    return Operand::ofArray(std::move(out));
}

Operand chooseFn(Call &call)
{
    const double i = std::trunc(call.number(0));
    if (i < 1 || i >= call.count())
        Fail(CellError::Value);
    return call.operand(int(i));
}

Operand rowFn(Call &call)
{
    if (call.isMissing(0))
        return NumberResult(call.context().row + 1);
    return NumberResult(RangeArgument(call, 0).area.top() + 1);
}

Operand columnFn(Call &call)
{
    if (call.isMissing(0))
        return NumberResult(call.context().col + 1);
    return NumberResult(RangeArgument(call, 0).area.left() + 1);
}

Operand sizeFn(Call &call, bool rows)
{
    const Operand &o = call.operand(0);
    if (o.isValue() && o.value.isError())
        Fail(o.value.toError());
    return NumberResult(rows ? o.rows() : o.cols());
}

}  // namespace

std::vector<WorksheetFunction> LookupFunctions()
{
    return {
        {"VLOOKUP", 3, 4, [](Call &c) { return tableLookup(c, true); }},
        {"HLOOKUP", 3, 4, [](Call &c) { return tableLookup(c, false); }},
        {"MATCH", 2, 3, matchFn},
        {"LOOKUP", 2, 3, lookupFn},
        {"INDEX", 2, 4, indexFn},
        {"CHOOSE", 2, 255, chooseFn},
        {"ROW", 0, 1, rowFn},
        {"COLUMN", 0, 1, columnFn},
        {"ROWS", 1, 1, [](Call &c) { return sizeFn(c, true); }},
        {"COLUMNS", 1, 1, [](Call &c) { return sizeFn(c, false); }},
    };
}

}  // namespace corvanta
