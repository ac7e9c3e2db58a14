// Runs one golden file of script cases and compares every answer with the one written down.
//
// A case is a line "<mode> <text>" followed by its expectation line; "#" lines are comments.
//   numeric [pattern=P] <statement>   the host's RunNumericScript(statement, P or "")
//   rule <statement>                  the host's RunScript(statement), on the same host throughout
//   program <text>                    the compiler and evaluator on a whole program, fresh memo
// Expectations:
//   => <text>                         the answer (or the memo's text) exactly
//   !! compile <part>                 program: the compile fails with an error containing part
//   !! run <part>                     program: the run fails with an error containing part
//   !! error <part>                   numeric: the host raises an error containing part
// Texts take the escapes \r, \n, \t and \\.

#include "engine/scripthost.h"
#include "script/compiler.h"
#include "script/evaluator.h"
#include "script/scripterror.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

using namespace corvanta;

namespace {

QString unescape(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text.at(i);
            continue;
        }
        switch (const QChar c = text.at(++i); c.unicode()) {
        case u'r': out += QChar(u'\r'); break;
        case u'n': out += QChar(u'\n'); break;
        case u't': out += QChar(u'\t'); break;
        default: out += c; break;
        }
    }
    return out;
}

QString visible(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// What a case did: "=> answer" or "!! kind error text".
QString runProgram(const QString &text)
{
    Program program;
    try {
        program = Compiler::compile(text);
    } catch (const ScriptError &error) {
        return QStringLiteral("!! compile ") + QString::fromStdString(error.what());
    }
    Memo memo;
    try {
        Evaluator::run(program, memo);
    } catch (const ScriptError &error) {
        return QStringLiteral("!! run ") + QString::fromStdString(error.what());
    }
    return QStringLiteral("=> ") + memo.text();
}

QString runNumeric(ScriptHost &host, QString text)
{
    QString pattern;
    if (text.startsWith(QStringLiteral("pattern="))) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        pattern = text.mid(8, blank - 8);
        text = text.mid(blank + 1);
    }
    try {
        return QStringLiteral("=> ") + host.RunNumericScript(text, pattern);
    } catch (const ScriptError &error) {
        return QStringLiteral("!! error ") + QString::fromStdString(error.what());
    }
}

QString runCase(ScriptHost &host, const QString &mode, const QString &text)
{
    if (mode == QStringLiteral("numeric"))
        return runNumeric(host, text);
    if (mode == QStringLiteral("rule"))
        return QStringLiteral("=> ") + host.RunScript(text);
    if (mode == QStringLiteral("program"))
        return runProgram(text);
    return QStringLiteral("?? unknown mode ") + mode;
}

bool matches(const QString &actual, const QString &expected)
{
    if (expected.startsWith(QStringLiteral("=> ")) || expected == QStringLiteral("=>"))
        return actual == QStringLiteral("=> ") + expected.mid(3);
    const qsizetype kindEnd = expected.indexOf(QLatin1Char(' '), 3);
    if (!expected.startsWith(QStringLiteral("!! ")) || kindEnd < 0)
        return false;
    return actual.startsWith(expected.left(kindEnd + 1)) && actual.mid(kindEnd + 1).contains(expected.mid(kindEnd + 1));
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <golden file>\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot open: %s\n", argv[1], qPrintable(file.errorString()));
        return 2;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    ScriptHost host;
    int cases = 0;
    int failures = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString expected = i + 1 < lines.size() ? unescape(lines.at(i + 1)) : QString();
        const QString actual = runCase(host, line.left(blank), unescape(line.mid(blank + 1)));
        ++cases;
        if (!matches(actual, expected)) {
            ++failures;
            std::printf("%s:%lld: %s\n  expected: %s\n  actual:   %s\n", argv[1], (long long)(i + 1),
                        qPrintable(line), qPrintable(visible(expected)), qPrintable(visible(actual)));
        }
        ++i;
    }
    std::printf("%s: %d cases, %d failed\n", argv[1], cases, failures);
    return failures == 0 && cases > 0 ? 0 : 1;
}
