/*
 * Runs a compiled Program against a Memo by walking its statement and expression vectors
 * recursively, starting from program.root. SetMemo and AppendMemo write the memo, and MemoText
 * reads it at the moment of evaluation. Each string produced is charged to m_work, and the run
 * stops with "Out of string space" once kMaxStringWork is passed. Errors from operators and calls
 * get the offset of the node that raised them.
 */
#include "script/evaluator.h"

#include "script/scripterror.h"

namespace corvanta {

namespace {

// An operation's own error gets the operation's place; one from deeper down keeps its own.
template <typename Compute>
ScriptValue placed(const QString &source, qsizetype offset, Compute compute)
{
    try {
        return compute();
    } catch (const ScriptError &error) {
        if (error.offset() >= 0)
            throw;
        throw ScriptError(error.message(), source, offset);
    }
}

}  // namespace

void Evaluator::run(const Program &program, Memo &memo)
{
    Evaluator evaluator(program, memo);
    evaluator.execute(program.root);
}

Evaluator::Evaluator(const Program &program, Memo &memo)
    : m_program(program)
    , m_memo(memo)
{
}

void Evaluator::execute(int statement)
{
    const StatementNode &node = m_program.statements[statement];
    switch (node.kind) {
    case StatementKind::SetMemo: {
        const ScriptValue value = evaluate(node.expression);
        // Charged before the memo changes, so a run that passes the limit leaves the memo as the
        // previous statement set it.
        charge(value.toString().size(), m_program.expressions[node.expression].offset);
        m_memo.setText(value.toString());
        break;
    }
    case StatementKind::AppendMemo: {
        const ScriptValue value = evaluate(node.expression);
        charge(value.toString().size(), m_program.expressions[node.expression].offset);
        m_memo.append(value.toString());
        break;
    }
    case StatementKind::If: {
        // A missing branch (-1) does nothing.
        const int branch = evaluate(node.expression).toBoolean() ? node.first : node.second;
        if (branch >= 0)
            execute(branch);
        break;
    }
    case StatementKind::Block:
        // second is a count, so the items are blockItems[first] up to blockItems[first + second -
        // 1], run in order.
        for (int i = node.first; i < node.first + node.second; ++i)
            execute(m_program.blockItems[i]);
        break;
    }
}

ScriptValue Evaluator::evaluate(int expression)
{
    const ExpressionNode &node = m_program.expressions[expression];
    switch (node.kind) {
    case ExpressionKind::Constant:
        return node.value;
    case ExpressionKind::MemoText:
        // Reads the memo as it is now. After "MM.Lines.text := 'a'", later reads see 'a'.
        return ScriptValue::string(m_memo.text());
    case ExpressionKind::Unary: {
        const ScriptValue operand = evaluate(node.left);
        return placed(m_program.source, node.offset, [&] { return ApplyUnary(node.unary, operand); });
    }
    case ExpressionKind::Binary:
        return evaluateBinary(node);
    case ExpressionKind::Call:
        return evaluateCall(node);
    }
    return ScriptValue();
}

// "and" and "or" on Booleans skip the right operand once the left one decides.
ScriptValue Evaluator::evaluateBinary(const ExpressionNode &node)
{
    ScriptValue left = evaluate(node.left);
    // Short-circuits only when the left value is itself Boolean. Example: "false and x" returns
    // false without evaluating x.
    if (node.type == ValueType::Boolean && left.type() == ValueType::Boolean) {
        if (node.binary == BinaryOperator::And && !left.toBoolean())
            return left;
        if (node.binary == BinaryOperator::Or && left.toBoolean())
            return left;
    }
    const ScriptValue right = evaluate(node.right);
    // Both operands of a String result are charged. Example: 'ab' + 'cde' charges 5.
    if (node.type == ValueType::String)
        charge(left.toString().size() + right.toString().size(), node.offset);
    return placed(m_program.source, node.offset,
                  [&] { return ApplyBinary(node.binary, std::move(left), right); });
}

ScriptValue Evaluator::evaluateCall(const ExpressionNode &node)
{
    ScriptValue arguments[2];
    // A slot whose index is -1 keeps its default value.
    if (node.left >= 0)
        arguments[0] = evaluate(node.left);
    if (node.right >= 0)
        arguments[1] = evaluate(node.right);
    ScriptValue result = placed(m_program.source, node.offset, [&] { return CallBuiltin(node.builtin, arguments); });
    // Only a String result is charged, such as the one floattostr returns.
    if (result.type() == ValueType::String)
        charge(result.toString().size(), node.offset);
    return result;
}

void Evaluator::charge(qsizetype characters, qsizetype offset)
{
    m_work += characters;
    // The total runs across the whole program, so many short strings can also pass the limit.
    if (m_work > kMaxStringWork)
        failAt(QStringLiteral("Out of string space"), offset);
}

void Evaluator::failAt(const QString &message, qsizetype offset) const
{
    throw ScriptError(message, m_program.source, offset);
}

}  // namespace corvanta
