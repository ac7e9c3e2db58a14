// End to end: the shipped demo modules filled against the shipped sample company's workbook
// by the fill driver, as a user would open them; the report must carry the company's ratios
// and the sentences the rule trees choose for them.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Report
{
    int exitCode = -1;
    QStringList lines;
    QString errors;

    // The text of the first item tagged tag ("" when there is none).
    QString tagged(const QString &tag) const
    {
        const QRegularExpression pattern(QStringLiteral("^\\s*(cell \\d+,\\d+: )?text\\t\\d+\\t")
                                         + QRegularExpression::escape(tag) + QStringLiteral("\\t(.*)$"));
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = pattern.match(line);
            if (m.hasMatch())
                return m.captured(2);
        }
        return QString();
    }
};

Report fill(const QString &module, const QStringList &periods)
{
    const QString program = QStringLiteral(CORVANTA_PROGRAM_DIR);
    QStringList args{program + QStringLiteral("/Modules/") + module,
                     program + QStringLiteral("/华源机械股份有限公司.xls")};
    for (int i = 0; i < periods.size(); ++i)
        args << (i == 0 ? QStringLiteral("--fx") : QStringLiteral("--cz")) << periods.at(i);
    QProcess driver;
    driver.start(QStringLiteral(CORVANTA_TOOLS_DIR) + QStringLiteral("/filldriver"), args);
    Report report;
    if (!driver.waitForFinished(120000))
        return report;
    report.exitCode = driver.exitCode();
    report.lines = QString::fromUtf8(driver.readAllStandardOutput()).split(QLatin1Char('\n'));
    report.errors = QString::fromUtf8(driver.readAllStandardError());
    return report;
}

}  // namespace

TEST(RuleReport, LiquidityModuleJudgesTheSampleCompany)
{
    const Report r = fill(QStringLiteral("CZNL.tqm"), {QStringLiteral("2009年"), QStringLiteral("2008年")});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(r.tagged(QStringLiteral("Cs4")), QStringLiteral("华源机械股份有限公司"));
    // 46,580,337.50 / 33,760,000 and (46,580,337.50 - 15,480,000) / 33,760,000.
    EXPECT_EQ(r.tagged(QStringLiteral("Var0301")), QStringLiteral("1.38"));
    EXPECT_EQ(r.tagged(QStringLiteral("Var0302")), QStringLiteral("0.92"));
    EXPECT_EQ(r.tagged(QStringLiteral("Var0303")), QStringLiteral("0.35"));
    EXPECT_EQ(r.tagged(QStringLiteral("Var0311")), QStringLiteral("1.36"));
    EXPECT_EQ(r.tagged(QStringLiteral("IF0301")),
              QStringLiteral("流动比率为1.38，介于1倍与2倍之间，流动资产能够覆盖流动负债，但低于2倍的一般水平。"
                             "速动比率为0.92，低于1倍，偿债在一定程度上依赖存货变现，应关注存货的周转与跌价风险。"
                             "不过现金比率为0.35，货币资金较为充裕，可在一定程度上弥补速动资产的不足。"
                             "与2008年相比，流动比率由1.36升至1.38，短期流动性有所改善；两期中流动比率较高的是分析期。"
                             "综合来看，华源机械股份有限公司的短期偿债能力尚可。"));
}

TEST(RuleReport, StructureModulesJudgeTheSampleCompany)
{
    const Report assets = fill(QStringLiteral("ZCJG.tqm"), {QStringLiteral("2009年"), QStringLiteral("2008年")});
    ASSERT_EQ(assets.exitCode, 0) << assets.errors.toStdString();
    EXPECT_EQ(assets.tagged(QStringLiteral("Var0101")), QStringLiteral("106,810,337.50"));
    EXPECT_EQ(assets.tagged(QStringLiteral("Var0104")), QStringLiteral("43.61"));
    EXPECT_EQ(assets.tagged(QStringLiteral("IF0101")),
              QStringLiteral("非流动资产占资产总计的56.39%，资产结构偏重于长期资产，应关注固定资产和在建工程的利用效率。"
                             "与2008年相比，资产总计增长8.42%，流动资产占比由42.62%升至43.61%。"));

    const Report debt = fill(QStringLiteral("FZJG.tqm"), {QStringLiteral("2009年"), QStringLiteral("2008年")});
    ASSERT_EQ(debt.exitCode, 0) << debt.errors.toStdString();
    EXPECT_EQ(debt.tagged(QStringLiteral("Var0203")), QStringLiteral("43.40"));
    EXPECT_EQ(debt.tagged(QStringLiteral("IF0201")),
              QStringLiteral("资产负债率为43.40%，处于40%至60%的适中区间，财务杠杆运用较为合理。"
                             "产权比率为0.77，股东权益对债权人权益的保障较为充分。"
                             "负债中流动负债占72.82%，债务以短期为主，需合理安排资金以应对集中偿付。"
                             "与2008年相比，资产负债率由45.20%降至43.40%，财务风险有所下降。"));
}

TEST(RuleReport, WithoutAReferencePeriodOnlyTheTrendSentenceGoes)
{
    const Report r = fill(QStringLiteral("CZNL.tqm"), {QStringLiteral("2008年")});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(r.tagged(QStringLiteral("Var0311")), QStringLiteral("N/A"));
    EXPECT_EQ(r.tagged(QStringLiteral("IF0301")),
              QStringLiteral("流动比率为1.36，介于1倍与2倍之间，流动资产能够覆盖流动负债，但低于2倍的一般水平。"
                             "速动比率为0.90，低于1倍，偿债在一定程度上依赖存货变现，应关注存货的周转与跌价风险。"
                             "不过现金比率为0.35，货币资金较为充裕，可在一定程度上弥补速动资产的不足。"
                             "综合来看，华源机械股份有限公司的短期偿债能力尚可。"));
}
