#pragma once
// Runs a compiled program against a memo: executes its statements in order, evaluating what the
// compiler left to run time (calls, the memo's text, and what depends on them).

#include "script/memo.h"
#include "script/program.h"

namespace corvanta {

class Evaluator
{
public:
    // Characters that string operations of one run may produce at most; this bounds the time and
    // memory of programs that feed the memo back into itself.
    static constexpr qsizetype kMaxStringWork = 64 * 1024 * 1024;

    // Throws ScriptError with the place of the failing operation; the memo keeps what was
    // written before it.
    static void run(const Program &program, Memo &memo);

private:
    Evaluator(const Program &program, Memo &memo);

    void execute(int statement);
    ScriptValue evaluate(int expression);
    ScriptValue evaluateBinary(const ExpressionNode &node);
    ScriptValue evaluateCall(const ExpressionNode &node);
    void charge(qsizetype characters, qsizetype offset);
    [[noreturn]] void failAt(const QString &message, qsizetype offset) const;

    const Program &m_program;
    Memo &m_memo;
    qsizetype m_work = 0;
};

}  // namespace corvanta
