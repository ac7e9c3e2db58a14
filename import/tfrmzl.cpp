/*
 * The data-setup window: a source workbook on the left, an organised workbook loaded from a
 * template on the right, and a combo box of four import targets taken from the organised sheet's
 * header row. Right-click commands import a source column into the selected target through
 * MatchTable and ColumnImport, keyed on the match table that hooks.GridPP supplies. The target
 * list, the cash-flow popup menu and GridPP's active sheet all follow GridTmp's active sheet and
 * cell, so these handlers must keep firing in that sequence. Saving writes the organised workbook
 * and then connects it through the ConnectData hook or FrmMain.
 */
#include "import/tfrmzl.h"

#include "import/columnimport.h"
#include "import/matchlabels.h"
#include "import/matchtable.h"
#include "common/apppath.h"
#include "sheet/gridwidget.h"
#include "shell/errorreport.h"
#include "shell/tfrmmain.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <exception>

namespace corvanta {

// Points at the most recently constructed window; cleared only by that window's destructor.
TFrmZl *FrmZl = nullptr;

namespace {

// Index of the organised sheet on which the cash-flow command is offered.
constexpr int kCashFlowSheet = 2;
constexpr int kTargetCount = 4;  // columns 1 to 4 of an organised sheet

const QString kSourceFilter = QStringLiteral("Excel文件 (*.xls)");

QString chooseSourceFile(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("打开文件"), QString(), kSourceFilter);
}

QString chooseSaveFile(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("保存文件"), QString(), kSourceFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix is given ".xls"; a cancelled dialog yields an empty string.
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}


}  // namespace

TFrmZl::TFrmZl(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , AppPath(GetAppPath())
{
    FrmZl = this;
    setObjectName(QStringLiteral("FrmZl"));
    setWindowTitle(QStringLiteral("数据设置"));
    resize(1200, 720);
    // Both dialogs are reached only through these members, so they can be swapped out.
    OpenDialog1 = [this] { return chooseSourceFile(this); };
    SaveDialog1 = [this] { return chooseSaveFile(this); };
    // Menus come first because buildGrids attaches bsSkinPopupMenu1 to GridData; built afterwards,
    // the grid would receive a null menu.
    buildMenus();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buildToolbar());
    layout->addWidget(buildGrids(), 1);
    // The progress bar stays outside the layout; resizeEvent places it over the grids.
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();
}

TFrmZl::~TFrmZl()
{
    if (FrmZl == this)
        FrmZl = nullptr;
}

QLayout *TFrmZl::buildToolbar()
{
    auto button = [this](const char *name, const QString &caption, void (TFrmZl::*handler)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    bsSkinSpeedButton2 = button("bsSkinSpeedButton2", QStringLiteral("打开数据表格"), &TFrmZl::bsSkinSpeedButton2Click);
    bsSkinSpeedButton4 = button("bsSkinSpeedButton4", QStringLiteral("重新整理"), &TFrmZl::bsSkinSpeedButton4Click);
    bsSkinSpeedButton3 = button("bsSkinSpeedButton3", QStringLiteral("查看匹配情况"), &TFrmZl::bsSkinSpeedButton3Click);
    bsSkinSpeedButton1 = button("bsSkinSpeedButton1", QStringLiteral(" 保存数据"), &TFrmZl::bsSkinSpeedButton1Click);
    // The two labels sit hidden in the bar and mainly carry their Tag columns for matching and
    // import.
    LabName = new TagLabel(QStringLiteral("当前导入名称列为："), this);
    LabDate = new TagLabel(QStringLiteral("当前导入数据列为："), this);
    LabName->hide();
    LabDate->hide();
    LabD = new QLabel(QStringLiteral("导入到:"), this);
    CombD = new QComboBox(this);
    CombD->setObjectName(QStringLiteral("CombD"));
    // Four visible items fit the kTargetCount targets without scrolling.
    CombD->setMaxVisibleItems(4);
    CombD->setMinimumContentsLength(24);
    // Connected before any fill, so FillTargetList's clear and reselect pass through CombDChange
    // and switch N2 and N3.
    connect(CombD, &QComboBox::currentIndexChanged, this, &TFrmZl::CombDChange);

    auto *bar = new QHBoxLayout;
    const QList<QWidget *> order{bsSkinSpeedButton2, bsSkinSpeedButton4, LabName, LabDate,
                                 LabD, CombD, bsSkinSpeedButton3, bsSkinSpeedButton1};
    for (QWidget *w : order)
        bar->addWidget(w);
    bar->addStretch(1);
    return bar;
}

QWidget *TFrmZl::buildGrids()
{
    auto box = [this](const QString &caption, GridWidget *&grid, const char *name) {
        auto *group = new QGroupBox(caption, this);
        grid = new GridWidget(group);
        grid->setObjectName(QLatin1String(name));
        auto *inner = new QVBoxLayout(group);
        inner->setContentsMargins(2, 2, 2, 2);
        inner->addWidget(grid);
        return group;
    };
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(box(QStringLiteral("原始数据"), GridData, "GridData"));
    splitter->addWidget(box(QStringLiteral("整理后数据"), GridTmp, "GridTmp"));
    GridData->setPopupMenu(bsSkinPopupMenu1);
    connect(GridTmp, &GridWidget::activeCellChanging, this, &TFrmZl::GridTmpActiveCellChanging);
    // GridTmp's sheet switch goes to f before the new sheet becomes active.
    connect(GridTmp, &GridWidget::activeSheetChanging, this, &TFrmZl::f);
    connect(GridTmp, &GridWidget::cellChanged, this, &TFrmZl::GridTmpCellChange);
    return splitter;
}

void TFrmZl::buildMenus()
{
    bsSkinPopupMenu1 = new QMenu(this);
    N1 = bsSkinPopupMenu1->addAction(QStringLiteral("自动匹配此列"), this, &TFrmZl::N1Click);
    N2 = bsSkinPopupMenu1->addAction(QStringLiteral("导入此列数据到："), this, &TFrmZl::N2Click);
    bsSkinPopupMenu2 = new QMenu(this);
    N3 = bsSkinPopupMenu2->addAction(QStringLiteral("自动生成现金流量表"), this, &TFrmZl::N3Click);
    // Without a target an import or a cash-flow fill would write over the item names.
    N2->setEnabled(false);
    N3->setEnabled(false);
}

QString TFrmZl::TemplatePath() const
{
    return AppPath + QStringLiteral("Formats/$Data");
}

QString TFrmZl::MatchTablePath() const
{
    return AppPath + QStringLiteral("Formats/$Data1");
}

void TFrmZl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmZl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centred at half the width and 24 px high; at 1200 by 720 it lies at x 300, y 348, 600 wide.
    // raise keeps it above the grids.
    ProgressBar->setGeometry(width() / 4, height() / 2 - 12, width() / 2, 24);
    ProgressBar->raise();
}

// Every show starts from the empty template and the last saved match table.
void TFrmZl::FormShow()
{
    // Without a template nothing more is loaded; a failed match-table load is reported, but GridPP
    // still follows GridTmp's sheet.
    if (!loadTemplate())
        return;
    if (hooks.GridPP) {
        if (!hooks.GridPP->load(MatchTablePath()))
            ErrorReport::show(hooks.GridPP->errorString());
        hooks.GridPP->setActiveSheet(GridTmp->activeSheet());
    }
}

bool TFrmZl::loadTemplate()
{
    if (!GridTmp->load(TemplatePath())) {
        ErrorReport::show(GridTmp->errorString());
        return false;
    }
    // A reload can change the active sheet or cell, so the cash-flow menu is decided again.
    updateCashFlowMenu(GridTmp->activeSheet(), GridTmp->activeCell().x());
    return true;
}

void TFrmZl::bsSkinSpeedButton2Click()
{
    const QString file = OpenDialog1 ? OpenDialog1() : QString();
    // An empty name means the dialog was cancelled or is unset.
    if (file.isEmpty())
        return;
    SourceFileName = file;
    if (!GridData->load(SourceFileName)) {
        ErrorReport::show(GridData->errorString());
        return;
    }
    try {
        if (hooks.GridPP) {
            // Hides columns on the match table's first three sheets; a WorkbookError here stops
            // before the target list and picker are filled.
            for (int sheet = 0; sheet < 3; ++sheet)
                hooks.GridPP->hideColumns(sheet, 3, 5);
        }
    } catch (const WorkbookError &e) {
        ErrorReport::show(e.message());
        return;
    }
    // The targets always start from organised sheet 0, whichever sheet GridTmp shows.
    FillTargetList(0);
    // The picker gets the same file, so its cells line up with GridData; a failure there is
    // reported without undoing the left grid.
    if (hooks.PickerGrid && !hooks.PickerGrid->load(SourceFileName))
        ErrorReport::show(hooks.PickerGrid->errorString());
}

void TFrmZl::bsSkinSpeedButton4Click()
{
    // Reloads only the template, discarding the organised data; unlike FormShow, the match table
    // is not reloaded.
    loadTemplate();
}

void TFrmZl::bsSkinSpeedButton1Click()
{
    const QString file = SaveDialog1 ? SaveDialog1() : QString();
    if (file.isEmpty())
        return;
    // A failed save shows the grid's error and skips connecting.
    if (!GridTmp->save(file)) {
        ErrorReport::show(GridTmp->errorString());
        return;
    }
    // A workbook that saves but does not connect is left as it is, without a message.
    QString ignored;
    connectSaved(file, &ignored);
}

bool TFrmZl::connectSaved(const QString &file, QString *error)
{
    // The hook takes precedence; without it, reconnecting needs both FrmMain and its PnlTime, and
    // false is returned when neither is available.
    if (hooks.ConnectData)
        return hooks.ConnectData(file, error);
    if (FrmMain && FrmMain->PnlTime)
        return FrmMain->Data().Reconnect(file, *FrmMain->PnlTime, error);
    return false;
}

void TFrmZl::bsSkinSpeedButton3Click()
{
    if (hooks.ShowMatchStatus)
        hooks.ShowMatchStatus();
}

void TFrmZl::FillTargetList(int sheet)
{
    // Clearing emits an index of -1, which disables N2 and N3 until setCurrentIndex(0) enables
    // them again; a missing sheet leaves them disabled.
    CombD->clear();
    const Sheet *organised = GridTmp->workbook().sheet(sheet);
    if (!organised)
        return;
    // Each item is "[sheet name]" followed by the header text at row 0 of columns 1 to 4; sheet
    // "A" with header "H" gives "[A]H".
    const QString caption = QLatin1Char('[') + organised->name() + QLatin1Char(']');
    for (int k = 1; k <= kTargetCount; ++k)
        CombD->addItem(caption + organised->text(k, 0));
    CombD->setCurrentIndex(0);
}

int TFrmZl::TargetColumn() const
{
    const int index = CombD->currentIndex();
    // Index 0 maps to organised column 1.
    return index >= 0 && index < CombD->count() ? index + 1 : -1;
}

void TFrmZl::CombDChange()
{
    const int index = CombD->currentIndex();
    const bool selected = index >= 0 && index < CombD->count();
    // With no selection the old caption stays, but the action is disabled.
    if (selected)
        N2->setText(QStringLiteral("导入此列数据到：") + CombD->itemText(index));
    N2->setEnabled(selected);
    N3->setEnabled(selected);
}

void TFrmZl::GridTmpActiveCellChanging(int col, int /*row*/)
{
    // Moving onto column 1 to 4 selects that column's target; the count check covers the empty
    // list of a missing sheet.
    if (col >= 1 && col <= kTargetCount && col - 1 < CombD->count())
        CombD->setCurrentIndex(col - 1);
    updateCashFlowMenu(GridTmp->activeSheet(), col);
}

// The cash-flow command is offered only on the period columns of the cash-flow sheet.
void TFrmZl::updateCashFlowMenu(int sheet, int col)
{
    const bool offered = sheet == kCashFlowSheet && col >= 1 && col <= 3;
    // A null menu removes the popup from GridTmp.
    GridTmp->setPopupMenu(offered ? bsSkinPopupMenu2 : nullptr);
}

// A period header (row 0, columns 1 to 3) written on one sheet is written on all the others.
// The copies run with the handler switched off, so each sheet is written once.
void TFrmZl::GridTmpCellChange(int sheet, int col, int row)
{
    if (mCopyingHeaders || row != 0 || col < 1 || col > 3)
        return;
    // The rollback clears the flag on every return, including the early one below.
    const QScopedValueRollback<bool> copying(mCopyingHeaders, true);
    // Header text feeds the target captions, so the list is rebuilt and the previous index
    // restored; -1 remains -1.
    const int selected = CombD->currentIndex();
    FillTargetList(GridTmp->activeSheet());
    CombD->setCurrentIndex(selected < CombD->count() ? selected : -1);
    Workbook &book = GridTmp->workbook();
    const Sheet *edited = book.sheet(sheet);
    if (!edited)
        return;
    const QString header = edited->text(col, 0);
    for (int i = 0; i < book.sheetCount(); ++i) {
        if (i != sheet)
            book.sheet(i)->setCellText(col, 0, header);
    }
}

// Runs before the switch, so the new sheet's column is read with activeCellOf rather than
// activeCell.
void TFrmZl::f(int sheet)
{
    FillTargetList(sheet);
    // The match table shows the sheet with the same index as the organised data.
    if (hooks.GridPP)
        hooks.GridPP->setActiveSheet(sheet);
    // The cash-flow menu follows the sheet too, so that it is never offered on another sheet.
    updateCashFlowMenu(sheet, GridTmp->activeCellOf(sheet).x());
}

void TFrmZl::N1Click()
{
    if (hooks.N1Click)
        hooks.N1Click();
}

void TFrmZl::N2Click()
{
    if (TargetColumn() < 1)
        return;
    // The left column of GridData's selection is the data column; it is stored in LabDate's Tag
    // first because ImportDataColumn reads it from there.
    const int col = GridData->selectionTopLeft().x();
    LabDate->setText(DataColumnCaption(col));
    LabDate->Tag = col;
    try {
        ImportDataColumn();
    } catch (const WorkbookError &e) {
        ErrorReport::show(e.message());
    } catch (const std::exception &e) {
        ErrorReport::show(QString::fromUtf8(e.what()));
    }
    // Refreshed whether or not the import threw.
    GridTmp->refresh();
}

void TFrmZl::N3Click()
{
    if (hooks.N3Click)
        hooks.N3Click();
}

void TFrmZl::ImportDataColumn()
{
    // Returns silently without a match table, a source sheet or a target.
    if (!hooks.GridPP || GridData->workbook().sheetCount() == 0 || TargetColumn() < 1)
        return;
    // The match table is wrapped anew on each call, so it reflects the current contents of GridPP.
    const MatchTable table(hooks.GridPP->workbook());
    ColumnImport import(GridData->workbook(), GridTmp->workbook(), table);
    import.ImportDataColumn(GridData->activeSheet(), LabDate->Tag, GridTmp->activeSheet(), TargetColumn());
    const MatchRecord last = import.lastRecord();
    // The fields keep the last record the import handled.
    MatchSheet = last.MatchSheet;
    MatchRow = last.MatchRow;
    MatchCol = last.MatchCol;
}

int TFrmZl::PairedNameColumn(int sourceSheet, int dataColumn)
{
    // 0 is returned when no match table is plugged in.
    if (!hooks.GridPP)
        return 0;
    const MatchTable table(hooks.GridPP->workbook());
    return table.PairedNameColumn(GridTmp->activeSheet(), sourceSheet, dataColumn);
}

void TFrmZl::ImportCell(int sourceSheet, int sourceRow, int organisedRow)
{
    if (!hooks.GridPP || TargetColumn() < 1)
        return;
    const MatchTable table(hooks.GridPP->workbook());
    ColumnImport import(GridData->workbook(), GridTmp->workbook(), table);
    import.ImportCell(sourceSheet, LabDate->Tag, sourceRow, GridTmp->activeSheet(), TargetColumn(), organisedRow);
    GridTmp->refresh();
}

}  // namespace corvanta
