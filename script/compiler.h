#pragma once
// Compiles a program text into a Program: parses it, checks its types and computes its constant
// sub-expressions (numbers and operators, no function call), so that a division by zero there
// fails the compile with "Divide by Zero" and a Real 0/0 or overflow with "Math Error".

#include "script/lexer.h"
#include "script/program.h"

#include <QString>

namespace corvanta {

class Compiler
{
public:
    // Bounds that keep any text, generated or not, from exhausting the stack or memory.
    static constexpr qsizetype kMaxSourceLength = 2'000'000;
    static constexpr int kMaxNesting = 256;            // blocks, if-statements, parentheses, unary operators
    static constexpr int kMaxExpressionHeight = 1000;  // of an expression tree after folding

    // Compiles "begin ... end."; text after the final "end." is ignored, as in Pascal.
    // Throws ScriptError with the place of the first error.
    static Program compile(const QString &source);

private:
    class NestingGuard;
    explicit Compiler(const QString &source);

    int parseProgram();
    int parseBlock();
    int parseStatement();
    int parseIf();
    int parseAssignment();
    int parseExpression(int level);
    int parseFactor();
    int parseName();
    int parseCall(const Token &name);

    int addConstant(ScriptValue value, qsizetype offset);
    int addExpression(ExpressionNode node);
    int addStatement(StatementNode node);
    int makeBinary(BinaryOperator op, int left, int right, qsizetype offset);
    int makeUnary(UnaryOperator op, int operand, qsizetype offset);

    void advance();
    void expect(TokenKind kind, const char *spelling);
    [[noreturn]] void fail(const QString &message, qsizetype offset) const;

    Lexer m_lexer;
    Token m_token;
    Program m_program;
    int m_nesting = 0;
};

}  // namespace corvanta
