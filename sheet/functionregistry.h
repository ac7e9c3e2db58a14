#pragma once
// The worksheet functions the evaluator computes: one table of names, argument counts and
// implementations, filled from the function groups (math, statistics, lookup, text, dates,
// finance, logic and information). A function receives its arguments through a Call, which
// evaluates each argument when the function first asks for it, so IF and IFERROR evaluate
// only the branch they take.

#include "sheet/formulacontext.h"
#include "sheet/formulaoperand.h"

#include <QString>
#include <optional>
#include <vector>

namespace corvanta {

class Call;
class Evaluator;
class FormulaNode;

struct WorksheetFunction
{
    const char *name;
    int minArgs;
    int maxArgs;
    Operand (*compute)(Call &call);
    // Takes single values and gives one: in array mode it applies element by element.
    bool elementwise = false;
};

// The index of the function computed under name (upper case), -1 for none.
int FindWorksheetFunction(const QString &name);
const WorksheetFunction &WorksheetFunctionAt(int index);

// The function groups, each defined in its own file.
std::vector<WorksheetFunction> MathFunctions();
std::vector<WorksheetFunction> StatisticalFunctions();
std::vector<WorksheetFunction> LookupFunctions();
std::vector<WorksheetFunction> TextFunctions();
std::vector<WorksheetFunction> DateFunctions();
std::vector<WorksheetFunction> FinancialFunctions();
std::vector<WorksheetFunction> LogicalFunctions();

class Call
{
public:
    Call(Evaluator &evaluator, const FormulaNode &node);

    int count() const { return int(m_operands.size()); }
    // An argument left out (SUM(1,,2)) or beyond the ones given.
    bool isMissing(int i) const;
    // The argument's operand; arguments Excel passes as arrays are evaluated in array mode.
    const Operand &operand(int i);
    // The argument as one value (a range's cell in the formula's row or column).
    CellValue value(int i);
    // The argument as a number, text or Boolean; an error value or a value that does not
    // convert ends the function with ErrorResult.
    double number(int i);
    double numberOr(int i, double fallback);  // fallback when missing
    QString text(int i);
    bool boolean(int i);
    bool booleanOr(int i, bool fallback);

    EvalContext &context();
    Evaluator &evaluator() { return m_evaluator; }
    int functionIndex() const;  // the function's index in the table
    // Replaces argument i by a value (element-by-element application).
    void setOperand(int i, const Operand &operand) { m_operands[size_t(i)] = operand; }

private:
    Evaluator &m_evaluator;
    const FormulaNode &m_node;
    std::vector<std::optional<Operand>> m_operands;
};

// Helpers shared by the function groups.
[[noreturn]] void Fail(CellError error);
// The number of a value; ErrorResult for an error or a text that reads as no number.
double NumberOf(const CellValue &value);
// A number result; #NUM! for infinities and NaN.
Operand NumberResult(double value);
Operand TextResult(const QString &text);
Operand BoolResult(bool value);
Operand ErrorOperand(CellError error);

}  // namespace corvanta
