// End to end: the shipped demo modules filled against the sample company's workbook by the
// fill driver; their charted tables become chart pictures of the chart size, tables marked
// Visible=0 leave the report, and a chart whose data is missing shows the stock picture.
#include "tests/support/samplecompany.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The top-level lines of the filled report (cell lines are indented).
QStringList topLevelLines(const QString &module, const QStringList &periods)
{
    const QString program = QStringLiteral(CORVANTA_PROGRAM_DIR);
    QStringList args{program + QStringLiteral("/Modules/") + module, corvanta::testsupport::SampleWorkbook()};
    for (int i = 0; i < periods.size(); ++i)
        args << (i == 0 ? QStringLiteral("--fx") : QStringLiteral("--cz")) << periods.at(i);
    QProcess driver;
    driver.start(QStringLiteral(CORVANTA_TOOLS_DIR) + QStringLiteral("/filldriver"), args);
    if (!driver.waitForFinished(120000) || driver.exitCode() != 0) {
        ADD_FAILURE() << module.toStdString() << ": " << driver.readAllStandardError().toStdString();
        return {};
    }
    QStringList lines;
    for (const QString &line : QString::fromUtf8(driver.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char(' ')))
            lines << line.section(QLatin1Char('\t'), 0, 1) + QLatin1Char('\t')
                         + line.section(QLatin1Char('\t'), 2).section(QStringLiteral("\\r\\n"), 0, 0);
    }
    return lines;
}

const QStringList kTwoPeriods = {QStringLiteral("2025年"), QStringLiteral("2024年")};

}  // namespace

TEST(ChartModules, ChartedTablesOfTheDemoModulesBecomeChartPictures)
{
    const struct {
        const char *module;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"ZCJG.tqm",
         {"picture\t450x300\t资产结构图", "picture\t450x300\t流动资产占比图", "table\t4x3\tVisible=1"},
         {"table\t2x2\tVisible=0"}},
        {"FZJG.tqm", {"picture\t450x300\t资本构成图", "table\t5x3\t"}, {"table\t2x4\tVisible=0"}},
        {"CZNL.tqm", {"picture\t450x300\t偿债能力图", "table\t4x3\tVisible=1"}, {}},
    };
    for (const auto &c : cases) {
        const QStringList lines = topLevelLines(QString::fromUtf8(c.module), kTwoPeriods);
        for (const QString &line : c.present)
            EXPECT_TRUE(lines.contains(line)) << c.module << " lacks " << line.toStdString();
        for (const QString &line : c.absent)
            EXPECT_FALSE(lines.contains(line)) << c.module << " has " << line.toStdString();
    }
}

TEST(ChartModules, WithoutAReferencePeriodTheRadarShowsTheStockPicture)
{
    // The reference period's ratios read "N/A", which is no number for the chart.
    const QStringList lines = topLevelLines(QStringLiteral("CZNL.tqm"), {QStringLiteral("2025年")});
    EXPECT_TRUE(lines.contains(QStringLiteral("picture\t174x165\t偿债能力图")));
}
