#pragma once
// A compiled program: typed expression and statement nodes held in flat arrays and linked by
// index, with constant sub-expressions already computed. The compiler makes it; the evaluator
// runs it against a memo.

#include "script/builtins.h"
#include "script/operators.h"
#include "script/scriptvalue.h"

#include <QString>

#include <vector>

namespace corvanta {

enum class ExpressionKind { Constant, MemoText, Unary, Binary, Call };

struct ExpressionNode
{
    ExpressionKind kind = ExpressionKind::Constant;
    ValueType type = ValueType::Integer;
    qsizetype offset = 0;  // where the expression's operator or name stands, for run errors
    int left = -1;         // the operand, left operand or first argument
    int right = -1;        // the right operand or second argument
    BinaryOperator binary = BinaryOperator::Add;
    UnaryOperator unary = UnaryOperator::Identity;
    Builtin builtin = Builtin::FloatToStr;
    int height = 1;     // of the expression tree below and including this node
    ScriptValue value;  // Constant
};

enum class StatementKind {
    SetMemo,     // MM.Lines.text := expression
    AppendMemo,  // MM.Lines.text := MM.Lines.text + expression
    If,          // if expression then first [else second]
    Block,       // begin ... end: blockItems[first .. first + second)
};

struct StatementNode
{
    StatementKind kind = StatementKind::Block;
    int expression = -1;
    int first = -1;   // If: the then-statement, -1 when empty. Block: start in blockItems
    int second = -1;  // If: the else-statement, -1 when none. Block: count
};

struct Program
{
    QString source;  // the program text, for the places of run errors
    std::vector<ExpressionNode> expressions;
    std::vector<StatementNode> statements;
    std::vector<int> blockItems;
    int root = -1;  // the main block
};

}  // namespace corvanta
