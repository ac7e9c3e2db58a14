// Rule evaluation against a rule database and the script host: tree order in the output,
// condition modes, output lines, failures, and what each entry point caches.
#include "db/query.h"
#include "engine/allrulerows.h"
#include "engine/evaluation.h"
#include "engine/ruleevaluation.h"
#include "variablefixture.h"

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class RuleEvaluation : public EvaluationFixture
{
protected:
    // A row of rule IF1 with condition cond (a literal piece) and a literal output.
    void node(const char *id, const char *full, const char *parent, int order, const char *cond, const char *out,
              const QString &rule = QStringLiteral("IF1"))
    {
        RuleSpec r;
        r.id = QString::fromUtf8(id);
        r.ruleId = rule;
        r.fullId = QString::fromUtf8(full);
        r.parentId = *parent ? QVariant(QString::fromUtf8(parent)) : QVariant();
        r.order = order;
        r.formula = QString::fromUtf8(cond);
        r.result = QString::fromUtf8(out);
        addRule(r);
    }

    // Rule id with one node: its condition piece (type, mode) and its output lines (types).
    void single(const QString &rule, const QString &formula, const QString &types, const QString &modes,
                const QString &result, const QString &resultTypes)
    {
        RuleSpec r;
        r.id = rule;
        r.ruleId = rule;
        r.fullId = QStringLiteral("root");
        r.formula = formula;
        r.types = types;
        r.modes = modes;
        r.result = result;
        r.resultTypes = resultTypes;
        addRule(r);
    }

    QString forTemplate(const QString &id) { return EvaluateRuleForTemplate(ctx, id); }
};

}  // namespace

TEST_F(RuleEvaluation, OutputsFollowTheTreeInPreOrder)
{
    const struct
    {
        const char *label;
        std::vector<std::array<const char *, 6>> rows;  // ID, FFullId, FIfParentId, FSx, condition, output
        const char *expected;
    } cases[] = {
        {"no rows", {}, ""},
        {"two roots both hold", {{"1", "a", "", "1", "1>0", "甲"}, {"2", "b", "", "2", "2>1", "乙"}}, "甲乙"},
        {"a child under a failing parent",
         {{"1", "a", "", "1", "1>2", "甲"}, {"2", "b", "a", "1", "1>0", "乙"}, {"3", "c", "", "2", "1>0", "丙"}}, "丙"},
        {"parent then children by FSx",
         {{"1", "a", "", "1", "1>0", "甲"}, {"2", "b", "a", "1", "1>0", "乙"}, {"3", "c", "a", "2", "1>0", "丙"}},
         "甲乙丙"},
        // FIfParentId "z" sorts after "p", so the children's rows come first: they end reversed.
        {"children before their parent's row end reversed",
         {{"1", "k1", "p", "1", "1>0", "一"}, {"2", "k2", "p", "2", "1>0", "二"}, {"3", "p", "z", "1", "1>0", "父"}},
         "父二一"},
        {"self-parent is a root", {{"1", "a", "a", "1", "1>0", "甲"}, {"2", "b", "a", "2", "1>0", "乙"}}, "甲乙"},
        // Row 2 comes first (its FIfParentId "a" sorts first): it is the root, row 1 its child.
        {"cycle of two", {{"1", "a", "b", "1", "1>0", "甲"}, {"2", "b", "a", "1", "1>0", "乙"}}, "乙甲"},
        {"duplicate keys", {{"1", "a", "", "1", "1>0", "甲"}, {"2", "a", "", "2", "1>0", "乙"}, {"3", "c", "a", "1", "1>0", "丙"}},
         "甲丙乙"},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString rule = QStringLiteral("IFtree%1").arg(++n);
        for (const auto &r : c.rows)
            node(r[0], r[1], r[2], QByteArray(r[3]).toInt(), r[4], r[5], rule);
        EXPECT_EQ(forTemplate(rule), QString::fromUtf8(c.expected)) << c.label;
    }
}

TEST_F(RuleEvaluation, ConditionsAndOutputsResolveVariablesAndParameters)
{
    addConstant(QStringLiteral("Var2d"), QStringLiteral("1234.5"));
    addConstant(QStringLiteral("Var0d"), QStringLiteral("1234.5"), QStringLiteral("0"));
    addConstant(QStringLiteral("VarNA"), QStringLiteral("N/A"));
    company = QStringLiteral("O'Brien贸易");
    const struct
    {
        const char *formula, *types, *modes, *result, *resultTypes, *expected;
    } cases[] = {
        {"[Cs1]='2009年'", "6", "1", "是", "0", "是"},                    // a period name in quotes
        {"[Cs1]='2009年'", "6", "0", "是", "0", "N/A"},                   // mode 0: [Cs1] stays and fails
        {"[Var2d]=1234.5", "6", "1", "是", "0", "是"},                    // mode 1: the raw number
        {"[Var2d]=1234.50", "6", "2", "是", "0", "是"},
        {"[Var0d]=1235", "6", "2", "是", "0", "是"},                      // decimals 0: no point
        {"[Var0d]>[Var2d]", "6", "3", "是", "0", "是"},                   // mode 3: 1235>1234.50
        {"[VarNA]='N/A'", "6", "1", "是", "0", "是"},                     // N/A in quotes in mode 1
        {"[VarNA]>0", "6", "2", "是", "0", "N/A"},
        {"[CsName]<>''", "6", "1", "公司：\nCsName", "0\n1", "公司：O'Brien贸易"},
        {"1>0", "5", "0", "比率为\nVar2d\n。", "0\n1\n0", "比率为1,234.50。"},
        {"1>0", "5", "0", "VarNA", "1", "N/A"},
        {"1>0", "5", "0", "Cs2", "1", "2008年"},
        {"1>0", "5", "0", "Var2d", "0", "Var2d"},
        {"1>0", "5", "0", "it's", "0", "N/A"},                           // the module's own apostrophe
        {"1>0", "5", "0", "a\nb", "0", "N/A"},                          // fewer type lines than outputs
        {"1>0", "5", "0", "", "0", ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString rule = QStringLiteral("IFc%1").arg(++n);
        single(rule, QString::fromUtf8(c.formula), QString::fromUtf8(c.types), QString::fromUtf8(c.modes),
               QString::fromUtf8(c.result), QString::fromUtf8(c.resultTypes));
        EXPECT_EQ(forTemplate(rule), QString::fromUtf8(c.expected)) << c.formula << " / " << c.result;
    }
}

TEST_F(RuleEvaluation, AnyFailingNodeFailsTheWholeRule)
{
    addConstant(QStringLiteral("VarNA"), QStringLiteral("N/A"));
    node("1", "a", "", 1, "1>0", "甲");
    RuleSpec unreached;
    unreached.id = QStringLiteral("2");
    unreached.ruleId = QStringLiteral("IF1");
    unreached.fullId = QStringLiteral("b");
    unreached.parentId = QStringLiteral("a");
    unreached.formula = QStringLiteral("[VarNA]>0");
    unreached.types = QStringLiteral("6");
    unreached.modes = QStringLiteral("2");
    unreached.result = QStringLiteral("乙");
    addRule(unreached);
    EXPECT_EQ(forTemplate(QStringLiteral("IF1")), QStringLiteral("N/A"));

    RuleSpec noResultTypes;
    noResultTypes.id = QStringLiteral("3");
    noResultTypes.ruleId = QStringLiteral("IF2");
    noResultTypes.fullId = QStringLiteral("a");
    noResultTypes.result = QStringLiteral("甲");
    noResultTypes.resultTypes = QVariant();
    addRule(noResultTypes);
    EXPECT_EQ(forTemplate(QStringLiteral("IF2")), QStringLiteral("N/A"));

    RuleSpec emptyCondition = noResultTypes;
    emptyCondition.ruleId = QStringLiteral("IF3");
    emptyCondition.resultTypes = QStringLiteral("0");
    emptyCondition.display = QString();
    addRule(emptyCondition);
    EXPECT_EQ(forTemplate(QStringLiteral("IF3")), QStringLiteral("N/A"));
}

TEST_F(RuleEvaluation, TemplateRulesCacheEveryResult)
{
    node("1", "a", "", 1, "1>0", "甲", QStringLiteral("IFok"));
    node("2", "a", "", 1, "1>0", "it's", QStringLiteral("IFbad"));
    EXPECT_EQ(forTemplate(QStringLiteral("IFok")), QStringLiteral("甲"));
    EXPECT_EQ(forTemplate(QStringLiteral("IFbad")), QStringLiteral("N/A"));
    EXPECT_EQ(forTemplate(QStringLiteral("IFempty")), QString());
    EXPECT_EQ(ctx.Cds.rowCount(), 3);
    exec(QStringLiteral("drop table FIfEx"));
    EXPECT_EQ(forTemplate(QStringLiteral("IFok")), QStringLiteral("甲"));
    EXPECT_EQ(forTemplate(QStringLiteral("IFbad")), QStringLiteral("N/A"));
    // A nested use finds the template's result in the cache too.
    EXPECT_EQ(EvaluateRuleNested(ctx, QStringLiteral("IFok")), QStringLiteral("甲"));
}

TEST_F(RuleEvaluation, NestedRulesCacheOnlyFailuresByError)
{
    node("1", "a", "", 1, "1>0", "甲", QStringLiteral("IFok"));
    node("2", "a", "", 1, "1>0", "it's", QStringLiteral("IFbad"));
    addConstant(QStringLiteral("VarNA"), QStringLiteral("N/A"));
    single(QStringLiteral("IFerr"), QStringLiteral("[VarNA]>0"), QStringLiteral("6"), QStringLiteral("2"),
           QStringLiteral("x"), QStringLiteral("0"));
    EXPECT_EQ(EvaluateRuleNested(ctx, QStringLiteral("IFok")), QStringLiteral("甲"));
    EXPECT_EQ(EvaluateRuleNested(ctx, QStringLiteral("IFbad")), QStringLiteral("N/A"));
    EXPECT_EQ(ctx.Cds.rowCount(), 0);
    EXPECT_EQ(EvaluateRuleNested(ctx, QStringLiteral("IFerr")), QStringLiteral("N/A"));
    EXPECT_EQ(ctx.Cds.lookup(QStringLiteral("[IFerr]")), QStringLiteral("N/A"));
    // A success is built again at its next use: a changed output shows.
    exec(QStringLiteral("update FIfEx set FIfResult='乙' where FIfId='IFok'"));
    EXPECT_EQ(EvaluateRuleNested(ctx, QStringLiteral("IFok")), QStringLiteral("乙"));
}

TEST_F(RuleEvaluation, NestedRulesBuildOnTheirOwnQuery)
{
    // The template rule's condition names a rule-output variable whose rule is built meanwhile.
    single(QStringLiteral("IFinner"), QStringLiteral("1>0"), QStringLiteral("5"), QStringLiteral("0"),
           QStringLiteral("2,500"), QStringLiteral("0"));
    VariableSpec v;
    v.id = QStringLiteral("VarInner");
    v.type = 3;
    v.formula = QStringLiteral("IFinner");
    v.format = QStringLiteral("0");
    addVariable(v);
    node("1", "a", "", 1, "1>0", "外", QStringLiteral("IFouter"));
    RuleSpec child;
    child.id = QStringLiteral("2");
    child.ruleId = QStringLiteral("IFouter");
    child.fullId = QStringLiteral("b");
    child.parentId = QStringLiteral("a");
    child.formula = QStringLiteral("[VarInner]>2000");
    child.types = QStringLiteral("6");
    child.modes = QStringLiteral("2");
    child.result = QStringLiteral("VarInner");
    child.resultTypes = QStringLiteral("1");
    addRule(child);
    EXPECT_EQ(forTemplate(QStringLiteral("IFouter")), QStringLiteral("外2,500"));
}

TEST_F(RuleEvaluation, ARuleReachingItselfAnswersNotAvailable)
{
    VariableSpec v;
    v.id = QStringLiteral("VarLoop");
    v.type = 3;
    v.formula = QStringLiteral("IFloop");
    addVariable(v);
    single(QStringLiteral("IFloop"), QStringLiteral("1>0"), QStringLiteral("5"), QStringLiteral("0"),
           QStringLiteral("VarLoop"), QStringLiteral("1"));
    EXPECT_EQ(forTemplate(QStringLiteral("IFloop")), QStringLiteral("N/A"));
}

TEST_F(RuleEvaluation, AllRulesAtOnceGiveEachRuleAsItsOwnStatementDoes)
{
    // Rows entered out of order; IFtie has two rows that sort alike, which only its own
    // statement may order.
    node("3", "c", "a", 2, "1>0", "丙", QStringLiteral("IFa"));
    node("1", "a", "", 1, "1>0", "甲", QStringLiteral("IFa"));
    node("4", "x", "", 1, "1>0", "子", QStringLiteral("IFb"));
    node("2", "b", "a", 1, "1>0", "乙", QStringLiteral("IFa"));
    node("5", "t1", "", 1, "1>0", "一", QStringLiteral("IFtie"));
    node("6", "t2", "", 1, "1>0", "二", QStringLiteral("IFtie"));
    Query q(&ctx.AdoCon);
    const auto ids = [](const std::vector<RuleRow> &rows) {
        QStringList list;
        for (const RuleRow &row : rows)
            list << row.id + QLatin1Char('/') + row.result.value_or(QString());
        return list;
    };
    std::map<QString, std::vector<RuleRow>> all = ReadAllRuleRows(q);
    ASSERT_EQ(all.size(), 2u);
    for (const QString &rule : {QStringLiteral("IFa"), QStringLiteral("IFb")}) {
        ASSERT_TRUE(all.count(rule)) << rule.toStdString();
        EXPECT_EQ(ids(all[rule]), ids(ReadRuleRows(q, rule))) << rule.toStdString();
    }
    EXPECT_EQ(ids(all[QStringLiteral("IFa")]), QStringList({"1/甲", "2/乙", "3/丙"}));

    // Two ids differing only in letter case: a case-blind column would give both to one rule.
    node("7", "y", "", 1, "1>0", "丑", QStringLiteral("ifb"));
    EXPECT_TRUE(ReadAllRuleRows(q).empty());
    exec(QStringLiteral("drop table FIfEx"));
    EXPECT_TRUE(ReadAllRuleRows(q).empty());
}
