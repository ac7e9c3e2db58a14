#pragma once
// What a formula's parts evaluate to before they become a cell value: a single value, a range
// of cells on a sheet or an array of values; with Excel's conversions of values to numbers,
// texts and Booleans.

#include "sheet/cellvalue.h"

#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvanta {

class Sheet;

// A rectangle of values, row by row (array constants, array results).
struct ValueArray
{
    int rows = 0;
    int cols = 0;
    std::vector<CellValue> values;

    const CellValue &at(int row, int col) const { return values[size_t(row) * size_t(cols) + size_t(col)]; }
};
using ValueArrayPtr = std::shared_ptr<const ValueArray>;

struct Operand
{
    enum class Kind { Value, Range, Array };
    Kind kind = Kind::Value;
    CellValue value;               // Value
    const Sheet *sheet = nullptr;  // Range: area of sheet (x column, y row)
    QRect area;
    ValueArrayPtr array;           // Array

    bool isRange() const { return kind == Kind::Range; }
    bool isArray() const { return kind == Kind::Array; }
    bool isValue() const { return kind == Kind::Value; }
    int rows() const;  // 1 for a single value
    int cols() const;
    // Element (row, col) of a range or array from its top-left; the value itself for a value.
    CellValue at(int row, int col) const;

    static Operand of(const CellValue &v);
    static Operand range(const Sheet *s, const QRect &r);
    static Operand ofArray(ValueArrayPtr a);
};

// Conversions of a single value; nullopt means the conversion fails with #VALUE!.
// Texts convert as Excel converts them in arithmetic: "1,234.5", "50%", "$3", " 12 ".
std::optional<double> ToNumber(const CellValue &value);
QString ToText(const CellValue &value);
std::optional<bool> ToBool(const CellValue &value);

// Calls fn for every cell of the range that holds a value, row by row, column by column;
// fn returns false to stop. Cells outside the sheet's stored rows are never visited, so a
// whole-column range costs what its cells hold, not 65,536 rows.
void ForEachCell(const Operand &range, const std::function<bool(int row, int col, const CellValue &)> &fn);

// Calls fn for every element of operand: each held cell of a range (as above), each value of
// an array, the value itself.
void ForEachValue(const Operand &operand, const std::function<bool(const CellValue &)> &fn);

}  // namespace corvanta
