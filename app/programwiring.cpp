#include "app/programwiring.h"

#include "doc/reportview.h"
#include "import/cashflowcommand.h"
#include "import/matchwindows.h"
#include "import/tfrmbt.h"
#include "import/tfrmdateview.h"
#include "import/tfrmscxj.h"
#include "import/tfrmzl.h"
#include "report/contentsjump.h"
#include "report/fulldiagnosis.h"
#include "report/reportprinter.h"
#include "report/tfrmprintview.h"
#include "report/tfrmym.h"
#include "report/wordexport.h"
#include "shell/startup.h"
#include "shell/tfrmmain.h"
#include "shell/tfrmreg.h"
#include "shell/windowfront.h"

namespace corvanta {

namespace {

// "数据整理": the data-setup window (the match-status window links itself to it when made).
void ShowDataSetup()
{
    if (FrmZl)
        ShowInFront(*FrmZl);
}

// The required-items dialog, offered by the data-setup window's cash-flow command.
QObject *CreateRequiredItemsDialog()
{
    auto *bt = new TFrmBt;
    if (FrmZl)
        WireCashFlowCommand(*FrmZl, *bt);
    return bt;
}

// The print-preview window: it paginates the main window's report and the header editor's
// header, footer and cover as they stand.
QObject *CreatePrintView()
{
    auto *view = new TFrmPrintView;
    view->setSources([] {
        if (!FrmMain)
            return TFrmPrintView::Sources{};
        return TFrmPrintView::Sources{&FrmMain->RVView->editor(), &FrmMain->RvAnlalyse->editor(), FrmMain->PageOffset};
    });
    TFrmPrintView::HeaderDocuments documents;
    documents.RichViewEdit2 = [] { return FrmYm ? FrmYm->HeaderDocument() : Document(); };
    documents.RichViewEdit3 = [] { return FrmYm ? FrmYm->FooterDocument() : Document(); };
    documents.SRichViewEdit1 = [] { return FrmYm ? FrmYm->CoverDocument() : Document(); };
    view->setHeaderDocuments(documents);
    return view;
}

}  // namespace

// The main window's commands. Those of the report and data-import windows join here as
// their windows come; until then the commands do nothing.
TFrmMain::Commands MainWindowCommands()
{
    TFrmMain::Commands commands;
    commands.dataSetup = ShowDataSetup;
    commands.dataView = [] { if (FrmDateView) FrmDateView->Open(); };
    commands.buildFullReport = [](QString *error) {
        return BuildFullReport(*FrmMain, FrmReg->fcTreeView1, ReportFinishing::of(FrmPrintView), error);
    };
    commands.jump = [](int item) { RVViewJump(*FrmMain->RVView, FrmMain->JumpList, item); };
    commands.returnToContents = [] { ReturnToContents(*FrmMain->RVView); };
    commands.pageSetup = [] { if (FrmYm) FrmYm->exec(); };
    commands.loadHeaderFiles = [] { if (FrmYm) FrmYm->LoadHeaderFiles(); };
    commands.printPreview = [] { if (FrmPrintView) FrmPrintView->ShowReportPreview(); };
    commands.print = [] { if (FrmPrintView) ReportPrinter::N10Click(*FrmPrintView, FrmMain); };
    commands.exportWord = [] { WordExport::Word2Click(FrmMain->RvOutView->document(), FrmMain); };
    return commands;
}

void WireProgram(Startup &startup)
{
    startup.setFactory(QStringLiteral("FrmPrintView"), CreatePrintView);
    startup.setFactory(QStringLiteral("FrmYm"), [] { return new TFrmYm; });
    startup.setFactory(QStringLiteral("FrmZl"), [] { return new TFrmZl; });
    startup.setFactory(QStringLiteral("FrmPP"), CreateMatchStatusWindow);
    startup.setFactory(QStringLiteral("frmsdpp"), CreateMatchPicker);
    startup.setFactory(QStringLiteral("FrmDateView"), [] { return new TFrmDateView; });
    startup.setFactory(QStringLiteral("FrmBt"), CreateRequiredItemsDialog);
    startup.setFactory(QStringLiteral("FrmScXj"), [] { return new TFrmScXj; });
    // Windows of later parts are registered here with startup.setFactory(name, factory); the
    // ones without a factory are empty placeholders.
    startup.setMainWindowFactory([] { return new TFrmMain(*FrmReg, MainWindowCommands()); });
}

}  // namespace corvanta
