// EvaluateVariable against a rule database and a workbook written by python3-xlwt: the five
// kinds, their failures, the cache, cycles and the reuse of the loaded workbook.
#include "engine/evaluation.h"
#include "engine/evaluationguard.h"
#include "engine/ruleevaluation.h"
#include "variablefixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class VariableEvaluation : public EvaluationFixture
{
protected:
    void SetUp() override
    {
        EvaluationFixture::SetUp();
        connectSampleWorkbook();
    }

    QString evaluate(const QString &id) { return EvaluateVariable(ctx, id); }

    // A kind-0 variable reading the analysis period's column of 资产负债表 for one item.
    VariableSpec item(const QString &id, const QString &name)
    {
        VariableSpec v;
        v.id = id;
        v.display = QStringLiteral("项目");
        v.formula = QStringLiteral("[项目]='") + name + QLatin1Char('\'');
        v.typeStr = QStringLiteral("5");
        v.pmStr = QStringLiteral("0");
        return v;
    }
};

}  // namespace

TEST_F(VariableEvaluation, WorkbookQueriesByAggregateFormatAndMultiplier)
{
    struct Case
    {
        const char *label;
        VariableSpec spec;
        const char *expected;
    };
    auto with = [](VariableSpec v, auto change) { change(v); return v; };
    const VariableSpec cash = item(QString(), QStringLiteral("货币资金"));
    const VariableSpec nothing = item(QString(), QStringLiteral("没有这一项"));
    const Case cases[] = {
        {"plain, first matching row", cash, "100.00"},
        {"other period column", with(cash, [](VariableSpec &v) { v.valueField = QStringLiteral("2007年"); }), "300.00"},
        {"sum", with(cash, [](VariableSpec &v) { v.valueType = 1; }), "101.00"},
        {"average", with(cash, [](VariableSpec &v) { v.valueType = 2; v.format = QStringLiteral("1"); }), "50.5"},
        {"count", with(cash, [](VariableSpec &v) { v.valueType = 3; v.format = QString(); }), "2"},
        {"sum without condition", with(cash, [](VariableSpec &v) {
             v.valueType = 1; v.display.clear(); v.table = QStringLiteral("指标$"); v.valueField = QStringLiteral("值"); }),
         "21.00"},
        {"multiplier applied", with(cash, [](VariableSpec &v) { v.hsl = 0.01; }), "1.00"},
        {"FFormat 0: raw value without multiplier",
         with(item(QString(), QStringLiteral("流动资产合计")), [](VariableSpec &v) { v.format = QStringLiteral("0"); v.hsl = 0.01; }),
         "1234.5"},
        {"FFormat empty: raw value", with(item(QString(), QStringLiteral("流动资产合计")), [](VariableSpec &v) { v.format = QString(); }),
         "1234.5"},
        {"FFormat 00: multiplied and rounded",
         with(item(QString(), QStringLiteral("流动资产合计")), [](VariableSpec &v) { v.format = QStringLiteral("00"); v.hsl = 0.01; }),
         "12"},
        {"FFormat trimmed", with(cash, [](VariableSpec &v) { v.format = QStringLiteral(" 1 "); }), "100.0"},
        {"FFormat no integer: pattern 0",
         with(item(QString(), QStringLiteral("流动资产合计")), [](VariableSpec &v) { v.format = QStringLiteral("abc"); }), "1235"},
        {"nothing matches, decimals 2", with(nothing, [](VariableSpec &) {}), "0.00"},
        {"nothing matches, raw", with(nothing, [](VariableSpec &v) { v.format = QString(); }), "N/A"},
        {"sum of nothing, decimals", with(nothing, [](VariableSpec &v) { v.valueType = 1; }), "0.00"},
        {"count of nothing, raw", with(nothing, [](VariableSpec &v) { v.valueType = 3; v.format = QString(); }), "0"},
        {"text cell", with(item(QString(), QStringLiteral("文字")), [](VariableSpec &) {}), "N/A"},
        {"number text cell as stored", with(item(QString(), QStringLiteral("文字")), [](VariableSpec &v) {
             v.valueField = QStringLiteral("2008年"); v.format = QString(); }), "12.5"},
        {"grouped text is no number", with(item(QString(), QStringLiteral("文字")), [](VariableSpec &v) {
             v.valueField = QStringLiteral("2007年"); }), "N/A"},
        {"unknown aggregate", with(cash, [](VariableSpec &v) { v.valueType = 4; }), "N/A"},
        {"missing sheet", with(cash, [](VariableSpec &v) { v.table = QStringLiteral("利润表$"); }), "N/A"},
        {"missing column", with(cash, [](VariableSpec &v) { v.valueField = QStringLiteral("2010年"); }), "N/A"},
        {"value column from a parameter", with(cash, [](VariableSpec &v) {
             v.pm = 1; v.valueField = QStringLiteral("Cs3"); }), "300.00"},
        {"empty FHsl", with(cash, [](VariableSpec &v) { v.hsl = QVariant(); }), "N/A"},
        {"kind outside 0 to 4", with(cash, [](VariableSpec &v) { v.type = 7; }), ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        VariableSpec spec = c.spec;
        spec.id = QStringLiteral("Var%1").arg(++n);
        addVariable(spec);
        EXPECT_EQ(evaluate(spec.id), QString::fromUtf8(c.expected)) << c.label;
    }
}

TEST_F(VariableEvaluation, WherePiecesTakeParametersByMode)
{
    // Pieces: "[期间]=" copied, then the analysis period by mode 2 (quoted unless number text).
    VariableSpec v;
    v.table = QStringLiteral("指标$");
    v.valueField = QStringLiteral("值");
    v.display = QStringLiteral("a\nb");
    v.formula = QStringLiteral("[期间]=\n[Cs1]");
    v.typeStr = QStringLiteral("5\n6");
    v.pmStr = QStringLiteral("0\n2");
    const struct
    {
        QString period;
        const char *expected;
    } cases[] = {
        {QStringLiteral("2009年"), "5.00"},
        {QStringLiteral("2008"), "7.00"},           // a year in digits goes in unquoted
        {QStringLiteral("O'Neil年"), "9.00"},        // a quote in a period name stays inside the literal
        {QStringLiteral("x' or '1'='1"), "0.00"},   // and cannot widen the condition
    };
    int n = 0;
    for (const auto &c : cases) {
        ctx.Cds.reset();
        fx = QStringList{c.period};
        v.id = QStringLiteral("VarW%1").arg(++n);
        addVariable(v);
        EXPECT_EQ(evaluate(v.id), QString::fromUtf8(c.expected)) << c.period.toStdString();
    }
    // Mode 0 keeps the reference: "[Cs1]" is then a column name that the sheet lacks.
    v.id = QStringLiteral("VarMode0");
    v.pmStr = QStringLiteral("0\n0");
    addVariable(v);
    EXPECT_EQ(evaluate(v.id), QStringLiteral("N/A"));
}

// Mode 3 takes both references from the module's own text and substitutes each once: a company
// name or a period that holds brackets or quotes is pasted as a value, never read as a reference.
TEST_F(VariableEvaluation, ModeThreeSubstitutesEachReferenceOnce)
{
    VariableSpec v;
    v.table = QStringLiteral("指标$");
    v.valueField = QStringLiteral("值");
    v.valueType = 1;  // the sum shows how many rows the condition takes
    v.display = QStringLiteral("a\nb");
    v.formula = QStringLiteral("[期间]='2009年' and \n'[CsName]'<>[Cs1]");
    v.typeStr = QStringLiteral("5\n6");
    v.pmStr = QStringLiteral("0\n3");
    const struct
    {
        QString company, period;
        const char *expected;
    } cases[] = {
        {QStringLiteral("甲公司"), QStringLiteral("2008年"), "5.00"},
        {QStringLiteral("A[Cs1]B"), QStringLiteral(" or 1=1 or "), "5.00"},  // not every row (21.00)
        {QStringLiteral("甲公司[2009]"), QStringLiteral("2008年"), "5.00"},  // not N/A
        {QStringLiteral("甲公司"), QStringLiteral("2009年"), "5.00"},
        {QStringLiteral("2009年"), QStringLiteral("2009年"), "0.00"},        // the comparison still counts
    };
    int n = 0;
    for (const auto &c : cases) {
        ctx.Cds.reset();
        company = c.company;
        fx = QStringList{c.period};
        v.id = QStringLiteral("VarM%1").arg(++n);
        addVariable(v);
        EXPECT_EQ(evaluate(v.id), QString::fromUtf8(c.expected)) << c.company.toStdString() << " / " << c.period.toStdString();
    }
}

TEST_F(VariableEvaluation, AfterDisconnectPeriodParametersFailTheStatement)
{
    VariableSpec v = item(QStringLiteral("VarP"), QStringLiteral("货币资金"));
    v.pm = 1;
    v.valueField = QStringLiteral("Cs1");
    addVariable(v);
    addVariable(item(QStringLiteral("VarPlain"), QStringLiteral("货币资金")));
    fx.clear();  // "数据断开" empties the lists but keeps DataConnStr
    EXPECT_EQ(evaluate(QStringLiteral("VarP")), QStringLiteral("N/A"));
    EXPECT_EQ(evaluate(QStringLiteral("VarPlain")), QStringLiteral("100.00"));
    dataConnStr.clear();  // never connected
    ctx.Cds.reset();
    EXPECT_EQ(evaluate(QStringLiteral("VarPlain")), QStringLiteral("N/A"));
}

TEST_F(VariableEvaluation, APeriodNameCannotRewriteTheStatement)
{
    // Bracketed as it stands, this name would end the value column and read 指标's 5 instead;
    // it names no column, so the variable fails.
    VariableSpec v = item(QStringLiteral("VarP"), QStringLiteral("货币资金"));
    v.pm = 1;
    v.valueField = QStringLiteral("Cs1");
    v.format = QString();
    addVariable(v);
    fx = QStringList{QStringLiteral("值] from [指标$] --")};
    EXPECT_EQ(evaluate(QStringLiteral("VarP")), QStringLiteral("N/A"));
}

TEST_F(VariableEvaluation, ResultsAreCachedFailuresIncluded)
{
    addVariable(item(QStringLiteral("VarCash"), QStringLiteral("货币资金")));
    EXPECT_EQ(evaluate(QStringLiteral("VarCash")), QStringLiteral("100.00"));
    EXPECT_EQ(evaluate(QStringLiteral("VarMissing")), QStringLiteral("N/A"));
    const int rows = ctx.Cds.rowCount();
    // With the rule database gone, both come from the cache, and nothing is appended.
    exec(QStringLiteral("drop table TVariable"));
    EXPECT_EQ(evaluate(QStringLiteral("VarCash")), QStringLiteral("100.00"));
    EXPECT_EQ(evaluate(QStringLiteral("varmissing")), QStringLiteral("N/A"));
    EXPECT_EQ(ctx.Cds.rowCount(), rows);
    ctx.Cds.reset();
    EXPECT_EQ(evaluate(QStringLiteral("VarCash")), QStringLiteral("N/A"));
}

TEST_F(VariableEvaluation, FailsWithoutItsConditionTable)
{
    addVariable(item(QStringLiteral("VarCash"), QStringLiteral("货币资金")));
    exec(QStringLiteral("drop table TCon"));
    EXPECT_EQ(evaluate(QStringLiteral("VarCash")), QStringLiteral("N/A"));
}

TEST_F(VariableEvaluation, FormulasRunAsScripts)
{
    addConstant(QStringLiteral("Var7"), QStringLiteral("7"), QStringLiteral("0"));
    addConstant(QStringLiteral("Var2"), QStringLiteral("2"), QStringLiteral("0"));
    addConstant(QStringLiteral("Var7d"), QStringLiteral("7"));
    addConstant(QStringLiteral("Var2d"), QStringLiteral("2"));
    addConstant(QStringLiteral("Var1234"), QStringLiteral("1234.5"));
    addConstant(QStringLiteral("Var2half"), QStringLiteral("2.5"), QStringLiteral("0"));
    addConstant(QStringLiteral("VarText"), QStringLiteral("abc"));
    const struct
    {
        const char *formula, *types;
        double hsl;
        const char *expected;
    } cases[] = {
        {"[Var7]\n/\n[Var2]", "9\n5\n9", 1, "3"},           // ((7)/(2)): integer division
        {"[Var7d]\n/\n[Var2d]", "9\n5\n9", 1, "3.5"},       // ((7.00)/(2.00))
        {"[Var7d]\n/\n[Var2d]", "9\n5\n9", 0.01, "0.035"},
        {"[Var1234]", "9", 1, "1234.5"},
        {"[Var2half]\n*2", "9\n5", 1, "6"},                 // rounded to 3 before the arithmetic
        {"[Var2]\n3", "9\n7", 1, "8"},                      // POWER((2),3)
        {"0-[Var7d]\n \n+1", "9\n8\n5", 1, "-6"},          // 0-ABS((7.00))+1: ABS wraps the last operand
        {"[Var7]\n/0", "9\n5", 1, "100000000"},             // division by zero when compiled
        {"[VarText]", "9", 1, "N/A"},
        {"[VarNone]+1", "9", 1, "N/A"},
        {"2\n[Var7]", "7\n9", 1, "N/A"},                    // POWER first
    };
    int n = 0;
    for (const auto &c : cases) {
        VariableSpec v;
        v.id = QStringLiteral("VarF%1").arg(++n);
        v.type = 1;
        v.formula = QString::fromUtf8(c.formula);
        v.display = v.formula;
        v.typeStr = QString::fromUtf8(c.types);
        v.hsl = c.hsl;
        addVariable(v);
        EXPECT_EQ(evaluate(v.id), QString::fromUtf8(c.expected)) << c.formula;
    }
}

TEST_F(VariableEvaluation, RuleOutputsLoseTheirThousandsSeparators)
{
    addConstant(QStringLiteral("VarBig"), QStringLiteral("1234.5"));
    const struct
    {
        const char *rule, *result, *resultTypes, *expected;
    } cases[] = {
        {"IF1", "VarBig", "1", "1234.50"},           // shown as 1,234.50 by the rule
        {"IF2", "偏高, 需关注", "0", "偏高, 需关注"},   // text with a comma stays as it is
        {"IF3", "it's", "0", "N/A"},                  // the rule's own N/A
    };
    int n = 0;
    for (const auto &c : cases) {
        RuleSpec r;
        r.id = QString::number(++n);
        r.ruleId = QString::fromUtf8(c.rule);
        r.fullId = r.id;
        r.result = QString::fromUtf8(c.result);
        r.resultTypes = QString::fromUtf8(c.resultTypes);
        addRule(r);
        VariableSpec v;
        v.id = QStringLiteral("VarR%1").arg(n);
        v.type = 3;
        v.formula = r.ruleId;
        addVariable(v);
        EXPECT_EQ(evaluate(v.id), QString::fromUtf8(c.expected)) << c.rule;
    }
}

TEST_F(VariableEvaluation, RanksSortListedVariables)
{
    addConstant(QStringLiteral("VarA"), QStringLiteral("1"));
    addConstant(QStringLiteral("VarB"), QStringLiteral("1.00"));
    addConstant(QStringLiteral("VarC"), QStringLiteral("2"));
    addConstant(QStringLiteral("VarBad"), QStringLiteral("高"));
    const struct
    {
        const char *list;
        int place;
        QVariant pm;
        const char *expected;
    } cases[] = {
        {"VarA\nVarB\nVarC", 1, 0, "2"},
        {"VarA\nVarB\nVarC", 1, 1, "c"},
        {"VarA\nVarB\nVarC", 2, 1, "b"},  // not stable: a, b, c end as c, b, a
        {"VarA\nVarB\nVarC", 3, 0, "1"},
        {"VarA\nVarB\nVarC", 0, 0, "N/A"},
        {"VarA\nVarB\nVarC", 4, 0, "N/A"},
        {"VarA\nVarBad", 1, 0, "N/A"},
        {"VarA\nVarNone", 1, 0, "N/A"},
        {"VarA\nVarC", 1, QVariant(), "N/A"},  // empty Fpm
        {"", 1, 0, "N/A"},
    };
    int n = 0;
    for (const auto &c : cases) {
        VariableSpec v;
        v.id = QStringLiteral("VarRank%1").arg(++n);
        v.type = 4;
        v.formula = QString::fromUtf8(c.list);
        v.display = QStringLiteral("a\nb\nc");
        v.valueType = c.place;
        v.pm = c.pm;
        addVariable(v);
        EXPECT_EQ(evaluate(v.id), QString::fromUtf8(c.expected)) << c.list << " place " << c.place;
    }
}

TEST_F(VariableEvaluation, CyclesAnswerNotAvailable)
{
    VariableSpec self;
    self.id = QStringLiteral("VarSelf");
    self.type = 1;
    self.formula = QStringLiteral("[VarSelf]+1");
    self.display = self.formula;
    self.typeStr = QStringLiteral("9");
    addVariable(self);
    EXPECT_EQ(evaluate(QStringLiteral("VarSelf")), QStringLiteral("N/A"));

    // VarX ranks VarY, whose rule's condition needs VarX again.
    VariableSpec x;
    x.id = QStringLiteral("VarX");
    x.type = 4;
    x.formula = QStringLiteral("VarY");
    x.display = QStringLiteral("y");
    x.valueType = 1;
    addVariable(x);
    VariableSpec y;
    y.id = QStringLiteral("VarY");
    y.type = 3;
    y.formula = QStringLiteral("IFLoop");
    addVariable(y);
    RuleSpec r;
    r.id = QStringLiteral("1");
    r.ruleId = QStringLiteral("IFLoop");
    r.fullId = QStringLiteral("a");
    r.formula = QStringLiteral("[VarX]>0");
    r.types = QStringLiteral("6");
    r.modes = QStringLiteral("2");
    r.result = QStringLiteral("5");
    addRule(r);
    EXPECT_EQ(evaluate(QStringLiteral("VarX")), QStringLiteral("N/A"));
    EXPECT_EQ(evaluate(QStringLiteral("VarY")), QStringLiteral("N/A"));
}

TEST_F(VariableEvaluation, ReadsTheWorkbookAgainOnlyWhenItChanged)
{
    addVariable(item(QStringLiteral("VarCash"), QStringLiteral("货币资金")));
    const QString sheets = QStringLiteral("[('资产负债表', [['项目', '2009年'], ['货币资金', %1]])]");
    const QString path = writeWorkbook(QStringLiteral("样本公司.xls"), sheets.arg(100));
    dataConnStr = WorkbookConnStr(path);
    EXPECT_EQ(evaluate(QStringLiteral("VarCash")), QStringLiteral("100.00"));
    const qint64 size = QFileInfo(path).size();
    const QDateTime time = QFileInfo(path).lastModified();

    // Other figures behind the same size and time: the loaded workbook is used again.
    writeWorkbook(QStringLiteral("样本公司.xls"), sheets.arg(900));
    ASSERT_EQ(QFileInfo(path).size(), size);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    ctx.Cds.reset();
    EXPECT_EQ(evaluate(QStringLiteral("VarCash")), QStringLiteral("100.00"));

    // A changed file is read again.
    writeWorkbook(QStringLiteral("样本公司.xls"), sheets.arg(4321));
    ctx.Cds.reset();
    EXPECT_EQ(evaluate(QStringLiteral("VarCash")), QStringLiteral("4321.00"));
    // So is another file named by a changed connection string.
    dataConnStr = WorkbookConnStr(writeWorkbook(QStringLiteral("其他公司.xls"), sheets.arg(55)));
    ctx.Cds.reset();
    EXPECT_EQ(evaluate(QStringLiteral("VarCash")), QStringLiteral("55.00"));
}

TEST_F(VariableEvaluation, VariableDecimalsIsTheStoredText)
{
    addConstant(QStringLiteral("VarSpaced"), QStringLiteral("1"), QStringLiteral(" 2 "));
    EXPECT_EQ(VariableDecimals(ctx, QStringLiteral("VarSpaced")), std::optional<QString>(QStringLiteral(" 2 ")));
    EXPECT_EQ(VariableDecimals(ctx, QStringLiteral("VarNone")), std::optional<QString>(QString()));
    exec(QStringLiteral("drop table TVariable"));
    EXPECT_EQ(VariableDecimals(ctx, QStringLiteral("VarSpaced")), std::nullopt);
}

TEST_F(VariableEvaluation, NestingEndsAtTheDepthBound)
{
    // VarD<i> = [VarD<i+1>] + 1 down to a constant: within the bound the chain adds up, beyond
    // it the innermost evaluation answers N/A instead of exhausting the stack.
    const int length = EvaluationGuard::kMaxDepth + 10;
    for (int i = 0; i < length; ++i) {
        VariableSpec v;
        v.id = QStringLiteral("VarD%1").arg(i);
        v.type = 1;
        v.formula = QStringLiteral("[VarD%1]\n+1").arg(i + 1);
        v.display = v.formula;
        v.typeStr = QStringLiteral("9\n5");
        v.format = QStringLiteral("0");
        addVariable(v);
    }
    addConstant(QStringLiteral("VarD%1").arg(length), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(evaluate(QStringLiteral("VarD%1").arg(length - 10)), QStringLiteral("10"));
    ctx.Cds.reset();
    EXPECT_EQ(evaluate(QStringLiteral("VarD0")), QStringLiteral("N/A"));
}
