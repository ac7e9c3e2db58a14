/*
 * A modal picker that links one record of the match table to a cell picked in its own copy of the
 * source workbook. The right-click action on GridData reads the top-left selection of both grids,
 * hands them to MatchTable::SetManualMatch, refreshes the match table and closes the dialog. The
 * match table is MatchGrid when set, otherwise FrmPP's GridPP.
 */
#include "import/tfrmsdpp.h"

#include "import/matchtable.h"
#include "import/tfrmpp.h"
#include "sheet/gridwidget.h"
#include "shell/errorreport.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace corvanta {

// Points at the most recently constructed picker; null after that picker is destroyed.
Tfrmsdpp *frmsdpp = nullptr;

Tfrmsdpp::Tfrmsdpp(QWidget *parent)
    : QDialog(parent)
{
    frmsdpp = this;
    setObjectName(QStringLiteral("frmsdpp"));
    setWindowTitle(QStringLiteral("选择匹配项"));
    resize(720, 480);
    bsSkinPopupMenu1 = new QMenu(this);
    N1 = bsSkinPopupMenu1->addAction(QStringLiteral("匹配此项"), this, &Tfrmsdpp::N1Click);
    auto *group = new QGroupBox(QStringLiteral("原始数据"), this);
    GridData = new GridWidget(group);
    GridData->setObjectName(QStringLiteral("GridData"));
    GridData->setPopupMenu(bsSkinPopupMenu1);
    auto *inner = new QVBoxLayout(group);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->addWidget(GridData);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

Tfrmsdpp::~Tfrmsdpp()
{
    // A picker destroyed after a newer one was built leaves the pointer to the newer one in place.
    if (frmsdpp == this)
        frmsdpp = nullptr;
}

// Centred on the desktop at every show.
void Tfrmsdpp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows sent by the window system itself keep the window where it is; only shows the program
    // triggers move it to the centre of the screen's available area.
    if (event->spontaneous())
        return;
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

GridWidget *Tfrmsdpp::matchGrid() const
{
    // An explicitly set MatchGrid wins; null when neither it nor FrmPP exists.
    if (MatchGrid)
        return MatchGrid;
    return FrmPP ? FrmPP->GridPP : nullptr;
}

// A picker that holds no source workbook yet has nothing to match with and stays open.
void Tfrmsdpp::N1Click()
{
    GridWidget *table = matchGrid();
    const Workbook &source = GridData->workbook();
    const Sheet *sheet = source.sheet(GridData->activeSheet());
    if (!table || !sheet)
        return;
    const int row = table->selectionTopLeft().y();
    const QPoint picked = GridData->selectionTopLeft();
    try {
        // sheet->text takes column then row, while SetManualMatch takes row then column after the
        // sheet.
        MatchTable(table->workbook())
            .SetManualMatch(row, table->activeSheet(), sheet->text(picked.x(), picked.y()),
                            GridData->activeSheet(), picked.y(), picked.x());
    } catch (const WorkbookError &error) {
        // A failed match is reported, and the table is still refreshed and the picker still
        // closes.
        ErrorReport::show(error.message());
    }
    table->refresh();
    accept();
}

}  // namespace corvanta
