/*
 * Evaluates a formula tree recursively, with eval dispatching on each node's kind. References stay
 * ranges as operands until an operator or function needs values. Outside array mode, scalar
 * reduces a range to one cell by implicit intersection. In array mode, toArray and spread expand
 * operands so that operators and elementwise functions apply per element. A function's ErrorResult
 * becomes its error value, while CannotCompute propagates to the caller of EvaluateFormula.
 * FormulaEvaluator::evaluate is the one place that turns CannotCompute into #NAME?. Array
 * operations add their size to a per-thread step counter.
 */
#include "sheet/formulaevaluator.h"

#include "sheet/formulafunctions.h"
#include "sheet/functionregistry.h"
#include "sheet/workbook.h"

#include <cmath>

namespace corvanta {

namespace {

using Kind = FormulaNode::Kind;

constexpr int kMaxNameDepth = 16;

// a is checked fully before b, so "abc" + #DIV/0! gives #VALUE!, not #DIV/0!.
CellValue arithmetic(char16_t op, const CellValue &a, const CellValue &b)
{
    // Operands are converted left to right; the first that fails gives the result.
    if (a.isError())
        return a;
    const auto x = ToNumber(a);
    if (!x)
        return CellValue::error(CellError::Value);
    if (b.isError())
        return b;
    const auto y = ToNumber(b);
    if (!y)
        return CellValue::error(CellError::Value);
    double r = 0;
    switch (op) {
    case u'+': r = *x + *y; break;
    case u'-': r = *x - *y; break;
    case u'*': r = *x * *y; break;
    case u'/':
        if (*y == 0)
            return CellValue::error(CellError::Div0);
        r = *x / *y;
        break;
    default:  // '^'
        // 0^0 is #NUM! and 0^-1 is #DIV/0!. Other non-finite powers, such as 10^400 or (-8)^0.5,
        // become #NUM! at the end.
        if (*x == 0 && *y == 0)
            return CellValue::error(CellError::Num);
        if (*x == 0 && *y < 0)
            return CellValue::error(CellError::Div0);
        r = std::pow(*x, *y);
    }
    return std::isfinite(r) ? CellValue::number(r) : CellValue::error(CellError::Num);
}

// Only a one-character operator qualifies, so "<=" or "<>" fall through to the comparisons.
bool isArithmetic(const QString &op)
{
    return op.size() == 1 && QStringLiteral("+-*/^").contains(op);
}

// Element (r, c) of an operand spread over a larger array: a single row or column repeats,
// a position beyond the operand's own size is #N/A.
CellValue spread(const Operand &o, int r, int c)
{
    // A 1x3 operand read at (2, 1) repeats its only row and gives element (0, 1). A 2x2 operand
    // read at row 2 gives #N/A.
    const int rows = o.rows(), cols = o.cols();
    const int rr = rows == 1 ? 0 : r;
    const int cc = cols == 1 ? 0 : c;
    if (rr >= rows || cc >= cols)
        return CellValue::error(CellError::NA);
    return o.at(rr, cc);
}

bool isMulti(const Operand &o)
{
    // A one-cell range or a 1x1 array counts as single, so it is never spread element by element.
    return !o.isValue() && (o.rows() > 1 || o.cols() > 1);
}

}  // namespace

qint64 &EvaluationSteps()
{
    // Each thread has its own counter, so concurrent evaluations do not add to each other's
    // counts.
    thread_local qint64 steps = 0;
    return steps;
}

int CompareValues(CellValue a, CellValue b)
{
    // Anything that is neither number nor text ranks last with the Booleans. A number therefore
    // sorts before any text: 5 < "1".
    auto rank = [](const CellValue &v) { return v.isNumber() ? 0 : v.isText() ? 1 : 2; };
    auto blankLike = [](const CellValue &other) {
        return other.isText() ? CellValue::text(QString()) : other.isBool() ? CellValue::boolean(false)
                                                                            : CellValue::number(0);
    };
    // An empty side takes the other side's kind: empty versus "a" compares "" with "a", giving -1.
    // Two empty values both become 0 and compare equal.
    if (a.isEmpty())
        a = blankLike(b);
    if (b.isEmpty())
        b = blankLike(a);
    if (rank(a) != rank(b))
        return rank(a) < rank(b) ? -1 : 1;
    if (a.isNumber())
        return a.toNumber() < b.toNumber() ? -1 : a.toNumber() > b.toNumber() ? 1 : 0;
    if (a.isText()) {
        const int c = a.toText().compare(b.toText(), Qt::CaseInsensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return int(a.toBool()) - int(b.toBool());
}

CellValue ApplyOperator(const QString &op, const CellValue &a, const CellValue &b)
{
    if (isArithmetic(op))
        return arithmetic(op[0].unicode(), a, b);
    // After the arithmetic operators, an error on either side passes through, a before b.
    if (a.isError())
        return a;
    if (b.isError())
        return b;
    if (op == QLatin1String("&"))
        return CellValue::text(ToText(a) + ToText(b));
    const int c = CompareValues(a, b);
    bool r = false;
    if (op == QLatin1String("=")) r = c == 0;
    else if (op == QLatin1String("<>")) r = c != 0;
    else if (op == QLatin1String("<")) r = c < 0;
    else if (op == QLatin1String(">")) r = c > 0;
    else if (op == QLatin1String("<=")) r = c <= 0;
    else if (op == QLatin1String(">=")) r = c >= 0;
    else return CellValue::error(CellError::Value);
    return CellValue::boolean(r);
}

Operand Evaluator::evalAs(const FormulaNode &node, bool arrayMode)
{
    const bool saved = m_ctx.arrayMode;
    // Restoring the flag lets a caller evaluate one argument in array mode without changing how
    // its siblings are evaluated.
    m_ctx.arrayMode = arrayMode;
    Operand o = eval(node);
    m_ctx.arrayMode = saved;
    return o;
}

Operand Evaluator::eval(const FormulaNode &node)
{
    switch (node.kind) {
    case Kind::Number: return Operand::of(CellValue::number(node.number));
    case Kind::Text: return Operand::of(CellValue::text(node.text));
    case Kind::Bool: return Operand::of(CellValue::boolean(node.boolean));
    case Kind::Error: return Operand::of(CellValue::error(node.error));
    case Kind::Missing: return Operand::of(CellValue());
    case Kind::Ref:
    case Kind::Area: return reference(node);
    case Kind::Name: return name(node);
    case Kind::Paren: return eval(*node.args[0]);
    case Kind::Unary:
    case Kind::Percent: return unary(node);
    case Kind::Binary: return binary(node);
    case Kind::Function: return function(node);
    // An array constant's values are copied into a new array, so the result does not share the
    // tree's storage.
    case Kind::Array: {
        auto a = std::make_shared<ValueArray>();
        a->rows = node.arrayRows;
        a->cols = node.arrayCols;
        a->values = node.array;
        return Operand::ofArray(std::move(a));
    }
    }
    // Reached only for a kind the switch does not list.
    return Operand::of(CellValue::error(CellError::Value));
}

Operand Evaluator::reference(const FormulaNode &node)
{
    if (!node.book.isEmpty())
        throw CannotCompute{QStringLiteral("引用了其他工作簿")};
    const int index = node.sheet.isEmpty() ? m_ctx.sheet : m_ctx.book.findSheet(node.sheet);
    const Sheet *sheet = m_ctx.book.sheet(index);
    if (!sheet)
        return Operand::of(CellValue::error(CellError::Ref));
    // Both corners are resolved against the formula's cell, and normalized() orders them so that
    // B5:A1 becomes A1:B5.
    const QRect area = QRect(QPoint(node.first.columnAt(m_ctx.col), node.first.rowAt(m_ctx.row)),
                             QPoint(node.last.columnAt(m_ctx.col), node.last.rowAt(m_ctx.row)))
                           .normalized();
    return Operand::range(sheet, area);
}

Operand Evaluator::name(const FormulaNode &node)
{
    const DefinedName *defined = m_ctx.book.findName(node.text, m_ctx.sheet);
    if (!defined || !defined->formula)
        return Operand::of(CellValue::error(CellError::Name));
    // A chain of names longer than the limit, including a name defined through itself, is treated
    // as not computable rather than recursed into forever.
    if (m_ctx.nameDepth >= kMaxNameDepth)
        throw CannotCompute{QStringLiteral("名称 %1 的定义层次过深").arg(node.text)};
    ++m_ctx.nameDepth;
    Operand o = eval(*defined->formula);
    --m_ctx.nameDepth;
    return o;
}

Operand Evaluator::unary(const FormulaNode &node)
{
    const Operand a = eval(*node.args[0]);
    auto apply = [&](const CellValue &v) {
        if (node.kind == Kind::Percent)
            return arithmetic(u'/', v, CellValue::number(100));
        return node.text == QLatin1String("+") ? v : arithmetic(u'-', CellValue::number(0), v);
    };
    // Outside array mode, or for a single operand, the operator acts on one value taken by
    // implicit intersection.
    if (!m_ctx.arrayMode || !isMulti(a))
        return Operand::of(apply(scalar(a)));
    const ValueArrayPtr in = toArray(a);
    // Copying the input keeps its rows and cols, and only the values are replaced.
    auto out = std::make_shared<ValueArray>(*in);
    for (CellValue &v : out->values)
        v = apply(v);
    return Operand::ofArray(std::move(out));
}

Operand Evaluator::binary(const FormulaNode &node)
{
    const Operand a = eval(*node.args[0]);
    const Operand b = eval(*node.args[1]);
    const QString &op = node.text;
    // Reference operators act on the operands as references, before any reduction to values.
    if (op == QLatin1String(":") || op == QLatin1String(" ") || op == QLatin1String(","))
        return rangeOperator(op, a, b);
    if (!m_ctx.arrayMode || (!isMulti(a) && !isMulti(b)))
        return Operand::of(ApplyOperator(op, scalar(a), scalar(b)));
    // The result takes the larger size on each axis. A 3x1 operand against a 1x4 operand gives
    // 3x4. A 3x1 operand against a 2x1 operand gives 3x1, with #N/A in row 2 from the shorter
    // side.
    const int rows = std::max(a.rows(), b.rows());
    const int cols = std::max(a.cols(), b.cols());
    // The size is checked before any element is built, so an oversized pair allocates nothing.
    if (qint64(rows) * cols > kMaxArrayCells)
        throw CannotCompute{QStringLiteral("数组超过 %1 个元素").arg(kMaxArrayCells)};
    const ValueArrayPtr x = isMulti(a) ? toArray(a) : nullptr;
    const ValueArrayPtr y = isMulti(b) ? toArray(b) : nullptr;
    const Operand ax = x ? Operand::ofArray(x) : Operand::of(scalar(a));
    const Operand by = y ? Operand::ofArray(y) : Operand::of(scalar(b));
    auto out = std::make_shared<ValueArray>();
    out->rows = rows;
    out->cols = cols;
    out->values.reserve(size_t(rows) * size_t(cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            out->values.push_back(ApplyOperator(op, spread(ax, r, c), spread(by, r, c)));
    EvaluationSteps() += qint64(rows) * cols;
    return Operand::ofArray(std::move(out));
}

// ":" joins two references into the range spanning both, " " takes their common cells.
Operand Evaluator::rangeOperator(const QString &op, const Operand &a, const Operand &b) const
{
    if (op == QLatin1String(","))
        throw CannotCompute{QStringLiteral("多个区域的联合引用")};
    // Both sides must be ranges on one sheet. A1:B2 : C3 gives their bounding range A1:C3, and
    // A1:B2 " " B2:C3 gives B2.
    if (!a.isValue() && a.isRange() && b.isRange() && a.sheet == b.sheet) {
        if (op == QLatin1String(":"))
            return Operand::range(a.sheet, a.area.united(b.area));
        const QRect common = a.area.intersected(b.area);
        if (common.isEmpty())
            return Operand::of(CellValue::error(CellError::Null));
        return Operand::range(a.sheet, common);
    }
    // Otherwise an error operand passes through, left side first, and anything else gives #VALUE!.
    if (a.isValue() && a.value.isError())
        return a;
    if (b.isValue() && b.value.isError())
        return b;
    return Operand::of(CellValue::error(CellError::Value));
}

Operand Evaluator::function(const FormulaNode &node)
{
    // A negative index means the parser found no function this program implements.
    if (node.function < 0)
        throw CannotCompute{QStringLiteral("函数 %1 不在本程序计算的函数之列").arg(node.text)};
    const WorksheetFunction &fn = WorksheetFunctionAt(node.function);
    const int argc = int(node.args.size());
    // Outside the registered bounds, the argument count gives #VALUE! without any argument being
    // evaluated.
    if (argc < fn.minArgs || argc > fn.maxArgs)
        return Operand::of(CellValue::error(CellError::Value));
    Call call(*this, node);
    if (!fn.elementwise || !m_ctx.arrayMode) {
        try {
            return fn.compute(call);
        } catch (const ErrorResult &e) {
            return Operand::of(CellValue::error(e.error));
        }
    }
    // Array mode: a function of single values is applied to each element of array arguments.
    int rows = 1, cols = 1;
    std::vector<Operand> args;
    for (int i = 0; i < argc; ++i) {
        args.push_back(call.operand(i));
        if (isMulti(args.back())) {
            rows = std::max(rows, args.back().rows());
            cols = std::max(cols, args.back().cols());
        }
    }
    // When no argument is multi-cell, the function runs once, just as it does outside array mode.
    if (rows == 1 && cols == 1) {
        try {
            return fn.compute(call);
        } catch (const ErrorResult &e) {
            return Operand::of(CellValue::error(e.error));
        }
    }
    if (qint64(rows) * cols > kMaxArrayCells)
        throw CannotCompute{QStringLiteral("数组超过 %1 个元素").arg(kMaxArrayCells)};
    for (Operand &a : args) {
        if (isMulti(a))
            a = Operand::ofArray(toArray(a));
    }
    auto out = std::make_shared<ValueArray>();
    out->rows = rows;
    out->cols = cols;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Each element gets its own Call, with array arguments replaced by their spread
            // element. An error thrown for one element stays in that element. In array mode,
            // PV(A1:A3, 12, -100) gives a 3x1 array with one PV per rate.
            Call element(*this, node);
            for (int i = 0; i < argc; ++i)
                element.setOperand(i, isMulti(args[size_t(i)]) ? Operand::of(spread(args[size_t(i)], r, c)) : args[size_t(i)]);
            try {
                out->values.push_back(scalar(fn.compute(element)));
            } catch (const ErrorResult &e) {
                out->values.push_back(CellValue::error(e.error));
            }
        }
    }
    return Operand::ofArray(std::move(out));
}

CellValue Evaluator::scalar(const Operand &o) const
{
    switch (o.kind) {
    case Operand::Kind::Value:
        return o.value;
    case Operand::Kind::Array:
        return o.array->values.empty() ? CellValue::error(CellError::Value) : o.array->values.front();
    case Operand::Kind::Range:
        break;
    }
    const QRect &a = o.area;
    // A single cell is read directly. A one-column range gives its cell in the formula's row, and
    // a one-row range gives its cell in the formula's column. A 2x2 range, or a column range
    // outside the formula's rows, gives #VALUE!.
    if (a.width() == 1 && a.height() == 1)
        return o.sheet->value(a.left(), a.top());
    if (a.width() == 1 && m_ctx.row >= a.top() && m_ctx.row <= a.bottom())
        return o.sheet->value(a.left(), m_ctx.row);
    if (a.height() == 1 && m_ctx.col >= a.left() && m_ctx.col <= a.right())
        return o.sheet->value(m_ctx.col, a.top());
    return CellValue::error(CellError::Value);
}

ValueArrayPtr Evaluator::toArray(const Operand &o) const
{
    if (o.isArray())
        return o.array;
    auto out = std::make_shared<ValueArray>();
    if (o.isValue()) {
        out->rows = out->cols = 1;
        out->values.push_back(o.value);
        return out;
    }
    // The range is refused before allocating when it exceeds the cap.
    const qint64 size = qint64(o.area.width()) * o.area.height();
    if (size > kMaxArrayCells)
        throw CannotCompute{QStringLiteral("数组超过 %1 个元素").arg(kMaxArrayCells)};
    out->rows = o.area.height();
    out->cols = o.area.width();
    // Sizing the vector first leaves each cell that ForEachCell does not fill as an empty value.
    // Values are stored row by row, with element (r, c) at r * cols + c.
    out->values.resize(size_t(size));
    ForEachCell(o, [&](int r, int c, const CellValue &v) {
        out->values[size_t(r) * size_t(out->cols) + size_t(c)] = v;
        return true;
    });
    EvaluationSteps() += size;
    return out;
}

CellValue EvaluateFormula(const EvalContext &context, const FormulaNode &tree)
{
    Evaluator evaluator(context);
    // CannotCompute is not caught here, so the caller decides what an uncomputable formula shows.
    const CellValue v = evaluator.scalar(evaluator.eval(tree));
    // A formula that reads an empty cell shows 0.
    return v.isEmpty() ? CellValue::number(0) : v;
}

CellValue FormulaEvaluator::evaluate(const FormulaNode &node) const
{
    // This context has no aggregate memo and is not in array mode.
    EvalContext context{m_book, m_sheet, m_col, m_row};
    try {
        return EvaluateFormula(context, node);
    } catch (const CannotCompute &) {
        return CellValue::error(CellError::Name);
    }
}

}  // namespace corvanta
