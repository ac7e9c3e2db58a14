// End to end: the overall-analysis button of the main window on the shipped demo module tree
// and modules against the sample company's workbook. Every module's report must stand under
// its own heading, in the visible report and in the export copy.
#include "doc/reportview.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "report/contentsjump.h"
#include "report/fulldiagnosis.h"
#include "shell/errorreport.h"
#include "shell/moduletreereader.h"
#include "shell/periodpanel.h"
#include "shell/tfrmmain.h"
#include "shell/tfrmreg.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../sheet/qstringprint.h"

using namespace corvanta;

namespace {

const QString kProgram = QStringLiteral(CORVANTA_PROGRAM_DIR "/");

void appendText(const ItemList &items, QString *out)
{
    for (const auto &item : items) {
        if (const TextItem *text = item->asText())
            *out += text->text();
        else if (const TableItem *table = item->asTable()) {
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (const TableCell *cell = table->cell(r, c))
                        appendText(cell->items(), out);
        }
    }
}

// The text of the items after the heading tagged id up to the next heading (a numeric tag).
QString section(const Document &doc, const QString &id)
{
    const int heading = FindItemByTag(doc, id);
    if (heading < 0)
        return QStringLiteral("<no heading %1>").arg(id);
    ItemList items;
    for (int i = heading + 1; i < doc.itemCount(); ++i) {
        bool numeric = false;
        doc.item(i)->tag().toInt(&numeric);
        if (numeric)
            break;
        items.push_back(doc.item(i)->clone());
    }
    QString text;
    appendText(items, &text);
    return text;
}

class FullDiagnosisDemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ErrorReport::setHandler([this](const QString &text) { errors << text; });
        ASSERT_TRUE(dir.isValid());
        // A program folder of our own: the run rewrites the working files below Formats/.
        QDir program(dir.path());
        ASSERT_TRUE(program.mkpath(QStringLiteral("Formats")) && program.mkpath(QStringLiteral("Modules")));
        for (const QString &name : QDir(kProgram + QStringLiteral("Modules")).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(kProgram + QStringLiteral("Modules/") + name,
                                    dir.path() + QStringLiteral("/Modules/") + name));
        ModuleTreeReader reader;
        ASSERT_TRUE(reader.readFile(kProgram + QStringLiteral("Tree/AllTree.Tv"), &startForm.fcTreeView1))
            << reader.errorString().toStdString();
    }
    void TearDown() override { ErrorReport::setHandler({}); }

    QTemporaryDir dir;
    TFrmReg startForm;
    QStringList errors;
};

}  // namespace

TEST_F(FullDiagnosisDemoTest, EveryModuleStandsUnderItsHeading)
{
    QStringList finished;
    ReportFinishing finishing;
    finishing.PrepareReportPreview = [&] { finished << QStringLiteral("preview"); };
    finishing.BuildContents = [&] { finished << QStringLiteral("contents"); };
    TFrmMain::Commands commands;
    commands.buildFullReport = [&](QString *error) {
        return BuildFullReport(*FrmMain, startForm.fcTreeView1, finishing, error);
    };
    TFrmMain w(startForm, commands);
    w.show();
    w.AppPath = dir.path() + QLatin1Char('/');
    w.Engine().AppPath = w.AppPath;
    QString error;
    ASSERT_TRUE(w.Data().ConnectFile(kProgram + QStringLiteral("华源机械股份有限公司.xls"), *w.PnlTime,
                                     startForm.CompanyName, &error))
        << error.toStdString();
    w.PnlTime->DefaultChoice();
    ASSERT_EQ(w.PnlTime->AnalysisPeriods(), QStringList{QStringLiteral("2009年")});
    ASSERT_EQ(w.PnlTime->ReferencePeriods().value(0), QStringLiteral("2008年"));

    // A module opened first leaves both views read-only; the diagnosis writes them all the same.
    ASSERT_TRUE(w.Modules().OpenModule(2111, QStringLiteral("流动性指标分析"), &error)) << error.toStdString();
    ASSERT_TRUE(w.RVView->isReadOnly());
    w.bsSkinSpeedButton3->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(w.JumpList, QStringList({"一、财务状况分析=1", "  1、资产负债结构=11", "    1）、资产结构分析=111",
                                       "    2）、负债与权益结构分析=112", "二、偿债能力分析=2", "  1、短期偿债能力=21",
                                       "    1）、流动性指标分析=211"}));
    EXPECT_EQ(w.PageOffset, 1);
    EXPECT_EQ(finished, QStringList({"preview", "contents"}));
    EXPECT_TRUE(w.RVView->isReadOnly());
    EXPECT_TRUE(w.RvOutView->isReadOnly());
    EXPECT_TRUE(w.RVView->isEnabled());
    EXPECT_TRUE(w.bsSkinSpeedButton3->isEnabled());

    for (ReportView *view : {w.RVView, w.RvOutView}) {
        const Document &doc = view->document();
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_EQ(doc.itemText(0), QStringLiteral("一、财务状况分析"));  // nothing of the module opened before
        EXPECT_EQ(doc.itemText(FindItemByTag(doc, QStringLiteral("112"))), QStringLiteral("    2）、负债与权益结构分析"));
        // Headings above their modules carry nothing of the modules' reports.
        for (const char *id : {"1", "11", "2", "21"})
            EXPECT_EQ(section(doc, QLatin1String(id)), QString()) << id;
        const QString assets = section(doc, QStringLiteral("111"));
        EXPECT_TRUE(assets.contains(QStringLiteral("华源机械股份有限公司"))) << assets.toStdString();
        EXPECT_TRUE(assets.contains(QStringLiteral("非流动资产占资产总计的56.39%"))) << assets.toStdString();
        EXPECT_TRUE(assets.contains(QStringLiteral("106,810,337.50")));
        const QString debt = section(doc, QStringLiteral("112"));
        EXPECT_TRUE(debt.contains(QStringLiteral("资产负债率为43.40%，处于40%至60%的适中区间"))) << debt.toStdString();
        EXPECT_FALSE(debt.contains(QStringLiteral("非流动资产占资产总计")));
        const QString liquidity = section(doc, QStringLiteral("211"));
        EXPECT_TRUE(liquidity.contains(QStringLiteral("流动比率为1.38，介于1倍与2倍之间"))) << liquidity.toStdString();
        EXPECT_FALSE(liquidity.contains(QStringLiteral("N/A")));
    }
}
