// Automatic matching measured on the corpus of company workbooks (tests/fixtures/import/corpus,
// written by python3-xlwt and by LibreOffice Calc) with tools/matchaccuracy, and one workbook
// dumped with tools/matchdump: both drive the data-setup window offscreen.
#include "import/similarity.h"
#include "sheet/workbook.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <map>

using namespace corvanta;

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kCorpus = S(CORVANTA_FIXTURES "/import/corpus");

// The program folder of the build: the organised-data template, the blank match table and the
// synonym table as they ship.
const QString kProgram = S(CORVANTA_PROGRAM_DIR);

QString programFile(const char *relative)
{
    return kProgram + QLatin1Char('/') + S(relative);
}

QStringList runTool(const char *tool, const QStringList &arguments)
{
    QProcess process;
    process.start(S(CORVANTA_TOOLS_DIR "/") + S(tool), arguments);
    EXPECT_TRUE(process.waitForFinished(240000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

// Each standard item the synonym table names is an item of the organised-data template.
TEST(MatchCorpus, SynonymsNameStandardItems)
{
    Workbook organised, synonyms;
    ASSERT_TRUE(organised.load(programFile("Formats/$Data")));
    ASSERT_TRUE(synonyms.load(programFile("Formats/$Synonyms"))) << synonyms.errorString().toStdString();
    QSet<QByteArray> items;
    for (int s = 0; s < organised.sheetCount(); ++s) {
        for (int row = 1; row < organised.sheet(s)->usedRowCount(); ++row)
            items << NormaliseItemName(organised.sheet(s)->text(0, row));
    }
    const Sheet &pairs = *synonyms.sheet(0);
    ASSERT_GT(pairs.usedRowCount(), 10);
    for (int row = 1; row < pairs.usedRowCount(); ++row) {
        EXPECT_TRUE(items.contains(NormaliseItemName(pairs.text(1, row)))) << pairs.text(1, row).toStdString();
        EXPECT_FALSE(items.contains(NormaliseItemName(pairs.text(0, row)))) << pairs.text(0, row).toStdString();
    }
}

// The figures measured on the corpus, per workbook and organised sheet: right, wrong, unmatched
// and absent items. A change of the matching that moves any of them fails here.
TEST(MatchCorpus, AccuracyHoldsItsMeasuredFigures)
{
    const QStringList lines = runTool("matchaccuracy", {S("--program"), kProgram, kCorpus});
    const std::map<std::string, std::string> expected = {
        {"c1_xlwt_2019_onesided 资产负债表", "right 72 wrong 0 unmatched 0 absent 0 held 72"},
        {"c1_xlwt_2019_onesided 利润表", "right 42 wrong 0 unmatched 0 absent 0 held 42"},
        {"c1_xlwt_2019_onesided 现金流量表", "right 36 wrong 0 unmatched 0 absent 18 held 36"},
        {"c2_xlwt_2019_twosided 资产负债表", "right 62 wrong 0 unmatched 0 absent 10 held 62"},
        {"c2_xlwt_2019_twosided 利润表", "right 28 wrong 0 unmatched 0 absent 14 held 28"},
        {"c3_xlwt_2006_onesided 资产负债表", "right 63 wrong 0 unmatched 0 absent 9 held 63"},
        {"c3_xlwt_2006_onesided 利润表", "right 27 wrong 0 unmatched 0 absent 15 held 27"},
        {"c4_libreoffice_2006_twosided 资产负债表", "right 53 wrong 0 unmatched 0 absent 19 held 53"},
        {"c4_libreoffice_2006_twosided 利润表", "right 20 wrong 0 unmatched 0 absent 22 held 20"},
        {"c5_libreoffice_2019_small 资产负债表", "right 32 wrong 0 unmatched 0 absent 40 held 32"},
        {"c5_libreoffice_2019_small 利润表", "right 13 wrong 0 unmatched 0 absent 29 held 13"},
        {"c6_libreoffice_2019_listed 资产负债表", "right 72 wrong 0 unmatched 0 absent 0 held 72"},
        {"c6_libreoffice_2019_listed 利润表", "right 30 wrong 0 unmatched 0 absent 12 held 30"},
        {"c6_libreoffice_2019_listed 现金流量表", "right 54 wrong 0 unmatched 0 absent 0 held 54"},
        {"c7_libreoffice_2018_onesided 资产负债表", "right 48 wrong 0 unmatched 0 absent 24 held 48"},
        {"c7_libreoffice_2018_onesided 利润表", "right 27 wrong 0 unmatched 0 absent 15 held 27"},
    };
    std::map<std::string, std::string> measured;
    QString total;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.first() == S("total"))
            total = line;
        else if (!line.startsWith(S("- ")))
            measured[(fields[0] + QLatin1Char(' ') + fields[1]).toStdString()] = fields.mid(2).join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(measured, expected) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(total, S("total	100.00%	right 679	wrong 0	unmatched 0	absent 227	held 679"));
}

// matchdump on the two-sided balance sheet: one line per standard item, the record as the match
// table shows it; the asset side (column A) only, so the liabilities stay unmatched.
TEST(MatchCorpus, MatchdumpPrintsEveryStandardItem)
{
    const QStringList lines = runTool("matchdump", {kCorpus + S("/c2_xlwt_2019_twosided.xls"), S("0"), S("0"), S("0"),
                                                    S("--program"), kProgram});
    Workbook organised;
    ASSERT_TRUE(organised.load(programFile("Formats/$Data")));
    ASSERT_EQ(lines.size(), organised.sheet(0)->usedRowCount() - 1);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 5) << lines[i].toStdString();
        EXPECT_EQ(fields[0], S("资产负债表"));
        EXPECT_EQ(fields[1], organised.sheet(0)->text(0, i + 1));
    }
    auto line = [&](const char *item) {
        for (const QString &l : lines) {
            if (l.section(QLatin1Char('\t'), 1, 1) == S(item))
                return l.section(QLatin1Char('\t'), 2);
        }
        return QString();
    };
    EXPECT_EQ(line("存货"), S("13\t  存　　货\t100.00%"));
    EXPECT_EQ(line("资产总计"), S("36\t资 产 总 计\t100.00%"));
    EXPECT_EQ(line("商誉"), S("31\t  商　　誉\t100.00%"));
    EXPECT_EQ(line("生产性生物资产").section(QLatin1Char('\t'), 0, 1), S("-1\t"));
    EXPECT_EQ(line("短期借款").section(QLatin1Char('\t'), 0, 1), S("-1\t"));
    // A source that cannot be read: the reason, exit status 1.
    QProcess process;
    process.start(S(CORVANTA_TOOLS_DIR "/matchdump"), {kCorpus + S("/none.xls"), S("0"), S("0"), S("0")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(S("非法的文件名")));
}
