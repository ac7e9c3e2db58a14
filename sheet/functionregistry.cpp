/*
 * Builds one table of worksheet functions from the groups on first use and gives each call lazy
 * argument evaluation. Registry appends each group's entries in order, maps each name to its
 * index, and keeps the file format's FunctionInfo at the same index for argument classes. Call
 * keeps one empty slot per argument. operand fills a slot on first request, and value, number,
 * text and boolean all derive from it. The free helpers turn failures into ErrorResult throws and
 * wrap results as Operands.
 */
#include "sheet/functionregistry.h"

#include "sheet/formulaevaluator.h"
#include "sheet/formulafunctions.h"
#include "sheet/formulanode.h"

#include <QHash>
#include <cmath>

namespace corvanta {

namespace {

struct Registry
{
    std::vector<WorksheetFunction> functions;
    std::vector<const FunctionInfo *> infos;  // the file format's entry of each, for argument classes
    QHash<QString, int> byName;

    Registry()
    {
        for (auto group : {MathFunctions, StatisticalFunctions, LookupFunctions, TextFunctions, DateFunctions,
                           FinancialFunctions, LogicalFunctions}) {
            for (const WorksheetFunction &f : group()) {
                // QHash::insert replaces an earlier entry, so a name given by two groups resolves
                // to the later one, while both stay in functions.
                byName.insert(QLatin1String(f.name), int(functions.size()));
                functions.push_back(f);
                // FindFunction may give null for a name the file format lacks; infos stays
                // parallel to functions either way.
                infos.push_back(FindFunction(QLatin1String(f.name)));
            }
        }
    }
};

const Registry &registry()
{
    // Built on the first call, once. Function-local static initialisation is thread-safe in C++11.
    static const Registry instance;
    return instance;
}

}  // namespace

int FindWorksheetFunction(const QString &name)
{
    return registry().byName.value(name, -1);
}

const WorksheetFunction &WorksheetFunctionAt(int index)
{
    // The index must be a valid one such as FindWorksheetFunction returns, never its -1.
    return registry().functions[size_t(index)];
}

Call::Call(Evaluator &evaluator, const FormulaNode &node)
    : m_evaluator(evaluator), m_node(node), m_operands(node.args.size())
{
}

bool Call::isMissing(int i) const
{
    if (i >= count())
        return true;
    // A slot already filled, by evaluation or by setOperand, counts as given even where the
    // formula left the argument out.
    if (m_operands[size_t(i)])
        return false;
    return m_node.args[size_t(i)]->kind == FormulaNode::Kind::Missing;
}

const Operand &Call::operand(int i)
{
    std::optional<Operand> &slot = m_operands[size_t(i)];
    if (!slot) {
        // A negative function index has no table entry, so no argument class applies.
        const FunctionInfo *info = m_node.function >= 0 ? registry().infos[size_t(m_node.function)] : nullptr;
        // An argument is evaluated as an array when the whole evaluation is in array mode or when
        // its class is 'A'.
        const bool asArray = m_evaluator.context().arrayMode || (info && info->argumentClass(i) == 'A');
        // The result stays in the slot, so each argument is evaluated at most once per call.
        slot = m_evaluator.evalAs(*m_node.args[size_t(i)], asArray);
    }
    return *slot;
}

CellValue Call::value(int i)
{
    if (i >= count())
        return CellValue();
    // scalar reduces a range or array operand to the one value the formula's position selects.
    return m_evaluator.scalar(operand(i));
}

double Call::number(int i)
{
    return NumberOf(value(i));
}

double Call::numberOr(int i, double fallback)
{
    return isMissing(i) ? fallback : number(i);
}

QString Call::text(int i)
{
    const CellValue v = value(i);
    if (v.isError())
        Fail(v.toError());
    return ToText(v);
}

bool Call::boolean(int i)
{
    const CellValue v = value(i);
    if (v.isError())
        Fail(v.toError());
    // A value that does not convert to a Boolean gives #VALUE!.
    const auto b = ToBool(v);
    if (!b)
        Fail(CellError::Value);
    return *b;
}

bool Call::booleanOr(int i, bool fallback)
{
    return isMissing(i) ? fallback : boolean(i);
}

int Call::functionIndex() const
{
    return m_node.function;
}

EvalContext &Call::context()
{
    return m_evaluator.context();
}

void Fail(CellError error)
{
    throw ErrorResult{error};
}

double NumberOf(const CellValue &value)
{
    if (value.isError())
        Fail(value.toError());
    const auto n = ToNumber(value);
    if (!n)
        Fail(CellError::Value);
    return *n;
}

Operand NumberResult(double value)
{
    // NaN and both infinities give #NUM!.
    if (!std::isfinite(value))
        Fail(CellError::Num);
    // -0.0 == 0 is true, so a negative zero is stored as +0.0.
    return Operand::of(CellValue::number(value == 0 ? 0.0 : value));  // no negative zero
}

Operand TextResult(const QString &text)
{
    return Operand::of(CellValue::text(text));
}

Operand BoolResult(bool value)
{
    return Operand::of(CellValue::boolean(value));
}

Operand ErrorOperand(CellError error)
{
    return Operand::of(CellValue::error(error));
}

}  // namespace corvanta
