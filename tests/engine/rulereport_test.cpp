// End to end: the shipped demo modules filled against the shipped sample company's workbook
// by the fill driver, as a user would open them; the report must carry the company's ratios
// and the sentences the rule trees choose for them.
#include "tests/support/samplecompany.h"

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
    QStringList args{program + QStringLiteral("/Modules/") + module, corvanta::testsupport::SampleWorkbook()};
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
    const Report r = fill(QStringLiteral("CZNL.tqm"), {QStringLiteral("2025年"), QStringLiteral("2024年")});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(r.tagged(QStringLiteral("Cs4")), QStringLiteral("江苏澄锐精密机械股份有限公司"));
    // 368,376,280.57 / 220,567,220.49, (368,376,280.57 - 128,734,600.90) / 220,567,220.49 and
    // 59,511,379.07 / 220,567,220.49; 2024: 322,857,754.01 / 155,454,577.46.
    EXPECT_EQ(r.tagged(QStringLiteral("Var0301")), QStringLiteral("1.67"));
    EXPECT_EQ(r.tagged(QStringLiteral("Var0302")), QStringLiteral("1.09"));
    EXPECT_EQ(r.tagged(QStringLiteral("Var0303")), QStringLiteral("0.27"));
    EXPECT_EQ(r.tagged(QStringLiteral("Var0311")), QStringLiteral("2.08"));
    EXPECT_EQ(r.tagged(QStringLiteral("IF0301")),
              QStringLiteral("流动比率为1.67，介于1倍与2倍之间，流动资产能够覆盖流动负债，但低于2倍的一般水平。"
                             "速动比率为1.09，扣除存货后的速动资产仍可覆盖流动负债。"
                             "与2024年相比，流动比率由2.08降至1.67，短期流动性有所减弱；两期中流动比率较高的是参照期。"
                             "综合来看，江苏澄锐精密机械股份有限公司的短期偿债能力尚可。"));
}

TEST(RuleReport, StructureModulesJudgeTheSampleCompany)
{
    const Report assets = fill(QStringLiteral("ZCJG.tqm"), {QStringLiteral("2025年"), QStringLiteral("2024年")});
    ASSERT_EQ(assets.exitCode, 0) << assets.errors.toStdString();
    EXPECT_EQ(assets.tagged(QStringLiteral("Var0101")), QStringLiteral("713,748,580.57"));
    EXPECT_EQ(assets.tagged(QStringLiteral("Var0104")), QStringLiteral("51.61"));
    EXPECT_EQ(assets.tagged(QStringLiteral("IF0101")),
              QStringLiteral("流动资产占资产总计的51.61%，超过一半，资产流动性较好，经营弹性较大。"
                             "与2024年相比，资产总计增长12.35%，流动资产占比由50.82%升至51.61%。"));

    const Report debt = fill(QStringLiteral("FZJG.tqm"), {QStringLiteral("2025年"), QStringLiteral("2024年")});
    ASSERT_EQ(debt.exitCode, 0) << debt.errors.toStdString();
    // 297,334,217.30 / 713,748,580.57; 2024: 235,374,170.21 / 635,262,754.01.
    EXPECT_EQ(debt.tagged(QStringLiteral("Var0203")), QStringLiteral("41.66"));
    EXPECT_EQ(debt.tagged(QStringLiteral("IF0201")),
              QStringLiteral("资产负债率为41.66%，处于40%至60%的适中区间，财务杠杆运用较为合理。"
                             "产权比率为0.71，股东权益对债权人权益的保障较为充分。"
                             "负债中流动负债占74.18%，债务以短期为主，需合理安排资金以应对集中偿付。"
                             "与2024年相比，资产负债率由37.05%升至41.66%，财务风险有所上升。"));
}

TEST(RuleReport, WithoutAReferencePeriodOnlyTheTrendSentenceGoes)
{
    const Report r = fill(QStringLiteral("CZNL.tqm"), {QStringLiteral("2024年")});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(r.tagged(QStringLiteral("Var0311")), QStringLiteral("N/A"));
    EXPECT_EQ(r.tagged(QStringLiteral("IF0301")),
              QStringLiteral("流动比率为2.08，达到一般认为合理的2倍，流动资产对流动负债的保障充分。"
                             "速动比率为1.42，扣除存货后的速动资产仍可覆盖流动负债。"
                             "综合来看，江苏澄锐精密机械股份有限公司的短期偿债能力较强。"));
}
