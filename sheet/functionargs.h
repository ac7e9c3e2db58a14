#pragma once
// How worksheet functions read their arguments, shared by the function groups: numbers as
// SUM reads them, and the cells a set of *IF criteria selects.

#include "sheet/criterion.h"
#include "sheet/functionregistry.h"

#include <functional>
#include <vector>

namespace corvanta {

// Every number of the arguments from first on, as SUM reads them: in ranges and arrays only
// numbers count (texts, Booleans and empty cells are skipped); a direct argument must convert
// to a number (an omitted one is 0). The first error value met ends the function with it.
void ForEachNumberArgument(Call &call, int first, const std::function<void(double)> &fn);
std::vector<double> NumberArguments(Call &call, int first = 0);

// The numbers of one argument as a range or array holds them (an error ends the function).
std::vector<double> NumbersOf(const Operand &operand);

// The result of a function of one whole range, remembered for the rest of the recalculation
// pass; compute gives it the first time.
Operand MemoizedAggregate(Call &call, const std::function<Operand()> &compute);

// Pairs of (range, criterion): calls fn(row, col) for each position of the ranges (all of
// the first range's size) whose cells meet every criterion. Positions are those holding a
// cell in the first range, and every other position as well when an empty cell meets all
// criteria. Ranges of another size than the first give #VALUE!.
struct CriteriaRange
{
    Operand range;
    Criterion criterion;
};
void ForEachMatch(const std::vector<CriteriaRange> &criteria, const std::function<void(int row, int col)> &fn);

// SUMIF's and AVERAGEIF's sum over (range, criterion, [sum range]) in arguments 0 to 2;
// *count, when given, counts the numbers summed.
double ConditionalSum(Call &call, int *count);
// SUMIFS' sum of sumRange over (range, criterion) pairs from argument first on.
double ConditionalSums(Call &call, const Operand &sumRange, int first, int *count);

// Argument i as a range of cells: an error value ends the function with it, an array or any
// other value gives #VALUE!, as Excel refuses them where a reference is needed.
Operand RangeArgument(Call &call, int i);

// The cell at (row, col) of a range or array operand (an empty value outside it).
CellValue ElementAt(const Operand &operand, int row, int col);

}  // namespace corvanta
