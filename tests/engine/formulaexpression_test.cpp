// Formula expressions: WrapLastOperand and the expression and statement of a formula variable.
#include "engine/evaluationerror.h"
#include "engine/formulaexpression.h"
#include "engine/formulawrap.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace corvanta;

// Defining PrintTo inside Qt's namespace lets gtest find it for QString by argument-dependent
// lookup. Where Qt has no namespace, the macros expand to nothing.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

TEST(WrapLastOperand, WrapsTheLastOperand)
{
    // In each case, the last operand of expression is wrapped in POWER with exponent or in ABS,
    // which ignores exponent. A parenthesised group counts as one operand, as does a trailing run
    // such as "3" or "a, b". For example, "(12.00)*3" with power 2 becomes "(12.00)*POWER(3,2)".
    const struct
    {
        const char *expression;
        int type;
        const char *exponent;
        const char *expected;
    } cases[] = {
        {"(12.00)+(3.50)", kFormulaPower, "2", "(12.00)+POWER((3.50),2)"},
        {"(12.00)*3", kFormulaPower, "2", "(12.00)*POWER(3,2)"},
        {"5", kFormulaAbs, "", "ABS(5)"},
        {"(1.00)-POWER((2.00),2)", kFormulaAbs, "", "(1.00)-ABS(POWER((2.00),2))"},
        {"(1.00)+ABS((2.00))", kFormulaPower, "3", "(1.00)+POWER(ABS((2.00)),3)"},
        {"((1.00)+(2.00))", kFormulaAbs, "", "ABS(((1.00)+(2.00)))"},
        {"(1.00)/2.5", kFormulaAbs, "ignored", "(1.00)/ABS(2.5)"},  // "." belongs to the operand
        {"2*a, b", kFormulaAbs, "", "2*ABS(a, b)"},                 // so do "," and blanks
        {"R(2)", kFormulaAbs, "", "ABS(R(2))"},                     // a start before the text counts as its start
        {"1+X(2)", kFormulaAbs, "", "1+XABS((2))"},                 // only "R" and "S" widen the group
    };
    for (const auto &c : cases) {
        // The fields are char pointers, so fromUtf8 turns each into a QString before comparing.
        EXPECT_EQ(WrapLastOperand(QString::fromUtf8(c.exponent), QString::fromUtf8(c.expression), c.type),
                  QString::fromUtf8(c.expected))
            << c.expression;
    }
}

TEST(WrapLastOperand, FailsOnNothingToWrap)
{
    // An empty expression has no operand to wrap. In "1+2)", the closing ")" has no "(" before it,
    // so no group start is found. Both throw EvaluationError.
    EXPECT_THROW(WrapLastOperand(QStringLiteral("2"), QString(), kFormulaPower), EvaluationError);
    EXPECT_THROW(WrapLastOperand(QStringLiteral("2"), QStringLiteral("1+2)"), kFormulaPower), EvaluationError);
}

namespace {

// This fake stands in for the two lookups. An unknown id evaluates to "N/A" and has an empty
// format. Every call is logged in order, so a test can check which lookup came first.
struct FakeVariables
{
    QHash<QString, QString> values;
    QHash<QString, QString> formats;
    QStringList calls;

    TextFunction evaluate()
    {
        // The lambdas capture this, so the fake must outlive every function it hands out.
        return [this](const QString &id) { calls << QStringLiteral("eval ") + id; return values.value(id, QStringLiteral("N/A")); };
    }
    TextFunction decimals()
    {
        return [this](const QString &id) { calls << QStringLiteral("dec ") + id; return formats.value(id); };
    }
};

QString build(FakeVariables &vars, const QStringList &formula, const QStringList &types)
{
    // An empty display list makes the build throw (see the last case of Fails). build therefore
    // supplies one placeholder per piece, and their text is never checked.
    QStringList display;
    for (qsizetype i = 0; i < formula.size(); ++i)
        display << QStringLiteral("d");
    return BuildFormulaExpression(formula, display, types, vars.evaluate(), vars.decimals());
}

}  // namespace

TEST(BuildFormulaExpression, PutsReferencesInAsFormattedNumbers)
{
    FakeVariables vars;
    vars.values = {{QStringLiteral("Var1"), QStringLiteral("1234.5")}, {QStringLiteral("Var7"), QStringLiteral("7")},
                   {QStringLiteral("Var2"), QStringLiteral("2.5")}, {QStringLiteral("VarN"), QStringLiteral("-3.456")}};
    vars.formats = {{QStringLiteral("Var1"), QStringLiteral("2")}, {QStringLiteral("Var7"), QStringLiteral("0")},
                    {QStringLiteral("Var2"), QStringLiteral("")}, {QStringLiteral("VarN"), QStringLiteral("2 ")}};
    // In these tests, type "9" marks a reference and "5" an operator. Format "2" pads 1234.5 to
    // two decimals, and the result is put in parentheses.
    EXPECT_EQ(build(vars, {QStringLiteral("[Var1]")}, {QStringLiteral("9")}), QStringLiteral("(1234.50)"));
    // "0" and an untrimmed or empty FFormat put the value in rounded half away from zero.
    EXPECT_EQ(build(vars, {QStringLiteral("[Var7]"), QStringLiteral("/"), QStringLiteral("[Var2]")},
                    {QStringLiteral("9"), QStringLiteral("5"), QStringLiteral("9")}),
              QStringLiteral("(7)/(3)"));
    // "2 " counts as untrimmed and is read like "0", so -3.456 rounds to -3. Likewise, Var2's
    // empty format turns 2.5 into 3 in the case above.
    EXPECT_EQ(build(vars, {QStringLiteral("[VarN]")}, {QStringLiteral("9")}), QStringLiteral("(-3)"));
    // A single piece may hold several references, and each one is replaced.
    EXPECT_EQ(build(vars, {QStringLiteral("[Var1]-[Var1]")}, {QStringLiteral("9")}), QStringLiteral("(1234.50)-(1234.50)"));
    // The pattern is read before the value is evaluated.
    vars.calls.clear();
    build(vars, {QStringLiteral("[Var2]")}, {QStringLiteral("9")});
    EXPECT_EQ(vars.calls, (QStringList{QStringLiteral("dec Var2"), QStringLiteral("eval Var2")}));
}

TEST(BuildFormulaExpression, AssemblesLiteralsAndWraps)
{
    FakeVariables vars;
    vars.values = {{QStringLiteral("Var1"), QStringLiteral("12")}, {QStringLiteral("Var2"), QStringLiteral("3.5")}};
    vars.formats = {{QStringLiteral("Var1"), QStringLiteral("2")}, {QStringLiteral("Var2"), QStringLiteral("2")}};
    // POWER after a parenthesised group; an ABS piece's own text never reaches the expression.
    EXPECT_EQ(build(vars, {QStringLiteral("[Var1]"), QStringLiteral("+"), QStringLiteral("[Var2]"), QStringLiteral("2")},
                    {QStringLiteral("9"), QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("7")}),
              QStringLiteral("(12.00)+POWER((3.50),2)"));
    // ABS applies after POWER, so it wraps the whole POWER call as the last operand.
    EXPECT_EQ(build(vars, {QStringLiteral("[Var1]"), QStringLiteral("-"), QStringLiteral("[Var2]"), QStringLiteral("2"),
                           QStringLiteral("junk")},
                    {QStringLiteral("9"), QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("8")}),
              QStringLiteral("(12.00)-ABS(POWER((3.50),2))"));
}

TEST(BuildFormulaExpression, Fails)
{
    FakeVariables vars;
    vars.values = {{QStringLiteral("Var1"), QStringLiteral("12")}, {QStringLiteral("VarT"), QStringLiteral("abc")}};
    // The failures cover five cases. These are a reference that evaluates to N/A or to text, and
    // an exponent piece with nothing before it to wrap. Then come two formula pieces with only one
    // type, and the unknown type "x".
    EXPECT_THROW(build(vars, {QStringLiteral("[VarX]")}, {QStringLiteral("9")}), EvaluationError);  // N/A
    EXPECT_THROW(build(vars, {QStringLiteral("[VarT]")}, {QStringLiteral("9")}), EvaluationError);
    EXPECT_THROW(build(vars, {QStringLiteral("2"), QStringLiteral("[Var1]")}, {QStringLiteral("7"), QStringLiteral("9")}),
                 EvaluationError);
    EXPECT_THROW(build(vars, {QStringLiteral("1"), QStringLiteral("+2")}, {QStringLiteral("5")}), EvaluationError);
    EXPECT_THROW(build(vars, {QStringLiteral("1")}, {QStringLiteral("x")}), EvaluationError);
    // An empty display list fails even though formula and types agree.
    EXPECT_THROW(BuildFormulaExpression({QStringLiteral("1")}, {}, {QStringLiteral("5")}, vars.evaluate(), vars.decimals()),
                 EvaluationError);
}

TEST(FormulaStatement, MultipliesTheExpressionInTheGeneralFormat)
{
    // The expression is put in one more pair of parentheses and multiplied by the factor in
    // general format. For example, 1 gives "1", 0.01 gives "0.01" and 1e20 gives "1E20".
    EXPECT_EQ(FormulaStatement(QStringLiteral("(1234.50)"), 1), QStringLiteral("MM.Lines.text:=floattostr(((1234.50))*1)"));
    EXPECT_EQ(FormulaStatement(QStringLiteral("(7)/(2)"), 0.01), QStringLiteral("MM.Lines.text:=floattostr(((7)/(2))*0.01)"));
    EXPECT_EQ(FormulaStatement(QStringLiteral("1"), 1e20), QStringLiteral("MM.Lines.text:=floattostr((1)*1E20)"));
}
