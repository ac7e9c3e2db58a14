// Rule scripts: the block layout, condition pieces and output lines of each node, and the
// pre-order walk that resolves everything before the script runs.
#include "engine/evaluationerror.h"
#include "engine/rulescript.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace corvanta;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

const QString CR = QStringLiteral("\r");

struct FakeEngine
{
    QHash<QString, QString> variables{{QStringLiteral("Var2d"), QStringLiteral("1234.5")},
                                      {QStringLiteral("Var0d"), QStringLiteral("1234.5")},
                                      {QStringLiteral("VarNA"), QStringLiteral("N/A")},
                                      {QStringLiteral("VarText"), QStringLiteral("偏高")},
                                      {QStringLiteral("VarQuote"), QStringLiteral("it's")}};
    QHash<QString, QString> formats{{QStringLiteral("Var2d"), QStringLiteral("2")}, {QStringLiteral("Var0d"), QStringLiteral("0")}};
    QHash<QString, QString> parameters{{QStringLiteral("Cs1"), QStringLiteral("2008年")},
                                       {QStringLiteral("CsYear"), QStringLiteral("2008")},
                                       {QStringLiteral("CsCo"), QStringLiteral("O'Brien")},
                                       {QStringLiteral("CsBrackets"), QStringLiteral("甲公司[CsYear]")},
                                       {QStringLiteral("VarCs"), QStringLiteral("P")}};
    QStringList log;

    RuleResolvers resolvers()
    {
        return RuleResolvers{
            [this](const QString &id) { log << id; return variables.value(id, QStringLiteral("N/A")); },
            [this](const QString &id) { log << id; return parameters.value(id); },
            [this](const QString &id) { return formats.value(id); },
        };
    }
};

RuleRow node(const char *id, const char *full, const char *parent, const QString &condition, const QString &output)
{
    RuleRow row;
    row.id = QString::fromUtf8(id);
    row.fullId = QString::fromUtf8(full);
    if (*parent)
        row.parentId = QString::fromUtf8(parent);
    row.formulaDisplay = QStringLiteral("c");
    row.formula = condition;
    row.typStr = QStringLiteral("5");
    row.pmStr = QStringLiteral("0");
    row.result = output;
    row.resultTyp = QStringLiteral("0");
    return row;
}

RuleRow conditionRow(const QString &formula, const QString &types, const QString &modes)
{
    RuleRow row = node("1", "a", "", QString(), QStringLiteral("x"));
    row.formula = formula;
    row.typStr = types;
    row.pmStr = modes;
    row.formulaDisplay = QString(QStringLiteral("d\n")).repeated(formula.count(QLatin1Char('\n')) + 1);
    return row;
}

RuleRow outputRow(const QString &result, const QString &types)
{
    RuleRow row = node("1", "a", "", QStringLiteral("1>0"), result);
    row.resultTyp = types;
    return row;
}

}  // namespace

TEST(RuleBlockText, LaysOutTheBlockWithSingleCarriageReturns)
{
    const QString child = RuleBlockText(QStringLiteral("2>3"), QStringLiteral("x"), QString());
    EXPECT_EQ(RuleBlockText(QStringLiteral("1>0"), QStringLiteral("abc"), child),
              QStringLiteral("if 1>0 then ") + CR + QStringLiteral(" begin ") + CR
                  + QStringLiteral("MM.lines.text:=MM.lines.text+'abc';") + CR + CR
                  + QStringLiteral("if 2>3 then ") + CR + QStringLiteral(" begin ") + CR
                  + QStringLiteral("MM.lines.text:=MM.lines.text+'x';") + CR + CR + QStringLiteral("end;") + CR
                  + QStringLiteral("end;") + CR);
}

TEST(RuleScriptBuilder, WalksTheTreeInPreOrder)
{
    FakeEngine engine;
    const RuleResolvers resolvers = engine.resolvers();
    const std::vector<RuleRow> rows{
        node("1", "a", "", QStringLiteral("1>0"), QStringLiteral("A")),
        node("2", "b", "a", QStringLiteral("2>0"), QStringLiteral("B")),
        node("3", "c", "", QStringLiteral("3>0"), QStringLiteral("C")),
    };
    const QString b = RuleBlockText(QStringLiteral("2>0"), QStringLiteral("B"), QString());
    const QString expected = RuleBlockText(QStringLiteral("1>0"), QStringLiteral("A"), b)
        + RuleBlockText(QStringLiteral("3>0"), QStringLiteral("C"), QString());
    EXPECT_EQ(RuleScriptBuilder(rows, resolvers).build(), expected);
    EXPECT_EQ(RuleScriptBuilder({}, resolvers).build(), QString());
}

TEST(RuleScriptBuilder, ResolvesEveryNodeBeforeRunningAndFailsAsAWhole)
{
    FakeEngine engine;
    const RuleResolvers resolvers = engine.resolvers();
    RuleRow deep = conditionRow(QStringLiteral("[VarNA]>0"), QStringLiteral("6"), QStringLiteral("2"));
    deep.id = QStringLiteral("2");
    deep.fullId = QStringLiteral("b");
    deep.parentId = QStringLiteral("a");
    std::vector<RuleRow> rows{node("1", "a", "", QStringLiteral("1>2"), QStringLiteral("A")), deep};
    EXPECT_THROW(RuleScriptBuilder(rows, resolvers).build(), EvaluationError);
    // Conditions first, in line order, then outputs; a node before its children.
    engine.log.clear();
    rows = {conditionRow(QStringLiteral("[Cs1]=''\n or [CsYear]>0"), QStringLiteral("6\n6"), QStringLiteral("1\n1")),
            outputRow(QStringLiteral("Var2d\nCsCo"), QStringLiteral("1\n1"))};
    rows[1].id = QStringLiteral("2");
    rows[1].fullId = QStringLiteral("b");
    rows[1].parentId = QStringLiteral("a");
    rows[0].result = QStringLiteral("VarText");
    rows[0].resultTyp = QStringLiteral("1");
    RuleScriptBuilder(rows, resolvers).build();
    EXPECT_EQ(engine.log, (QStringList{QStringLiteral("Cs1"), QStringLiteral("CsYear"), QStringLiteral("VarText"),
                                       QStringLiteral("Var2d"), QStringLiteral("CsCo")}));
}

TEST(RuleNodeCondition, SubstitutesParameterPieces)
{
    FakeEngine engine;
    const RuleResolvers resolvers = engine.resolvers();
    const struct
    {
        const char *formula, *types, *modes, *expected;
    } cases[] = {
        {"[Cs1]='2008年'", "6", "0", "[Cs1]='2008年'"},                     // mode 0 leaves the piece
        {"[Cs1]='2008年'", "5", "1", "[Cs1]='2008年'"},                     // other types too
        {"[Cs1]=[Cs1]", "6", "1", "'2008年'='2008年'"},                     // mode 1 quotes a period name
        {"[CsYear]>2000", "6", "1", "2008>2000"},                           // a number goes in bare
        {"[Var2d]>1000", "6", "1", "1234.5>1000"},                          // mode 1 keeps the raw value
        {"[VarNA]>0", "6", "1", "'N/A'>0"},                                 // and quotes N/A
        {"[Var2d]>1000", "6", "2", "1234.50>1000"},                         // mode 2 formats decimals 2
        {"[Var0d]>1000", "6", "2", "1235>1000"},                            // decimals 0: no point
        {"[Cs1]<>''", "6", "2", "'2008年'<>''"},                            // a parameter may get quotes
        {"[Var2d]>[Var0d]", "6", "3", "1234.50>1235"},                      // mode 3: both, unquoted
        {"[Var2d]>0", "6", "3", "1234.50>0"},                               // a single bracket once
        {"'[CsBrackets]'<>'[Cs1]'", "6", "3", "'甲公司[CsYear]'<>'2008年'"},   // values are never references
        {"[VarCs]='P'", "6", "1", "'P'='P'"},                               // Var and Cs: the parameter wins
        {"[Other]=1", "6", "1", "''=1"},                                    // neither: empty text
        {"[CsCo]<>''", "6", "1", "'O''Brien'<>''"},                         // a quote inside is doubled
        {"(1>0)\n and \n(2>1)", "5\n5\n5", "0\n0\n0", "(1>0) and (2>1)"},   // pieces joined as they are
    };
    for (const auto &c : cases) {
        const RuleRow row = conditionRow(QString::fromUtf8(c.formula), QString::fromUtf8(c.types), QString::fromUtf8(c.modes));
        EXPECT_EQ(RuleNodeCondition(row, resolvers), QString::fromUtf8(c.expected)) << c.formula << " mode " << c.modes;
    }
}

TEST(RuleNodeCondition, FailsOnBadRows)
{
    FakeEngine engine;
    const RuleResolvers resolvers = engine.resolvers();
    const struct
    {
        const char *label, *formula, *types, *modes;
    } cases[] = {
        {"mode 2 variable N/A", "[VarNA]>0", "6", "2"},
        {"mode 3 variable text", "[VarText]>0", "6", "3"},
        {"type not an integer", "1>0", "x", "0"},
        {"type line missing", "1>0\n and 2>1", "5", "0\n0"},
        {"mode line of a later piece missing", "1>0\n and 2>1", "5\n5", "0"},
        {"mode of a first type-6 piece", "[Cs1]>0", "6", ""},
    };
    for (const auto &c : cases) {
        const RuleRow row = conditionRow(QString::fromUtf8(c.formula), QString::fromUtf8(c.types), QString::fromUtf8(c.modes));
        EXPECT_THROW(RuleNodeCondition(row, resolvers), EvaluationError) << c.label;
    }
    RuleRow fewerFormulaLines = conditionRow(QStringLiteral("1>0"), QStringLiteral("5\n5"), QStringLiteral("0\n0"));
    fewerFormulaLines.formulaDisplay = QStringLiteral("a\nb");
    EXPECT_THROW(RuleNodeCondition(fewerFormulaLines, resolvers), EvaluationError);
    RuleRow nullPm = conditionRow(QStringLiteral("1>0"), QStringLiteral("5"), QString());
    nullPm.pmStr.reset();
    EXPECT_THROW(RuleNodeCondition(nullPm, resolvers), EvaluationError);
    // The first piece needs no mode unless it is a parameter piece.
    EXPECT_EQ(RuleNodeCondition(conditionRow(QStringLiteral("1>0"), QStringLiteral("5"), QString()), resolvers),
              QStringLiteral("1>0"));
    RuleRow emptyDisplay = conditionRow(QStringLiteral("1>0"), QStringLiteral("5"), QStringLiteral("0"));
    emptyDisplay.formulaDisplay = QString();
    EXPECT_EQ(RuleNodeCondition(emptyDisplay, resolvers), QString());
}

TEST(RuleNodeOutput, ResolvesLinesTypedOne)
{
    FakeEngine engine;
    const RuleResolvers resolvers = engine.resolvers();
    const struct
    {
        const char *result, *types, *expected;
    } cases[] = {
        {"Var2d", "1", "1,234.50"},
        {"Var0d", "1", "1,235"},
        {"VarNA", "1", "N/A"},
        {"VarText", "1", "偏高"},
        {"Cs1", "1", "2008年"},
        {"Var2d", "0", "Var2d"},
        {"流动比率为\nVar2d\n，偏高", "0\n1\n0", "流动比率为1,234.50，偏高"},
        {"plain", "1", "plain"},
        {"Var2d", "1\n1\n1", "1,234.50"},  // extra type lines do no harm
        {"VarQuote", "1", "it''s"},       // a resolved value keeps the script one literal
        {"CsCo", "1", "O''Brien"},
        {"it's", "0", "it's"},            // the module's own text stays as written
    };
    for (const auto &c : cases) {
        const RuleRow row = outputRow(QString::fromUtf8(c.result), QString::fromUtf8(c.types));
        EXPECT_EQ(RuleNodeOutput(row, resolvers), QString::fromUtf8(c.expected)) << c.result;
    }
    RuleRow fewerTypes = outputRow(QStringLiteral("a\nb"), QStringLiteral("0"));
    EXPECT_THROW(RuleNodeOutput(fewerTypes, resolvers), EvaluationError);
    RuleRow nullTypes = outputRow(QStringLiteral("a"), QString());
    nullTypes.resultTyp.reset();
    EXPECT_THROW(RuleNodeOutput(nullTypes, resolvers), EvaluationError);
    nullTypes.result = QString();
    EXPECT_EQ(RuleNodeOutput(nullTypes, resolvers), QString());
    RuleRow nullResult = outputRow(QString(), QStringLiteral("0"));
    nullResult.result.reset();
    EXPECT_THROW(RuleNodeOutput(nullResult, resolvers), EvaluationError);
}
