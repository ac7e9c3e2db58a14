#include "benchrun.h"

#include "app/programwiring.h"
#include "diagnosisprobe.h"
#include "doc/fontsubstitutes.h"
#include "report/printpreview.h"
#include "report/reportprinter.h"
#include "report/tfrmprintview.h"
#include "report/tfrmym.h"
#include "shell/errorreport.h"
#include "shell/periodpanel.h"
#include "shell/startup.h"
#include "shell/tfrmlogn.h"
#include "shell/tfrmmain.h"
#include "shell/tfrmreg.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTimer>

namespace corvanta::bench {

BenchProgram::BenchProgram() = default;

BenchProgram::~BenchProgram()
{
    if (FrmPrintView)
        FrmPrintView->hide();
    mStartup.reset();
}

bool BenchProgram::start(const QString &programFolder, DiagnosisProbe &probe, QString *error)
{
    if (!QFileInfo::exists(programFolder + QStringLiteral("Tree/AllTree.Tv"))) {
        *error = QStringLiteral("%1 holds no Tree/AllTree.Tv: start diagbench in a program folder").arg(programFolder);
        return false;
    }
    QDir::setCurrent(programFolder);
    // The program takes its fonts from beside its executable; diagbench's stand elsewhere.
    InstallFontSubstitutes(programFolder + QStringLiteral("Fonts"));
    mStartup = std::make_unique<Startup>();
    WireProgram(*mStartup);
    mStartup->setMainWindowFactory([&probe] {
        TFrmMain::Commands commands = MainWindowCommands();
        commands.buildFullReport = probe.buildFullReport();
        commands.fillTemplate = probe.fill();
        return new TFrmMain(*FrmReg, commands);
    });
    QString reported;
    ErrorReport::setHandler([&reported](const QString &text) { reported += text; });
    const bool made = mStartup->CreateWindows();
    if (made) {
        FrmYm->setAppPath(programFolder);
        FrmLogn->Timer1->setInterval(0);  // the splash cut short
        QElapsedTimer clock;
        clock.start();
        while (!FrmMain && clock.elapsed() < 10000)
            DrainEvents();
        DrainEvents();
    }
    ErrorReport::setHandler({});
    if (!made || !FrmMain) {
        *error = QStringLiteral("the main window did not open: %1").arg(reported);
        return false;
    }
    FrmMain->AppPath = programFolder;
    FrmMain->Engine().AppPath = programFolder;
    probe.attach(*FrmMain);
    probe.setTree(&FrmReg->fcTreeView1);
    return true;
}

bool BenchProgram::connect(const QString &workbook, QString *error)
{
    if (!FrmMain->Data().ConnectFile(workbook, *FrmMain->PnlTime, FrmReg->CompanyName, error))
        return false;
    FrmMain->PnlTime->DefaultChoice();
    return true;
}

const ModuleTree &BenchProgram::tree() const { return FrmReg->fcTreeView1; }

void BenchProgram::setTree(const ModuleTree &tree) { FrmReg->fcTreeView1 = tree; }

QString BenchProgram::companyName() const { return FrmReg->CompanyName; }

Cost BenchProgram::previewFirstPage(int *pages)
{
    FrmPrintView->hide();
    DrainEvents();
    const Stamp start = Stamp::now();
    FrmMain->findChild<QAction *>(QStringLiteral("N9"))->trigger();
    FrmPrintView->RVPrintPreview1->viewport()->repaint();
    DrainEvents();
    const Cost cost = Stamp::now() - start;
    *pages = FrmPrintView->RVPrint1.pageCount();
    return cost;
}

bool BenchProgram::printPdf(const QString &file, Cost *cost, int *sheets, QString *error)
{
    QString reported;
    ErrorReport::setHandler([&reported](const QString &text) { reported += text; });
    int printed = 0;
    const Stamp start = Stamp::now();
    ReportPrinter::N10Click(*FrmPrintView, FrmMain, [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printed = FrmPrintView->RVPrint1.pageCount() + std::min(2, FrmPrintView->RVPrint2.pageCount());
        return true;
    });
    *cost = Stamp::now() - start;
    ErrorReport::setHandler({});
    *sheets = printed;
    if (!reported.isEmpty()) {
        *error = reported;
        return false;
    }
    if (!QFileInfo(file).size()) {
        *error = QStringLiteral("%1 was not written").arg(file);
        return false;
    }
    return true;
}

QString FindWorkbook(const QString &folder)
{
    const QStringList found = QDir(folder).entryList({QStringLiteral("*.xls")}, QDir::Files);
    return found.size() == 1 ? QDir(folder).filePath(found.first()) : QString();
}

}  // namespace corvanta::bench
