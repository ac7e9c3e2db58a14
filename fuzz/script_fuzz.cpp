// Script programs through the script host, as formulas and rules reach it: every line of the
// input is one statement; a line "numeric <statement>" runs as a formula does (the number in
// the general format), "rule <statement>" or any other line as a rule does, "program <text>"
// as a whole program (the golden files of tests/fixtures/script serve as seeds). Properties:
// the host answers with text and leaves its memo empty.
#include "fuzzsupport.h"

#include "engine/scripthost.h"
#include "script/compiler.h"
#include "script/evaluator.h"
#include "script/scripterror.h"

using namespace corvanta;

namespace {

void runProgram(const QString &text)
{
    try {
        Memo memo;
        Evaluator::run(Compiler::compile(text), memo);
    } catch (const ScriptError &) {
        // a program that does not compile or run
    }
}

void run(ScriptHost &host, const QString &line)
{
    static const QString numeric = QStringLiteral("numeric ");
    static const QString rule = QStringLiteral("rule ");
    try {
        if (line.startsWith(numeric))
            host.RunNumericScript(line.mid(numeric.size()), QString());
        else
            host.RunScript(line.startsWith(rule) ? line.mid(rule.size()) : line);
    } catch (const ScriptError &) {
        // a formula whose run leaves no number: the caller makes it "N/A"
    }
    if (!host.memoText().isEmpty())
        fuzz::Violated("the memo is empty between runs", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ScriptHost host;
    for (const QString &line : fuzz::Lines(data, size)) {
        if (line.startsWith(QStringLiteral("program ")))
            runProgram(line.mid(8));
        else
            run(host, line);
    }
    return 0;
}
