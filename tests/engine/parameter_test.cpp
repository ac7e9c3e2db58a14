// Parameters resolved from the rule database's TCs table against the period lists and the
// company name, with their caching; and the reconnection of the rule database.
#include "engine/parameter.h"

#include "enginefixture.h"

#include <QFile>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// Every test starts with TCs written and the context connected. state stays shared with the
// context, so later changes to its lists reach ResolveParameter.
class ParameterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.writeRuleDb(ParameterTable()));
        ConnectContext(ctx, folder, state);
    }

    ProgramFolder folder;
    PeriodState state;
    EngineContext ctx;
};

struct ParameterCase {
    const char *name;
    QStringList ListFx;
    QStringList ListCz;
    std::vector<std::pair<QString, QString>> expected;  // id -> value
};

}  // namespace

TEST_F(ParameterTest, ValuesByPeriodListsAsATable)
{
    // For Cs1 to Cs3, a missing period reads "N/A". Cs2 and Cs3 take the first and second of
    // ListCz, and Cs4 takes the company name whatever the lists hold. A TCs row whose name has
    // none of the four meanings reads as empty, like an id with no row.
    const std::vector<ParameterCase> cases = {
        {"empty lists", {}, {},
         {{"Cs1", "N/A"}, {"Cs2", "N/A"}, {"Cs3", "N/A"}, {"Cs4", "示例公司"}}},
        {"one reference period", {"2009年"}, {"2008年"},
         {{"Cs1", "2009年"}, {"Cs2", "2008年"}, {"Cs3", "N/A"}}},
        {"two reference periods", {"2009年"}, {"2008年", "2007年"},
         {{"Cs1", "2009年"}, {"Cs2", "2008年"}, {"Cs3", "2007年"}}},
        {"no TCs row, or a meaning none of the four", {"2009年"}, {},
         {{"Cs9", ""}, {"Cs5", ""}}},
    };
    state.CompanyName = QStringLiteral("示例公司");
    for (const ParameterCase &c : cases) {
        // ResolveParameter caches in ctx.Cds. Without the reset, later cases would read the first
        // case's results instead of their own lists.
        ctx.Cds.reset();
        state.ListFx = c.ListFx;
        state.ListCz = c.ListCz;
        for (const auto &[id, value] : c.expected)
            EXPECT_EQ(ResolveParameter(ctx, id), value) << c.name << ": " << id.toStdString();
    }
}

TEST_F(ParameterTest, ResolvedOncePerFillAndCachedWithItsFailures)
{
    state.ListFx = {QStringLiteral("2009年")};
    EXPECT_EQ(ResolveParameter(ctx, QStringLiteral("Cs1")), QStringLiteral("2009年"));
    EXPECT_EQ(ResolveParameter(ctx, QStringLiteral("Cs3")), QStringLiteral("N/A"));
    EXPECT_EQ(ResolveParameter(ctx, QStringLiteral("Cs9")), QString());
    // One row per distinct id, including the empty result for Cs9.
    ASSERT_EQ(ctx.Cds.rowCount(), 3);

    // A period changed during the fill is not seen; nothing more is appended.
    state.ListFx = {QStringLiteral("2010年")};
    state.ListCz = {QStringLiteral("2009年"), QStringLiteral("2008年")};
    EXPECT_EQ(ResolveParameter(ctx, QStringLiteral("Cs1")), QStringLiteral("2009年"));
    // The cache ignores letter case, so "CS3" is answered by the row stored for "Cs3".
    EXPECT_EQ(ResolveParameter(ctx, QStringLiteral("CS3")), QStringLiteral("N/A"));
    EXPECT_EQ(ctx.Cds.rowCount(), 3);

    // The empty text of an unknown id is stored but reads back as itself, so it is not
    // resolved again either.
    EXPECT_EQ(ResolveParameter(ctx, QStringLiteral("Cs9")), QString());
    EXPECT_EQ(ctx.Cds.rowCount(), 3);

    // The next fill starts with an empty cache and sees the new periods.
    ctx.Cds.reset();
    EXPECT_EQ(ResolveParameter(ctx, QStringLiteral("Cs1")), QStringLiteral("2010年"));
    EXPECT_EQ(ResolveParameter(ctx, QStringLiteral("Cs3")), QStringLiteral("2008年"));
}

TEST_F(ParameterTest, UnreadableRuleDatabaseGivesNotAvailable)
{
    state.ListFx = {QStringLiteral("2009年")};
    // With the connection gone, the lookup reads "N/A" instead of failing, and that "N/A" is
    // cached under the bracketed key "[Cs1]".
    ctx.AdoCon.disconnect();
    EXPECT_EQ(ResolveParameter(ctx, QStringLiteral("Cs1")), QStringLiteral("N/A"));
    EXPECT_EQ(LookupCachedResult(ctx.Cds, QStringLiteral("[Cs1]")), QStringLiteral("N/A"));

    // The file still opens after the drop, so reconnection succeeds, but the missing TCs table
    // makes the lookup give "N/A" as well.
    ASSERT_TRUE(folder.writeRuleDb({QStringLiteral("drop table TCs")}));
    ASSERT_TRUE(ReconnectSystemDb(ctx));
    EXPECT_EQ(ResolveParameter(ctx, QStringLiteral("Cs2")), QStringLiteral("N/A"));
}

TEST_F(ParameterTest, ReconnectUsesTheRuleDatabaseConnectionString)
{
    // Only the folder path varies in this fixed connection string, spliced in as the data source
    // ahead of the database's relative path.
    const QString expected =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=") +
        folder.appPath() +
        QStringLiteral(
            "/Formats/$system;Mode=Share Deny None;Extended Properties=\"\";Persist Security "
            "Info=False;Jet OLEDB:System database=\"\";Jet OLEDB:Registry Path=\"\";Jet "
            "OLEDB:Database Password=\"\";Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking "
            "Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk "
            "Transactions=1;Jet OLEDB:New Database Password=\"\";Jet OLEDB:Create System "
            "Database=False;Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on "
            "Compact=False;Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False");
    EXPECT_EQ(ctx.AdoCon.connectionString(), expected);
    EXPECT_TRUE(ctx.AdoCon.isConnected());
}

TEST_F(ParameterTest, ReconnectFailsOnAMissingOrBrokenDatabase)
{
    ASSERT_TRUE(QFile::remove(folder.systemDbPath()));
    // The same error string is reused for both attempts. The second check only asks that it is not
    // empty.
    QString error;
    EXPECT_FALSE(ReconnectSystemDb(ctx, &error));
    EXPECT_FALSE(ctx.AdoCon.isConnected());
    EXPECT_TRUE(error.contains(QStringLiteral("$system"))) << error.toStdString();

    QFile broken(folder.systemDbPath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' give a file that exists but cannot be read as a database, so reconnecting
    // fails for a second reason.
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    EXPECT_FALSE(ReconnectSystemDb(ctx, &error));
    EXPECT_FALSE(ctx.AdoCon.isConnected());
    EXPECT_FALSE(error.isEmpty());
}
