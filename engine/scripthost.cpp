/*
 * Compiles a statement wrapped as a script program, runs it against the single host's memo and
 * returns the memo's text, which the numeric run formats by pattern. Both runs share m_memo: it is
 * cleared on entry and, through MemoEmptier, again on every exit including a throw. Compile and
 * run failures are told apart only by the numeric run.
 */
#include "engine/scripthost.h"

#include "common/numberformat.h"
#include "common/numbertext.h"
#include "script/compiler.h"
#include "script/evaluator.h"
#include "script/scripterror.h"

#include <exception>
#include <optional>

namespace corvanta {

namespace {

const QString kNotAvailable = QStringLiteral("N/A");
const QString kDivideByZeroAnswer = QStringLiteral("100000000");

QString programText(const QString &statement)
{
    return QStringLiteral("begin ") + statement + QStringLiteral(" end.");
}

// Empties the memo when a run ends, whichever way it ends.
class MemoEmptier
{
public:
    explicit MemoEmptier(Memo &memo) : m_memo(memo) {}
    ~MemoEmptier() { m_memo.clear(); }
    MemoEmptier(const MemoEmptier &) = delete;
    MemoEmptier &operator=(const MemoEmptier &) = delete;

private:
    Memo &m_memo;
};

// The compiled program, or nothing with the compiler's message in *message.
std::optional<Program> compileStatement(const QString &statement, QString *message)
{
    // A ScriptError gives its own message; any other std::exception gives its what() text in the
    // local 8-bit encoding, so callers can still search the message.
    try {
        return Compiler::compile(programText(statement));
    } catch (const ScriptError &error) {
        *message = error.message();
    } catch (const std::exception &error) {  // out of memory, say
        *message = QString::fromLocal8Bit(error.what());
    }
    return std::nullopt;
}

bool runProgram(const Program &program, Memo &memo)
{
    // Any std::exception from the evaluator becomes false, and both callers then overwrite the
    // memo with N/A.
    try {
        Evaluator::run(program, memo);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

}  // namespace

QString ScriptHost::RunNumericScript(const QString &statement, const QString &pattern)
{
    const MemoEmptier emptier(m_memo);
    m_memo.clear();
    QString message;
    const std::optional<Program> program = compileStatement(statement, &message);
    if (!program) {
        // Only the compile message is searched for the divide-by-zero text; a failing run always
        // answers N/A.
        m_memo.setText(message.contains(QStringLiteral("Divide by Zero")) ? kDivideByZeroAnswer : kNotAvailable);
        // The returned QString is built before emptier's destructor clears the memo, so the caller
        // still receives the text.
        return m_memo.text();
    }
    if (!runProgram(*program, m_memo)) {
        m_memo.setText(kNotAvailable);
        return m_memo.text();
    }
    long double value = 0;
    // The error message takes the memo's text before the throw, and unwinding then clears the memo
    // through emptier.
    if (!IsNumberText(m_memo.text(), &value))
        throw ScriptError(QStringLiteral("'%1' is not a valid floating point value").arg(m_memo.text()));
    m_memo.setText(pattern.isEmpty() ? FormatGeneral(value) : FormatNumber(value, pattern));
    return m_memo.text();
}

QString ScriptHost::RunScript(const QString &statement)
{
    const MemoEmptier emptier(m_memo);
    m_memo.clear();
    QString message;
    const std::optional<Program> program = compileStatement(statement, &message);
    if (!program || !runProgram(*program, m_memo))
        m_memo.setText(kNotAvailable);
    return m_memo.text();
}

ScriptHost &FrmAnalyse()
{
    static ScriptHost host;
    return host;
}

QString RunNumericScript(const QString &statement, const QString &pattern)
{
    return FrmAnalyse().RunNumericScript(statement, pattern);
}

QString RunScript(const QString &statement)
{
    return FrmAnalyse().RunScript(statement);
}

}  // namespace corvanta
