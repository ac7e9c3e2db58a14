// Bounds of the compiler and the evaluator: no text may crash them or run without end.
#include "script/compiler.h"
#include "script/evaluator.h"
#include "script/scripterror.h"

#include <QString>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// Builds inputs of a given size, such as 50000 opening parentheses, from a Latin-1 piece.
QString repeated(const char *piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

// The memo's text after a run, or "compile: <error>" / "run: <error>".
std::string outcome(const QString &source)
{
    // Compile and run sit in separate try blocks so the prefix tells which stage threw; a case
    // expecting "compile: ..." fails if the error only surfaces at run time.
    Program program;
    try {
        program = Compiler::compile(source);
    } catch (const ScriptError &error) {
        return "compile: " + error.message().toStdString();
    }
    Memo memo;
    try {
        Evaluator::run(program, memo);
    } catch (const ScriptError &error) {
        return "run: " + error.message().toStdString();
    }
    return memo.text().toStdString();
}

// Wraps an expression in a one-statement program whose memo text is its value, so results compare
// as strings.
QString numberProgram(const QString &expression)
{
    return QStringLiteral("begin MM.Lines.text:=floattostr(") + expression + QStringLiteral(") end.");
}

}  // namespace

// Each case nests 50000 levels; the compiler must report the nesting itself instead of recursing
// until the stack runs out.
TEST(CompilerLimits, DeepNestingFailsTheCompileInsteadOfTheStack)
{
    const int deep = 50000;
    const struct
    {
        const char *name;
        QString source;
    } cases[] = {
        {"parentheses", numberProgram(repeated("(", deep) + QStringLiteral("1") + repeated(")", deep))},
        {"unary minus", numberProgram(repeated("-", deep) + QStringLiteral("1"))},
        {"not", QStringLiteral("begin if ") + repeated("not ", deep) + QStringLiteral("true then end.")},
        {"blocks", QStringLiteral("begin ") + repeated("begin ", deep) + repeated("end;", deep) + QStringLiteral(" end.")},
        {"if chains", QStringLiteral("begin ") + repeated("if 1>0 then ", deep) + QStringLiteral("MM.Lines.text:='a' end.")},
        {"unclosed", QStringLiteral("begin if ") + repeated("(", deep)},
    };
    // The unclosed case ends mid-text, yet it must still report nesting rather than an unexpected
    // end, so the depth check fires before the missing closers are noticed.
    for (const auto &c : cases)
        EXPECT_EQ(outcome(c.source), "compile: Nesting too deep") << c.name;
}

TEST(CompilerLimits, RealisticDepthsCompile)
{
    EXPECT_EQ(outcome(numberProgram(repeated("(", 60) + QStringLiteral("7/2") + repeated(")", 60))), "3");

    // A rule tree 40 levels deep, laid out as the rule builder writes it.
    QString tree;
    // Every condition level+1>0 holds, so each of the 40 levels appends level%10: levels 0 to 39
    // give 0123456789 four times.
    for (int level = 0; level < 40; ++level)
        tree += QStringLiteral("if %1>0 then \r begin \rMM.lines.text:=MM.lines.text+'%2';\r\r").arg(level + 1).arg(level % 10);
    tree += repeated("end;\r", 40);
    EXPECT_EQ(outcome(QStringLiteral("begin ") + tree + QStringLiteral(" end.")), repeated("0123456789", 4).toStdString());
}

TEST(CompilerLimits, LongExpressionsFoldOrStopAtTheHeightBound)
{
    // Constants fold as they are read, however many there are.
    EXPECT_EQ(outcome(numberProgram(QStringLiteral("0") + repeated("+1", 300000))), "300000");
    EXPECT_EQ(outcome(QStringLiteral("begin MM.Lines.text:=''") + repeated("+'ab'", 300000) + QStringLiteral(" end.")),
              repeated("ab", 300000).toStdString());

    // Calls are not folded: a chain of them is as high as it is long.
    EXPECT_EQ(outcome(numberProgram(QStringLiteral("ABS(1)") + repeated("+ABS(1)", 499))), "500");
    // 499 further calls make a chain of 500 that compiles; 100000 exceed the height bound, which
    // therefore lies between those lengths.
    EXPECT_EQ(outcome(numberProgram(QStringLiteral("ABS(1)") + repeated("+ABS(1)", 100000))),
              "compile: Expression too complex");
}

TEST(CompilerLimits, ProgramSizeIsBounded)
{
    const QString filler = QString(Compiler::kMaxSourceLength, QLatin1Char(' '));
    EXPECT_EQ(outcome(QStringLiteral("begin") + filler + QStringLiteral("end.")), "compile: Program too large");

    // The 9 characters of "begin" and "end." plus this filler make exactly kMaxSourceLength, which
    // is accepted, while the full-length filler above overshoots by 9; nothing is written, so the
    // memo text is empty.
    const qsizetype room = Compiler::kMaxSourceLength - 9;
    EXPECT_EQ(outcome(QStringLiteral("begin") + QString(room, QLatin1Char(' ')) + QStringLiteral("end.")), "");
}

TEST(EvaluatorLimits, FeedingTheMemoBackIntoItselfStops)
{
    const QString doubling = QStringLiteral("begin MM.Lines.text:='abcdefgh'")
        + repeated(";MM.Lines.text:=MM.Lines.text+MM.Lines.text", 64) + QStringLiteral(" end.");
    // Eight characters doubled 64 times would need 8·2^64 characters; the evaluator must stop with
    // its string-space error instead.
    EXPECT_EQ(outcome(doubling), "run: Out of string space");

    // This result would be only 200000 characters, half of what the next test appends without
    // error, so the stop must come from the copying each prepend does of the whole memo.
    const QString prepending = QStringLiteral("begin ") + repeated("MM.Lines.text:='0123456789'+MM.Lines.text;", 20000)
        + QStringLiteral(" end.");
    EXPECT_EQ(outcome(prepending), "run: Out of string space");
}

TEST(EvaluatorLimits, ManyAppendsCostOnlyTheirLength)
{
    const QString appends = QStringLiteral("begin ") + repeated("MM.lines.text:=MM.lines.text+'0123456789';", 40000)
        + QStringLiteral(" end.");
    EXPECT_EQ(outcome(appends), repeated("0123456789", 40000).toStdString());
}

TEST(ScriptErrors, CarryMessageAndPlace)
{
    try {
        Compiler::compile(QStringLiteral("begin\r\n  MM.Lines.text:=floattostr(1/0)\r\nend."));
        FAIL() << "compiled";
    } catch (const ScriptError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Divide by Zero"));
        EXPECT_EQ(error.line(), 2);
        EXPECT_EQ(error.column(), 30);
        EXPECT_EQ(error.offset(), 36);
        EXPECT_STREQ(error.what(), "(2:30): Divide by Zero");
    }
}
