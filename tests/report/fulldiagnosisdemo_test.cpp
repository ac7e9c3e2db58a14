// End to end: the overall-analysis button of the main window on the shipped demo module tree
// and modules against the sample company's workbook. Every module's report must stand under
// its own heading, in the visible report and in the export copy, and the contents that the
// print-preview window puts on top must lead to the headings; the printed PDF reads as the report.
#include "doc/reportview.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "report/contentsjump.h"
#include "report/fulldiagnosis.h"
#include "report/headerfiles.h"
#include "report/reportprinter.h"
#include "report/tfrmprintview.h"
#include "shell/errorreport.h"
#include "shell/fillprogresspanel.h"
#include "shell/moduletreereader.h"
#include "shell/periodpanel.h"
#include "shell/tfrmmain.h"
#include "shell/tfrmreg.h"
#include "tests/support/pdftext.h"
#include "tests/support/reportsection.h"
#include "tests/support/samplecompany.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>

#include "../sheet/qstringprint.h"

using namespace corvanta;

namespace {

const QString kProgram = QStringLiteral(CORVANTA_PROGRAM_DIR "/");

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

    // The main window with the program's commands for the overall analysis and the contents
    // jumps, working on our program folder, the sample workbook connected and the default
    // periods chosen (the latest year against the two before it).
    TFrmMain &connectedWindow()
    {
        TFrmMain::Commands commands;
        commands.buildFullReport = [this](QString *error) {
            return BuildFullReport(*FrmMain, startForm.fcTreeView1, ReportFinishing::of(&printView), error);
        };
        commands.jump = [](int item) { RVViewJump(*FrmMain->RVView, FrmMain->JumpList, item); };
        window = std::make_unique<TFrmMain>(startForm, commands);
        TFrmMain &w = *window;
        printView.setSources([&w] {
            return TFrmPrintView::Sources{&w.RVView->editor(), &w.RvAnlalyse->editor(), w.PageOffset};
        });
        w.show();
        w.AppPath = dir.path() + QLatin1Char('/');
        w.Engine().AppPath = w.AppPath;
        QString error;
        EXPECT_TRUE(w.Data().ConnectFile(testsupport::SampleWorkbook(), *w.PnlTime, startForm.CompanyName, &error))
            << error.toStdString();
        w.PnlTime->DefaultChoice();
        return w;
    }

    QTemporaryDir dir;
    TFrmReg startForm;
    TFrmPrintView printView;
    std::unique_ptr<TFrmMain> window;
    QStringList errors;
};

}  // namespace

TEST_F(FullDiagnosisDemoTest, EveryModuleStandsUnderItsHeading)
{
    TFrmMain &w = connectedWindow();
    ASSERT_EQ(w.PnlTime->AnalysisPeriods().size(), 1);
    ASSERT_EQ(w.PnlTime->ReferencePeriods().size(), 2);

    // A module opened first leaves both views read-only; the diagnosis writes them all the same.
    QString error;
    ASSERT_TRUE(w.Modules().OpenModule(211, QStringLiteral("流动性指标分析"), &error)) << error.toStdString();
    ASSERT_TRUE(w.RVView->isReadOnly());
    w.bsSkinSpeedButton3->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // One contents line per heading of the tree: the seven chapters and a section per module.
    int headings = 0;
    for (int i = 0; i < startForm.fcTreeView1.count(); ++i)
        headings += startForm.fcTreeView1.node(i).kindCode != QLatin1String("4");
    EXPECT_EQ(w.JumpList.size(), headings);
    EXPECT_EQ(w.JumpList.mid(0, 3), QStringList({"一、财务状况分析=1", "  1、资产结构分析=11", "  2、负债与权益结构分析=12"}));
    for (const char *line : {"二、偿债能力分析=2", "  1、流动性指标分析=21", "七、综合分析=7"})
        EXPECT_TRUE(w.JumpList.contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(w.PageOffset, 1);
    EXPECT_TRUE(w.RVView->isReadOnly());
    EXPECT_TRUE(w.RvOutView->isReadOnly());
    EXPECT_TRUE(w.RVView->isEnabled());
    EXPECT_TRUE(w.bsSkinSpeedButton3->isEnabled());

    for (ReportView *view : {w.RVView, w.RvOutView}) {
        const Document &doc = view->document();
        SCOPED_TRACE(view->objectName().toStdString());
        // Nothing of the module opened before; the contents stand above the body of the report.
        EXPECT_EQ(doc.itemText(0), view == w.RVView ? QStringLiteral("目录") : QStringLiteral("一、财务状况分析"));
        EXPECT_EQ(doc.itemText(FindItemByTag(doc, QStringLiteral("12"))), QStringLiteral("  2、负债与权益结构分析"));
        // A chapter heading carries nothing of the modules; each module stands under its section.
        for (const char *id : {"1", "2"})
            EXPECT_EQ(testsupport::ReportSection(doc, QLatin1String(id)), QString()) << id;
        const struct {
            const char *section;
            const char *says;
        } modules[] = {{"11", "比重最大的三项"}, {"12", "有息负债"},       {"13", "营运资本配置比率"}, {"14", "应收款项"},
                       {"21", "流动比率为"},     {"22", "现金流量比率"}, {"23", "资产负债率为"},     {"24", "利息保障倍数"}};
        for (const auto &m : modules) {
            const QString text = testsupport::ReportSection(doc, QLatin1String(m.section));
            EXPECT_TRUE(text.contains(startForm.CompanyName)) << m.section << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(m.says))) << m.section << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1String("N/A"))) << m.section << text.toStdString();
        }
        EXPECT_FALSE(testsupport::ReportSection(doc, QStringLiteral("12")).contains(QStringLiteral("比重最大的三项")));
    }
}

// The contents that the print-preview window puts on top of the report lead to the headings.
TEST_F(FullDiagnosisDemoTest, ContentsLinesJumpToTheirHeadings)
{
    TFrmMain &w = connectedWindow();
    w.bsSkinSpeedButton3->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    ReportView &view = *w.RVView;
    const Document &doc = view.document();
    ASSERT_EQ(doc.itemText(0), QStringLiteral("目录"));
    int lines = 0;
    for (int i = 1; i < doc.itemCount() && lines < w.JumpList.size(); ++i) {
        if (doc.item(i)->textStyleNo() != StandardStyles::Jump1)
            continue;
        const QString line = w.JumpList.at(lines++);
        const QString id = line.mid(line.indexOf(QLatin1Char('=')) + 1);
        EXPECT_TRUE(doc.itemText(i).contains(line.left(line.indexOf(QLatin1Char('=')))))
            << doc.itemText(i).toStdString();
        emit view.jump(i);
        // A heading low on the last page cannot reach the top: the view then scrolls to its end.
        if (view.verticalScrollBar()->value() < view.verticalScrollBar()->maximum())
            EXPECT_EQ(view.topItem(), FindItemByTag(doc, id)) << doc.itemText(i).toStdString();
        else
            EXPECT_LE(view.topItem(), FindItemByTag(doc, id)) << doc.itemText(i).toStdString();
        EXPECT_GT(view.verticalScrollBar()->value(), 0);
    }
    EXPECT_EQ(lines, w.JumpList.size());
    EXPECT_GE(lines, 11);
}

// The window stays responsive while the diagnosis runs: the progress panel over the report
// names the module being filled and counts its items, the overall-analysis button and the
// report are disabled. Closing the main window in the middle of the first module stops the run
// there: no later module is written, and what was written still gets its contents.
TEST_F(FullDiagnosisDemoTest, ShowsProgressWhileRunningAndClosingTheWindowStopsIt)
{
    TFrmMain &w = connectedWindow();
    struct Seen {
        bool panelShown = false;
        QString caption;
        int maximum = -1;
        bool buttonEnabled = true;
        bool reportEnabled = true;
    } seen;
    QTimer user;  // what the user sees and does while the events are pumped
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!w.PnlProg->isVisible())
            return;
        seen = {true, w.LabCaption->text(), w.PnlProg->ProgressBar->maximum(), w.bsSkinSpeedButton3->isEnabled(),
                w.RVView->isEnabled()};
        user.stop();
        w.close();
    });
    user.start();
    w.bsSkinSpeedButton3->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    EXPECT_TRUE(seen.panelShown);
    EXPECT_EQ(seen.caption, QStringLiteral("ZCJG.tqm"));
    EXPECT_GT(seen.maximum, 0);
    EXPECT_FALSE(seen.buttonEnabled);
    EXPECT_FALSE(seen.reportEnabled);

    EXPECT_TRUE(w.Engine().StopRequested);
    EXPECT_FALSE(w.PnlProg->isVisible());
    EXPECT_EQ(w.JumpList, QStringList({"一、财务状况分析=1", "  1、资产结构分析=11"}));
    const Document &doc = w.RVView->document();
    EXPECT_EQ(doc.itemText(0), QStringLiteral("目录"));
    EXPECT_EQ(FindItemByTag(doc, QStringLiteral("12")), -1);
    EXPECT_FALSE(testsupport::ReportSection(doc, QStringLiteral("11")).contains(QStringLiteral("资产负债率为")));
    EXPECT_TRUE(w.RVView->isEnabled());
    EXPECT_TRUE(w.bsSkinSpeedButton3->isEnabled());
}

// A module opened after another report was scrolled, and a full diagnosis, show from the top.
TEST_F(FullDiagnosisDemoTest, NewReportsShowFromTheirTop)
{
    TFrmMain &w = connectedWindow();
    QScrollBar &scroll = *w.RVView->verticalScrollBar();
    QString error;
    ASSERT_TRUE(w.Modules().OpenModule(111, QStringLiteral("资产结构分析"), &error)) << error.toStdString();
    for (const auto &[id, caption] : {std::pair{211, "流动性指标分析"}, std::pair{121, "负债与权益结构分析"}}) {
        w.RVView->refresh();
        scroll.setValue(scroll.maximum());
        ASSERT_GT(scroll.value(), 0);
        ASSERT_TRUE(w.Modules().OpenModule(id, QString::fromUtf8(caption), &error)) << error.toStdString();
        w.RVView->refresh();
        EXPECT_EQ(scroll.value(), 0) << id;
    }
    scroll.setValue(scroll.maximum());
    ASSERT_GT(scroll.value(), 0);
    w.bsSkinSpeedButton3->click();
    w.RVView->refresh();
    EXPECT_EQ(scroll.value(), 0);
}

// The full diagnosis printed through the print command with the shipped header, footer and
// cover: the PDF's text holds every heading, contents line and sentence of the report exactly.
TEST_F(FullDiagnosisDemoTest, PrintedReportReadsAsTheReport)
{
    if (!testsupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    std::array<Document, HeaderFiles::KindCount> margins;
    for (int i = 0; i < HeaderFiles::KindCount; ++i) {
        const auto kind = HeaderFiles::Kind(i);
        margins[i] = HeaderFiles::emptyDocument(kind);
        QString error;
        ASSERT_TRUE(HeaderFiles::load(HeaderFiles::path(kProgram, kind), margins[i], &error)) << error.toStdString();
    }
    TFrmPrintView::HeaderDocuments documents;
    documents.RichViewEdit2 = [&] { return margins[HeaderFiles::Header]; };
    documents.RichViewEdit3 = [&] { return margins[HeaderFiles::Footer]; };
    documents.SRichViewEdit1 = [&] { return margins[HeaderFiles::Cover]; };
    printView.setHeaderDocuments(documents);
    TFrmMain &w = connectedWindow();
    w.bsSkinSpeedButton3->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    const QString dirPath = QStringLiteral(CORVANTA_PROGRAM_DIR "/../test-output/report");
    ASSERT_TRUE(QDir().mkpath(dirPath));
    const QString pdf = dirPath + QStringLiteral("/fulldiagnosis.pdf");
    QFile::remove(pdf);
    ReportPrinter::N10Click(printView, nullptr, [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const Document &report = w.RVView->document();
    EXPECT_TRUE(testsupport::PdfShowsDocuments(pdf, {&report, &margins[HeaderFiles::Cover]},
                                               {&margins[HeaderFiles::Header], &margins[HeaderFiles::Footer]}));
    // The words the look-alike radicals used to replace, searched for as a reader would.
    const QString text = testsupport::PdfText(pdf);
    for (const char *word : {"流动比率", "一、财务状况分析", "非流动资产", "目录"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
}
