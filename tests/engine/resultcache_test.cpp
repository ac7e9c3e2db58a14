// The result cache's rules: prefix match ignoring case, first row wins, byte widths with cutting
// on store, trimming on look-up, "null" for no row.
#include "engine/resultcache.h"

#include "common/gbk.h"

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

struct Stored {
    QString id;
    QString value;
};

struct CacheCase {
    const char *name;
    std::vector<Stored> rows;
    QString lookupId;
    QString expected;
};

QString repeated(const QString &piece, int times)
{
    return piece.repeated(times);
}

}  // namespace

TEST(ResultCache, LookupRulesAsATable)
{
    // The cache stores the key "[id]", cut to 20 GBK bytes. Here 19 bytes plus two brackets make
    // 21, so the stored key loses its "]" and no longer starts with the lookup key. id18 makes
    // exactly 20 and survives. The Chinese ids work the same way, at two bytes per character.
    const QString id19 = QStringLiteral("Var") + repeated(QStringLiteral("x"), 16);  // 19 bytes
    const QString id18 = QStringLiteral("Var") + repeated(QStringLiteral("x"), 15);
    const QString chinese18 = QStringLiteral("Cs") + QStringLiteral("资产负债表流动比");  // 2 + 16
    const QString chinese20 = chinese18 + QStringLiteral("率");                          // 2 + 18
    // A row is found when its stored key starts with the lookup key, ignoring case. For example,
    // "[Var1]" finds "[Var1]x]" but not "[Var10]" or "[xVar1]". The earliest such row wins, and a
    // stored "null" cannot be told apart from a missing row.
    const std::vector<CacheCase> cases = {
        {"shorter id does not find longer", {{"Var10", "7"}}, "Var1", "null"},
        {"longer id does not find shorter", {{"Var1", "7"}}, "Var10", "null"},
        {"letter case ignored", {{"Var1", "7"}}, "VAR1", "7"},
        {"first row wins", {{"Var1", "a"}, {"var1", "b"}}, "Var1", "a"},
        {"blanks trimmed", {{"Var2", " 12.5 "}}, "Var2", "12.5"},
        {"controls trimmed", {{"Var2", "\t12.5\r\n"}}, "Var2", "12.5"},
        {"full-width blank kept", {{"Var2", QStringLiteral("\u300012")}}, "Var2",
         QStringLiteral("\u300012")},
        {"stored null is absent", {{"Var3", "null"}}, "Var3", "null"},
        {"stored empty reads empty", {{"Cs1", ""}}, "Cs1", ""},
        {"empty cache", {}, "Var1", "null"},
        {"18-byte id kept", {{id18, "5"}}, id18, "5"},
        {"19-byte id cut and lost", {{id19, "5"}}, id19, "null"},
        {"18 GBK bytes kept", {{chinese18, "5"}}, chinese18, "5"},
        {"20 GBK bytes cut and lost", {{chinese20, "5"}}, chinese20, "null"},
        {"an id holding ] found by its start", {{"Var1]x", "a"}}, "var1", "a"},
        {"the first of several such rows", {{"Var2", "b"}, {"Var1]y", "c"}, {"Var1]x", "a"}}, "Var1", "c"},
        {"a row holding the key after the start", {{"xVar1", "a"}}, "Var1", "null"},
    };
    for (const CacheCase &c : cases) {
        ResultCache cache;
        for (const Stored &row : c.rows)
            AppendCachedResult(cache, row.id, row.value);
        // CacheKey brackets the id, matching the key AppendCachedResult stores.
        EXPECT_EQ(LookupCachedResult(cache, CacheKey(c.lookupId)), c.expected) << c.name;
    }
}

TEST(ResultCache, KeysAndValuesAreCutToTheirByteWidths)
{
    ResultCache cache;
    const QString id19 = QStringLiteral("Var") + repeated(QStringLiteral("x"), 16);
    AppendCachedResult(cache, id19, QStringLiteral("1"));
    AppendCachedResult(cache, id19, QStringLiteral("1"));
    ASSERT_EQ(cache.rowCount(), 2);  // never found, so every evaluation appends again
    EXPECT_EQ(gbkLength(cache.row(0).Id), ResultCache::IdBytes);
    // The stored key is the bracketed id cut to its first 20 characters, all of them single-byte
    // here.
    EXPECT_EQ(cache.row(0).Id, CacheKey(id19).left(20));

    // Values are cut to 3000 bytes, so 3500 single-byte digits read back as 3000.
    AppendCachedResult(cache, QStringLiteral("VarLong"), repeated(QStringLiteral("7"), 3500));
    EXPECT_EQ(LookupCachedResult(cache, QStringLiteral("[VarLong]")), repeated(QStringLiteral("7"), 3000));

    // A cut never splits a double-byte character: 1501 characters are 3002 bytes.
    AppendCachedResult(cache, QStringLiteral("VarCn"), repeated(QStringLiteral("好"), 1501));
    EXPECT_EQ(LookupCachedResult(cache, QStringLiteral("[VarCn]")), repeated(QStringLiteral("好"), 1500));
}

TEST(ResultCache, ResetEmptiesAndAppendOrderIsKept)
{
    ResultCache cache;
    AppendCachedResult(cache, QStringLiteral("Var2"), QStringLiteral("b"));
    AppendCachedResult(cache, QStringLiteral("Var1"), QStringLiteral("a"));
    ASSERT_EQ(cache.rowCount(), 2);
    // Rows keep the order they were appended in, and each stores the bracketed form of its id.
    EXPECT_EQ(cache.row(0).Id, QStringLiteral("[Var2]"));
    EXPECT_EQ(cache.row(1).Id, QStringLiteral("[Var1]"));
    EXPECT_EQ(LookupCachedResult(cache, QStringLiteral("[Var1]")), QStringLiteral("a"));
    cache.reset();
    EXPECT_EQ(cache.rowCount(), 0);
    EXPECT_EQ(LookupCachedResult(cache, QStringLiteral("[Var1]")), QStringLiteral("null"));
    // A key looked up before its row exists finds the row once it is appended, and keeps
    // finding the first row of it.
    AppendCachedResult(cache, QStringLiteral("VAR1"), QStringLiteral("c"));
    AppendCachedResult(cache, QStringLiteral("Var1"), QStringLiteral("d"));
    EXPECT_EQ(LookupCachedResult(cache, QStringLiteral("[Var1]")), QStringLiteral("c"));
}
