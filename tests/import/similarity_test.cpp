#include "common/gbk.h"
#include "import/matchlabels.h"
#include "import/similarity.h"

#include <gtest/gtest.h>

#include <random>

using namespace corvanta;

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

struct SimilarityCase {
    const char *a;
    const char *b;
    double expected;
};

}  // namespace

TEST(ItemSimilarity, ScoresOfTypicalItemNames)
{
    const SimilarityCase cases[] = {
        {"应收帐款", "应收账款（净额）", 1.0},                 // bracket cut, 帐 unified
        {"预收帐款", "预收款项", 1.0},                         // 帐 first, then the synonym
        {"预付账款", "预付款项", 1.0},
        {"预计非流动负债", "预计负债", 1.0},
        {"其它应收款", "其他应收款", 1.0},
        {"固定资产(原价)合计", "固定资产合计", 1.0},
        {"固定资产：净值", "固定资产净值", 1.0},
        {"现金流入小计", "经营活动现金流入小计", (1.0 + 0.61) / 2},  // 入 in both: bonus one way
        {"营业收入", "一、营业收入", (1.0 + 0.81) / 2},
        {"期初余额", "期末余额", 0.75},                        // no direction word in both
        {"存货", "存货跌价准备", (1.0 + 1.0 / 3) / 2},
        {"1.货币资金", "货币资金", (0.8 + 1.0) / 2},           // the digit is not found
        {"Cash", "现金", 0.0},
        {"", "货币资金", 0.0},
        {"（净额）", "货币资金", 0.0},                         // empty after normalisation
        {"应付账款", "应付账款", 1.0},
        {"短期借款短期", "短期借款", 1.0},                     // repeated characters count each time
    };
    for (const SimilarityCase &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_NEAR(ItemSimilarity(S(c.a), S(c.b)), c.expected, 1e-12);
        EXPECT_DOUBLE_EQ(ItemSimilarity(S(c.a), S(c.b)), ItemSimilarity(S(c.b), S(c.a)));
    }
}

// Statements align names with blanks of every width and break them inside the cell; the blanks
// count for nothing, wherever they stand.
TEST(ItemSimilarity, BlanksOfEveryWidthAreIgnored)
{
    const SimilarityCase cases[] = {
        {"存　　货", "存货", 1.0},                              // full-width U+3000
        {"资 产 总 计", "资产总计", 1.0},
        {"\u00a0货币\u00a0资金", "货币资金", 1.0},             // no-break
        {"负债和所有者权益\n（或股东权益）总计", "负债和所有者权益（或股东权益）总计", 1.0},
        {"应付\t账款", "应付账款", 1.0},
        {"存　　货", "存货跌价准备", (1.0 + 1.0 / 3) / 2},      // as 存货 scores
        {"一、　营业收入", "营业收入", (1.0 + 0.81) / 2},
        {"　　", "存货", 0.0},
    };
    for (const SimilarityCase &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_NEAR(ItemSimilarity(S(c.a), S(c.b)), c.expected, 1e-12);
    }
    EXPECT_EQ(RemoveBlanks(S(" 存\u3000货\u2002 ")), S("存货"));
}

// A bracketed numbering at the start goes before the bracketed part is cut, so that the name's
// own note is cut; names with one bracketed part score as before.
TEST(ItemSimilarity, ALeadingBracketedNumberLeavesTheCutToTheName)
{
    const SimilarityCase cases[] = {
        {"（一）持续经营净利润（净亏损以“－”号填列）", "持续经营净利润", 1.0},
        {"(2)稀释每股收益(元/股)", "稀释每股收益", 1.0},
        {"（一）基本每股收益", "基本每股收益", 1.0},
        {"（十二）其他", "其他", 1.0},
        {"（甲）应收账款（净额）", "应收账款", (0.5 + 1.0) / 2},  // 甲 is no numbering
    };
    for (const SimilarityCase &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_NEAR(ItemSimilarity(S(c.a), S(c.b)), c.expected, 1e-12);
    }
}

TEST(ItemSimilarity, DirectionBonusOnceAndNeverAboveOne)
{
    // 初 and 末 both shared: still one bonus per direction.
    const QByteArray a = NormaliseItemName(S("期初期末数"));
    const QByteArray b = NormaliseItemName(S("初末"));
    EXPECT_NEAR(ItemCoverage(a, b), 2.0 / 5 + 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(ItemCoverage(b, a), 1.0);  // full coverage gets no bonus
    // 0.99 and above get no bonus either: 99 of 100 characters found (the 100th, "y", is not).
    const QByteArray many = QByteArray(98, 'x') + toGbk(S("初")) + QByteArray("y");
    EXPECT_DOUBLE_EQ(ItemCoverage(many, QByteArray("x") + toGbk(S("初"))), 0.99);
    EXPECT_NEAR(ItemCoverage(many + toGbk(S("入")), QByteArray("x") + toGbk(S("初入"))), 100.0 / 101, 1e-12);
}

TEST(ItemSimilarity, ByteWalkRules)
{
    // A one-byte character of a is found as the trail byte of a two-byte character of b.
    const QByteArray trail = toGbk(S("丂"));
    ASSERT_EQ(trail, QByteArray("\x81\x40"));
    EXPECT_DOUBLE_EQ(ItemCoverage(QByteArray(1, trail[1]), trail), 1.0);
    // A lead byte at the very end pairs with a zero byte and is never found.
    EXPECT_DOUBLE_EQ(ItemCoverage(QByteArray("a\xB0", 2), QByteArray("a\xB0\x00", 3)), 0.5);
    // The byte 0x7F starts a two-byte character in the walk.
    EXPECT_DOUBLE_EQ(ItemCoverage(QByteArray("\x7F" "a", 2), QByteArray("b")), 0.0);
}

TEST(ItemSimilarity, NormalisationStepsOverDoubleByteCharacters)
{
    // The bytes A1 A2 of "、" also appear across 啊 (B0 A1) and ⅰ (A2 A1): never removed there.
    ASSERT_EQ(toGbk(S("啊ⅰ")), QByteArray("\xB0\xA1\xA2\xA1"));
    EXPECT_EQ(NormaliseItemName(S("啊ⅰ")), toGbk(S("啊ⅰ")));
    EXPECT_EQ(NormaliseItemName(S("一、应收帐款：其它.")), toGbk(S("一应收账款其他")));
    // Synonyms apply to the whole name only.
    EXPECT_EQ(NormaliseItemName(S("其他预收账款")), toGbk(S("其他预收账款")));
}

TEST(StripBracketed, CutsTheFirstBracketedPart)
{
    const std::pair<const char *, const char *> cases[] = {
        {"应收账款（净额）", "应收账款"},
        {"固定资产(原价)合计", "固定资产合计"},
        {"甲（乙）丙（丁）", "甲丙（丁）"},         // only the first part
        {"甲(乙)丙（丁）", "甲(乙)丙"},             // full width takes precedence
        {"无括号", "无括号"},
        {"未闭合（括号", "未闭合（括号"},           // no closing bracket: unchanged
        {"先）后（中）", "先）后"},                 // closing bracket looked for after the opening
        {"半角(全角）", "半角(全角）"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(StripBracketed(S(in)), S(out)) << in;
}

TEST(ColumnLetters, BijectiveBase26)
{
    const std::pair<int, const char *> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"}, {52, "AZ"},
                                                  {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {256, "IV"},
                                                  {0, ""},    {-3, ""}};
    for (const auto &[n, letters] : cases)
        EXPECT_EQ(ColumnLetters(n), S(letters)) << n;
    EXPECT_EQ(NameColumnCaption(2), S("当前导入名称列为：[C] 列"));
    EXPECT_EQ(DataColumnCaption(27), S("当前导入数据列为：[AB] 列"));
}

namespace {

// The coverage as a plain byte search of each character's bytes.
double naiveCoverage(const QByteArray &a, const QByteArray &b)
{
    int characters = 0, found = 0;
    for (qsizetype i = 0; i < a.size();) {
        const qsizetype length = static_cast<unsigned char>(a[i]) < 0x7F ? 1 : 2;
        ++characters;
        if (i + length <= a.size() && b.contains(a.mid(i, length)))
            ++found;
        i += length;
    }
    return characters ? double(found) / characters : 0.0;
}

QByteArray randomBytes(std::mt19937 &random, int length)
{
    // Mostly a few lead and trail bytes, so that characters recur and straddle boundaries.
    static const char pool[] = {'\x81', '\xB0', '\xA1', '\xA2', '\x7F', '\x40', 'a', ':', '\x00'};
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(pool[random() % sizeof pool]);
    return bytes;
}

}  // namespace

TEST(ItemSimilarity, CoverageIsAPlainByteSearchAndLinearInTheNames)
{
    std::mt19937 random(7);
    for (int n = 0; n < 2000; ++n) {
        const QByteArray a = randomBytes(random, int(random() % 9));
        const QByteArray b = randomBytes(random, int(random() % 9));
        // The pool holds no bytes of the direction words, so no bonus applies.
        EXPECT_NEAR(ItemCoverage(a, b), naiveCoverage(a, b), 1e-12) << a.toHex().toStdString() << " " << b.toHex().toStdString();
    }
    // Names of tens of thousands of characters (a damaged or hostile file) take no time.
    QString longA, longB;
    for (int i = 0; i < 30000; ++i) {
        longA.append(QChar(0x4E00 + i % 5000));
        longB.append(QChar(0x4E00 + (i * 7) % 9000));
    }
    const double similarity = ItemSimilarity(longA, longB);
    EXPECT_GT(similarity, 0.0);
    EXPECT_LE(similarity, 1.0);
}
