#pragma once
// What evaluating one formula needs to know, and the ways an evaluation ends early: an Excel
// error value (a result like any other), or a formula this program cannot compute (its cell
// then keeps the result the file stored).

#include "sheet/cellvalue.h"

#include <QHash>
#include <QRect>
#include <QString>

namespace corvanta {

class Workbook;

// Thrown where a function meets an error or a wrong argument: the function's result is it.
struct ErrorResult
{
    CellError error;
};

// Thrown where the evaluator cannot give Excel's result (a function it does not implement,
// an array beyond the size it builds): the formula is left as it was, marked not computed.
struct CannotCompute
{
    QString reason;
};

// The largest array an evaluation builds (a range used as an array, an array result):
// 16 full columns. Beyond it the formula is not computed rather than exhausting memory.
inline constexpr qint64 kMaxArrayCells = 1 << 20;

// Results of aggregates (SUM, COUNT, ...) of one whole range, kept for the length of one
// recalculation pass, in which a range's cells no longer change once a formula reads it.
struct AggregateMemo
{
    struct Key
    {
        int function;
        const void *sheet;
        QRect area;
        bool operator==(const Key &o) const { return function == o.function && sheet == o.sheet && area == o.area; }
    };
    QHash<Key, CellValue> results;
};
inline size_t qHash(const AggregateMemo::Key &k, size_t seed = 0)
{
    return ::qHash(k.function, seed) ^ ::qHash(quintptr(k.sheet), seed + 1) ^ ::qHash(k.area.left() | (k.area.top() << 8), seed + 2)
        ^ ::qHash(k.area.right() | (k.area.bottom() << 8), seed + 3);
}

struct EvalContext
{
    const Workbook &book;
    int sheet;                 // the formula's sheet
    int col = 0, row = 0;      // the formula's cell: origin of its relative references
    bool arrayMode = false;    // an array formula, or an argument Excel passes as an array
    AggregateMemo *memo = nullptr;
    int nameDepth = 0;         // names defined through names, bounded
};

// Evaluation steps (cells visited, values built) since the counter was last reset; the
// recalculation reads it to bound the work of one pass.
qint64 &EvaluationSteps();

}  // namespace corvanta
