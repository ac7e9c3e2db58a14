#pragma once
// What a formula's parts evaluate to before they become a cell value: a single value or a
// range of cells on a sheet; with Excel's conversions of values to numbers, texts and Booleans.

#include "sheet/cellvalue.h"

#include <QRect>
#include <functional>
#include <optional>

namespace corvanta {

class Sheet;

struct Operand
{
    CellValue value;              // when sheet is null
    const Sheet *sheet = nullptr; // a range: area on sheet (x column, y row)
    QRect area;

    bool isRange() const { return sheet != nullptr; }
    static Operand range(const Sheet *s, const QRect &r);
};

// A range used where one value is needed: its single cell; #VALUE! for a larger range.
CellValue ToScalar(const Operand &operand);

// Conversions of a single value; nullopt means the conversion fails with #VALUE!.
std::optional<double> ToNumber(const CellValue &value);
QString ToText(const CellValue &value);
std::optional<bool> ToBool(const CellValue &value);

// Calls fn for every cell of the range that holds a value, row by row.
void ForEachCell(const Operand &range, const std::function<void(const CellValue &)> &fn);

}  // namespace corvanta
