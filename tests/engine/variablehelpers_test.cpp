// The pure pieces of variable evaluation: BracketText, the rank sort and the kind-0 SQL text.
#include "engine/brackettext.h"
#include "engine/evaluationerror.h"
#include "engine/variablecondition.h"
#include "engine/variablerank.h"

#include <QHash>
#include <gtest/gtest.h>

#include <random>

using namespace corvanta;

// The same inline printer as in the fixture header, so gtest prints QString values readably here
// too.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

TEST(BracketText, TakesTheTextBetweenTheFirstBrackets)
{
    // Each row gives an input and the text expected between its first "[" and the first "]" that
    // follows it.
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"[Var1]", "Var1"},
        {"[Var1]+[Var2]", "Var1"},        // two references: the first
        {"abc]def", "abc"},               // a "]" without "[": everything before it
        {"[abc", ""},                     // no "]"
        {"]x[y]", ""},                    // the first "]" before the first "["
        {"no brackets", ""},
        {"[]", ""},
        {"a>[Cs1] and b<[Cs2]", "Cs1"},
        {"[资产合计]>0", "资产合计"},
    };
    // Streaming c.text into the message names the failing input.
    for (const auto &c : cases)
        EXPECT_EQ(BracketText(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(RankVariables, SortsByExchangeDescending)
{
    // Tie on value 1 between a and b; c is the largest.
    const QStringList values{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")};
    const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Not stable: 1, 1, 2 with a, b, c ends as 2, 1, 1 with c, b, a.
    EXPECT_EQ(RankVariables(values, names, 1, true), QStringLiteral("c"));
    // Place 2 is b, because the descending exchange order is c, b, a.
    EXPECT_EQ(RankVariables(values, names, 2, true), QStringLiteral("b"));
    EXPECT_EQ(RankVariables(values, names, 3, true), QStringLiteral("a"));
    // With false, the value at the place is returned instead of the name.
    EXPECT_EQ(RankVariables(values, names, 1, false), QStringLiteral("2"));
    // The value comes back as its text was, not reformatted.
    EXPECT_EQ(RankVariables({QStringLiteral(" 3.50"), QStringLiteral("-7")}, {}, 1, false), QStringLiteral(" 3.50"));
    // 5, 7 ranked descending is 7 (y), then 5 (x), so place 2 is x.
    EXPECT_EQ(RankVariables({QStringLiteral("5"), QStringLiteral("7")}, {QStringLiteral("x"), QStringLiteral("y")}, 2, true),
              QStringLiteral("x"));
}

// Every place of random lists (ties among them) against the whole exchange sort written out.
TEST(RankVariables, EveryPlaceAsTheWholeExchangeSortGivesIt)
{
    // A fixed seed makes every run check the same 200 lists.
    std::mt19937 random(16);
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 1 to 12.
        const int count = 1 + int(random() % 12);
        QStringList values, names;
        for (int i = 0; i < count; ++i) {
            // Only five distinct values, so ties are frequent.
            values << QString::number(int(random() % 5));
            names << QStringLiteral("n%1").arg(i);
        }
        // Reference exchange sort: for each i, every later j that holds a larger value is swapped
        // into i, and names move with values. Worked example: 1, 1, 2 gives 2, 1, 1 in one swap at
        // i=0, j=2, with names c, b, a.
        QStringList sortedValues = values, sortedNames = names;
        for (int i = 0; i < count; ++i)
            for (int j = i; j < count; ++j)
                if (sortedValues[i].toInt() < sortedValues[j].toInt()) {
                    sortedValues.swapItemsAt(i, j);
                    sortedNames.swapItemsAt(i, j);
                }
        for (int n = 1; n <= count; ++n) {
            // The joined input values identify the failing list.
            EXPECT_EQ(RankVariables(values, names, n, true), sortedNames[n - 1]) << values.join(u',').toStdString();
            EXPECT_EQ(RankVariables(values, names, n, false), sortedValues[n - 1]);
        }
    }
    // A missing name fails also when the exchange that needs it comes after the place asked for.
    EXPECT_THROW(RankVariables({QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3")},
                               {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 1, false),
                 EvaluationError);
    // Many values are ranked; more than kMaxRankEntries are refused.
    const QStringList many(kMaxRankEntries, QStringLiteral("1"));
    // Exactly kMaxRankEntries values are accepted; the names list is the same list, so names are
    // never short.
    EXPECT_EQ(RankVariables(many, many, 1, false), QStringLiteral("1"));
    EXPECT_THROW(RankVariables(many + QStringList{QStringLiteral("2")}, many, 1, false), EvaluationError);
}

TEST(RankVariables, FailsOnBadValuesNamesAndPlaces)
{
    // Places are counted from 1, so the valid places for two values are 1 and 2.
    const QStringList two{QStringLiteral("1"), QStringLiteral("2")};
    const QStringList names{QStringLiteral("a"), QStringLiteral("b")};
    // Place 0 is below the range and place 3 is above it.
    EXPECT_THROW(RankVariables(two, names, 0, false), EvaluationError);
    EXPECT_THROW(RankVariables(two, names, 3, false), EvaluationError);
    // An empty list has no place 1.
    EXPECT_THROW(RankVariables({}, {}, 1, false), EvaluationError);
    // A value that is not a number fails the whole ranking, even though it is not at the place
    // asked for.
    EXPECT_THROW(RankVariables({QStringLiteral("1"), QStringLiteral("N/A")}, names, 1, false), EvaluationError);
    // A thousands comma is not read as a number.
    EXPECT_THROW(RankVariables({QStringLiteral("1,000")}, names, 1, false), EvaluationError);
    // An exchange needs both names; without an exchange a missing name is never read.
    EXPECT_THROW(RankVariables(two, {QStringLiteral("a")}, 1, false), EvaluationError);
    // 2, 1 is already descending, so no exchange reads the second name; place 2 gives the value 1.
    EXPECT_EQ(RankVariables({QStringLiteral("2"), QStringLiteral("1")}, {QStringLiteral("a")}, 2, false), QStringLiteral("1"));
    // Asking for the name at place 2 needs names[1], which is absent.
    EXPECT_THROW(RankVariables({QStringLiteral("2"), QStringLiteral("1")}, {QStringLiteral("a")}, 2, true), EvaluationError);
}

TEST(VariableStatement, HasTheExactTextForEachAggregate)
{
    // The value column arrives already bracketed, as VariableValueColumn returns it.
    const QString vc = QStringLiteral("[2008年]");
    const QString tb = QStringLiteral("资产负债表$");
    // Types 0 and 3 keep a trailing space when there is no condition, while 1 and 2 do not; the
    // comparison is exact, so that space matters.
    const struct
    {
        int type;
        const char *noCondition;
        const char *withCondition;
    } cases[] = {
        {0, "select [2008年] from [资产负债表$] ", "select [2008年] from [资产负债表$] where [项目]='货币资金'"},
        {1, "select sum([2008年]) from [资产负债表$]", "select sum([2008年]) from [资产负债表$] where [项目]='货币资金'"},
        {2, "select avg([2008年]) from [资产负债表$]", "select avg([2008年]) from [资产负债表$] where [项目]='货币资金'"},
        {3, "select count([2008年]) from [资产负债表$] ", "select count([2008年]) from [资产负债表$] where [项目]='货币资金'"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VariableStatement(c.type, vc, tb, QString()), QString::fromUtf8(c.noCondition));
        EXPECT_EQ(VariableStatement(c.type, vc, tb, QStringLiteral("[项目]='货币资金'")), QString::fromUtf8(c.withCondition));
    }
    // Only types 0 to 3 are accepted; 4 and -1 throw.
    EXPECT_THROW(VariableStatement(4, vc, tb, QString()), EvaluationError);
    EXPECT_THROW(VariableStatement(-1, vc, tb, QString()), EvaluationError);
}

TEST(VariableValueColumn, BracketsTheNameUnlessItHoldsAClosingBracket)
{
    // An ordinary name, even one with non-ASCII characters, is simply bracketed.
    EXPECT_EQ(VariableValueColumn(QStringLiteral("2008年")), QStringLiteral("[2008年]"));
    // A "/" alone does not switch to backtick quoting.
    EXPECT_EQ(VariableValueColumn(QStringLiteral("N/A")), QStringLiteral("[N/A]"));
    // A "]" would end a bracketed name early and let the rest run as SQL.
    EXPECT_EQ(VariableValueColumn(QStringLiteral("a] from x --")), QStringLiteral("`a] from x --`"));
    // Inside backtick quoting, a backtick in the name is doubled.
    EXPECT_EQ(VariableValueColumn(QStringLiteral("a]`b")), QStringLiteral("`a]``b`"));
}

namespace {

// One call's inputs: the display list sets how many pieces are read, and formula, types and modes
// are read line by line for those pieces.
struct ConditionCase
{
    const char *label;
    QStringList display, formula, types, modes;
    const char *expected;
};

// Unknown ids come back as "?" and the id, so an unexpected lookup shows up in the compared text.
QString resolveFixture(const QString &id)
{
    // CsName holds a quote, CsNA is text that is not a number, and CsBrackets holds reference-like
    // text to show that values are not scanned again.
    static const QHash<QString, QString> values{
        {QStringLiteral("Cs1"), QStringLiteral("2008年")},
        {QStringLiteral("CsYear"), QStringLiteral("2008")},
        {QStringLiteral("CsName"), QStringLiteral("O'Neil")},
        {QStringLiteral("CsNA"), QStringLiteral("N/A")},
        {QStringLiteral("CsBrackets"), QStringLiteral("A[Cs1]B")},
    };
    return values.value(id, QStringLiteral("?") + id);
}

}  // namespace

TEST(BuildVariableCondition, SubstitutesParameterPiecesByMode)
{
    // d1 gives one piece and d2 gives two.
    const QStringList d1{QStringLiteral("x")};
    const QStringList d2{QStringLiteral("x"), QStringLiteral("y")};
    // Going by the expected texts: type 6 pieces are substituted and all other types are copied.
    // Mode 1 inserts the first reference's value raw at every occurrence. Mode 2 leaves numbers
    // bare and quotes text. Mode 3 inserts the first reference raw and the next distinct reference
    // quoted. Quotes in values are always doubled.
    const ConditionCase cases[] = {
        {"no pieces", {}, {}, {}, {}, ""},
        {"other types copied", d2, {QStringLiteral("[项目]='货币资金'"), QStringLiteral(" and [Cs1]>0")},
         {QStringLiteral("5"), QStringLiteral("9")}, {QStringLiteral("1"), QStringLiteral("1")},
         "[项目]='货币资金' and [Cs1]>0"},
        {"mode 0", d1, {QStringLiteral("[Cs1]")}, {QStringLiteral("6")}, {QStringLiteral("0")}, "[Cs1]"},
        {"mode 7 is no mode", d1, {QStringLiteral("[Cs1]")}, {QStringLiteral("6")}, {QStringLiteral("7")}, "[Cs1]"},
        {"mode 1 raw, every occurrence", d1, {QStringLiteral("'[Cs1]'=[项目] or '[Cs1]'=[备注]")},
         {QStringLiteral("6")}, {QStringLiteral("1")}, "'2008年'=[项目] or '2008年'=[备注]"},
        {"only the first reference", d1, {QStringLiteral("[Cs1]=[CsYear]")}, {QStringLiteral("6")},
         {QStringLiteral("1")}, "2008年=[CsYear]"},
        {"mode 2 text quoted", d1, {QStringLiteral("[Cs1]=[期间]")}, {QStringLiteral("6")}, {QStringLiteral("2")},
         "'2008年'=[期间]"},
        {"mode 2 number bare", d1, {QStringLiteral(" and [CsYear]>1")}, {QStringLiteral("6")}, {QStringLiteral("2")},
         " and 2008>1"},
        {"mode 2 N/A quoted", d1, {QStringLiteral("[CsNA]")}, {QStringLiteral("6")}, {QStringLiteral("2")},
         "'N/A'"},
        {"mode 3 a single reference once", d1, {QStringLiteral("[CsYear]>0")}, {QStringLiteral("6")},
         {QStringLiteral("3")}, "2008>0"},
        {"mode 3 first raw then quoted", d1, {QStringLiteral("[Cs1]=[CsName]")}, {QStringLiteral("6")},
         {QStringLiteral("3")}, "2008年='O''Neil'"},
        {"mode 3 values are never references", d1, {QStringLiteral("'[CsBrackets]'=[CsName] or [Cs1]")},
         {QStringLiteral("6")}, {QStringLiteral("3")}, "'A[Cs1]B'='O''Neil' or [Cs1]"},
        {"mode 3 second reference apart from the first", d1, {QStringLiteral("[CsYear][CsYear]<[Cs1]")},
         {QStringLiteral("6")}, {QStringLiteral("3")}, "20082008<'2008年'"},
        {"quote in a value doubled", d1, {QStringLiteral("[CsName]=[公司]")}, {QStringLiteral("6")},
         {QStringLiteral("2")}, "'O''Neil'=[公司]"},
        {"quote doubled in mode 1", d1, {QStringLiteral("'[CsName]'=[公司]")}, {QStringLiteral("6")},
         {QStringLiteral("1")}, "'O''Neil'=[公司]"},
        {"first piece needs no mode unless type 6", d2, {QStringLiteral("a=1"), QStringLiteral(" and b=2")},
         {QStringLiteral("5"), QStringLiteral("5")}, {QStringLiteral(""), QStringLiteral("0")}, "a=1 and b=2"},
        {"formula lines beyond the display count ignored", d1, {QStringLiteral("a=1"), QStringLiteral("zzz")},
         {QStringLiteral("5")}, {}, "a=1"},
    };
    // The label names the failing case.
    for (const ConditionCase &c : cases) {
        EXPECT_EQ(BuildVariableCondition(c.display, c.formula, c.types, c.modes, resolveFixture),
                  QString::fromUtf8(c.expected))
            << c.label;
    }
}

TEST(BuildVariableCondition, FailsOnMissingOrBadLines)
{
    const QStringList d2{QStringLiteral("x"), QStringLiteral("y")};
    const QStringList f2{QStringLiteral("a=1"), QStringLiteral(" and b=2")};
    const QStringList t2{QStringLiteral("5"), QStringLiteral("5")};
    const QStringList m2{QStringLiteral("0"), QStringLiteral("0")};
    int resolved = 0;
    // Counts resolver calls, so the test can check that no parameter was looked up before the
    // input was refused.
    const ParameterResolver counting = [&](const QString &) { ++resolved; return QStringLiteral("v"); };
    // Fewer formula lines than display lines.
    EXPECT_THROW(BuildVariableCondition(d2, {f2.at(0)}, t2, m2, counting), EvaluationError);
    // A type that is not a number.
    EXPECT_THROW(BuildVariableCondition(d2, f2, {QStringLiteral("5"), QStringLiteral("x")}, m2, counting), EvaluationError);
    // A type with trailing whitespace is refused, not trimmed.
    EXPECT_THROW(BuildVariableCondition(d2, f2, {QStringLiteral("5 "), QStringLiteral("5")}, m2, counting), EvaluationError);
    // Fewer mode lines than display lines.
    EXPECT_THROW(BuildVariableCondition(d2, f2, t2, {QStringLiteral("0")}, counting), EvaluationError);
    // One display line with no formula line at all.
    EXPECT_THROW(BuildVariableCondition({QStringLiteral("x")}, {}, {QStringLiteral("5")}, {}, counting), EvaluationError);
    // A type 6 piece with an empty mode fails, whereas an empty mode on a type 5 first piece
    // passes in the previous test.
    EXPECT_THROW(BuildVariableCondition({QStringLiteral("x")}, {QStringLiteral("[Cs1]")}, {QStringLiteral("6")},
                                        {QStringLiteral("")}, counting),
                 EvaluationError);
    // Later pieces are checked before the first piece's parameter is resolved.
    EXPECT_THROW(BuildVariableCondition(d2, {QStringLiteral("[Cs1]"), QStringLiteral("b")},
                                        {QStringLiteral("6"), QStringLiteral("5")},
                                        {QStringLiteral("1"), QStringLiteral("bad")}, counting),
                 EvaluationError);
    // None of the calls above reached the resolver.
    EXPECT_EQ(resolved, 0);
}
