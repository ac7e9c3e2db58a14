#include "import/itemsynonyms.h"
#include "import/matchscore.h"
#include "import/similarity.h"
#include "sheet/workbook.h"
#include "sheet/workbooktext.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST(StripItemPrefix, NumberingAndPrefixes)
{
    const std::pair<const char *, const char *> cases[] = {
        {"一、营业收入", "营业收入"},
        {"十二、其他", "其他"},
        {"1.货币资金", "货币资金"},
        {"12、存货", "存货"},
        {"１．存货", "存货"},                       // full-width digits and stop
        {"（一）基本每股收益", "基本每股收益"},
        {"(2)稀释每股收益", "稀释每股收益"},
        {"减：营业成本", "营业成本"},
        {"加:营业外收入", "营业外收入"},
        {"其中：利息费用", "利息费用"},
        {"二、 减： 所得税费用", "所得税费用"},     // both, with blanks
        {"一年内到期的非流动资产", "一年内到期的非流动资产"},  // 一 without 、 is no numbering
        {"加工费", "加工费"},                       // 加 without a colon is part of the name
        {"应收账款（净额）", "应收账款（净额）"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(StripItemPrefix(S(in)), S(out)) << in;
}

// A name and its synonym score 1, as do two names of the same item and a synonym behind a
// numbering or prefix; every other pair keeps ItemSimilarity's score.
TEST(MatchSimilarity, SynonymsScoreOneOtherNamesAsTheyStand)
{
    ItemSynonyms synonyms;
    synonyms.add(S("营业税金及附加"), S("税金及附加"));
    synonyms.add(S("股本"), S("实收资本（或股本）"));
    synonyms.add(S("股东权益合计"), S("所有者权益（或股东权益）合计"));
    synonyms.add(S("负债和股东权益总计"), S("负债和所有者权益（或股东权益）总计"));
    auto score = [&](const char *a, const char *b) {
        return MatchSimilarity(PrepareName(S(a), &synonyms), PrepareName(S(b), &synonyms));
    };
    const struct {
        const char *a, *b;
    } full[] = {
        {"营业税金及附加", "税金及附加"},
        {"减：营业税金及附加", "税金及附加"},
        {"营业税金及附加（注释5）", "税金及附加"},  // bracket cut first
        {"股　本", "实收资本（或股本）"},
        {"股本", "实收资本"},
        {"股东权益合计", "所有者权益合计"},
        {"负债和股东权益总计", "负债和所有者权益（或股东权益）总计"},
    };
    for (const auto &c : full)
        EXPECT_DOUBLE_EQ(score(c.a, c.b), 1.0) << c.a << " / " << c.b;
    const struct {
        const char *a, *b;
    } asTheyStand[] = {
        {"减：营业成本", "营业成本"},               // a prefix alone is no synonym
        {"营业税金及附加", "营业成本"},
        {"股本溢价", "实收资本（或股本）"},         // the whole name only
        {"税金及附加", "应交税费"},
        {"", "股本"},
    };
    for (const auto &c : asTheyStand)
        EXPECT_DOUBLE_EQ(score(c.a, c.b), ItemSimilarity(S(c.a), S(c.b))) << c.a << " / " << c.b;
    // Without a table every pair scores as ItemSimilarity.
    EXPECT_DOUBLE_EQ(MatchSimilarity(PrepareName(S("营业税金及附加"), nullptr), PrepareName(S("税金及附加"), nullptr)),
                     ItemSimilarity(S("营业税金及附加"), S("税金及附加")));
}

TEST(ItemSynonyms, LoadsPairsFromTheFirstSheet)
{
    QTemporaryDir dir;
    Workbook book;
    QString error;
    ASSERT_TRUE(BuildWorkbook(S("sheet 同义项目\nrow 1 其他名称\t标准项目\nrow 2 营业税金及附加\t税金及附加\n"
                                "row 3 \t空的\nrow 4 空的\t\nrow 5 股本\t实收资本（或股本）\nsheet 其他\nrow 2 甲\t乙\n"),
                              book, &error)) << error.toStdString();
    const QString path = ItemSynonyms::FilePath(dir.path() + QLatin1Char('/'));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(S("Formats"))));
    ASSERT_TRUE(book.save(path));
    ItemSynonyms synonyms;
    ASSERT_TRUE(synonyms.load(path));
    EXPECT_EQ(synonyms.standardOf(S("营业税金及附加")), NormaliseItemName(S("税金及附加")));
    EXPECT_EQ(synonyms.standardOf(S("股本")), NormaliseItemName(S("实收资本")));
    EXPECT_TRUE(synonyms.standardOf(S("空的")).isEmpty());
    EXPECT_TRUE(synonyms.standardOf(S("甲")).isEmpty());
    EXPECT_TRUE(synonyms.standardOf(S("其他名称")).isEmpty());  // the header row
    // A file that is missing or no workbook leaves the table empty.
    EXPECT_FALSE(synonyms.load(dir.filePath(S("none"))));
    EXPECT_TRUE(synonyms.isEmpty());
    EXPECT_FALSE(synonyms.errorString().isEmpty());
}
