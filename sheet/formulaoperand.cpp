/*
 * Gives the three shapes an evaluated operand can take one interface: rows, cols and at read a
 * single value, a range of a sheet and an array alike, and ForEachValue walks any of them.
 * ForEachCell walks a range through the sheet's stored cells only, adding each row and slot it
 * touches to EvaluationSteps. The conversions turn one value into a number, text or Boolean, with
 * nullopt standing for #VALUE!.
 */
#include "sheet/formulaoperand.h"

#include "sheet/cellentry.h"
#include "sheet/cellformat.h"
#include "sheet/formulacontext.h"
#include "sheet/sheet.h"

#include <algorithm>

namespace corvanta {

int Operand::rows() const
{
    switch (kind) {
    case Kind::Range: return area.height();
    case Kind::Array: return array->rows;
    case Kind::Value: break;
    }
    return 1;
}

int Operand::cols() const
{
    switch (kind) {
    case Kind::Range: return area.width();
    case Kind::Array: return array->cols;
    case Kind::Value: break;
    }
    return 1;
}

// Row and col count from the range's top-left, so (0, 0) of a range is its top-left cell.
CellValue Operand::at(int row, int col) const
{
    switch (kind) {
    case Kind::Range: return sheet->value(area.left() + col, area.top() + row);
    case Kind::Array: return array->at(row, col);
    case Kind::Value: break;
    }
    return value;
}

Operand Operand::of(const CellValue &v)
{
    Operand o;
    o.value = v;
    return o;
}

Operand Operand::range(const Sheet *s, const QRect &r)
{
    Operand o;
    o.kind = Kind::Range;
    o.sheet = s;
    o.area = r;
    return o;
}

Operand Operand::ofArray(ValueArrayPtr a)
{
    Operand o;
    o.kind = Kind::Array;
    o.array = std::move(a);
    return o;
}

// Empty counts as 0 and TRUE as 1. A text is read as if typed into a cell and fails unless that
// gives a number. An error never converts.
std::optional<double> ToNumber(const CellValue &value)
{
    switch (value.type()) {
    case CellValue::Type::Empty:
        return 0.0;
    case CellValue::Type::Number:
        return value.toNumber();
    case CellValue::Type::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case CellValue::Type::Text: {
        const CellEntry entry = ParseCellEntry(value.toText());
        if (entry.kind == CellEntry::Kind::Value && entry.value.isNumber())
            return entry.value.toNumber();
        return std::nullopt;
    }
    case CellValue::Type::Error:
        break;
    }
    return std::nullopt;
}

// Empty gives empty text; any other value comes out as the General format shows it.
QString ToText(const CellValue &value)
{
    return value.isEmpty() ? QString() : FormatCellValue(value, QStringLiteral("General"));
}

// Any nonzero number is true. A text converts only when it spells TRUE or FALSE in any letter
// case, so "1" or "yes" fail.
std::optional<bool> ToBool(const CellValue &value)
{
    switch (value.type()) {
    case CellValue::Type::Empty:
        return false;
    case CellValue::Type::Number:
        return value.toNumber() != 0;
    case CellValue::Type::Bool:
        return value.toBool();
    case CellValue::Type::Text:
        if (value.toText().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return true;
        if (value.toText().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return false;
        return std::nullopt;
    case CellValue::Type::Error:
        break;
    }
    return std::nullopt;
}

// The operand must be a Range with a sheet. Rows past the sheet's stored ones are cut off. In each
// row a binary search finds the first slot at or after the left column, which needs the slots
// sorted by column. The row and col given to fn are offsets from the area's top-left.
void ForEachCell(const Operand &range, const std::function<bool(int row, int col, const CellValue &)> &fn)
{
    const QRect &a = range.area;
    const CellMap &cells = range.sheet->cells();
    const int last = std::min(a.bottom(), cells.rowCount() - 1);
    qint64 &steps = EvaluationSteps();
    for (int r = a.top(); r <= last; ++r) {
        const CellMap::Row &row = cells.row(r);
        ++steps;
        auto it = std::lower_bound(row.begin(), row.end(), a.left(),
                                   [](const CellSlot &s, int c) { return s.col < c; });
        for (; it != row.end() && it->col <= a.right(); ++it) {
            ++steps;
            // Empty slots are skipped but still count as a step.
            if (it->type == quint8(CellValue::Type::Empty))
                continue;
            if (!fn(r - a.top(), it->col - a.left(), range.sheet->valueOf(*it)))
                return;
        }
    }
}

void ForEachValue(const Operand &operand, const std::function<bool(const CellValue &)> &fn)
{
    switch (operand.kind) {
    case Operand::Kind::Range:
        ForEachCell(operand, [&](int, int, const CellValue &v) { return fn(v); });
        return;
    case Operand::Kind::Array:
        for (const CellValue &v : operand.array->values) {
            if (!fn(v))
                return;
        }
        return;
    case Operand::Kind::Value:
        // A single value gets one call, so fn's result does not matter.
        fn(operand.value);
        return;
    }
}

}  // namespace corvanta
