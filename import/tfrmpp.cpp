#include "import/tfrmpp.h"

#include "common/apppath.h"
#include "import/matchtable.h"
#include "import/tfrmsdpp.h"
#include "sheet/gridwidget.h"
#include "shell/errorreport.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace corvanta {

TFrmPP *FrmPP = nullptr;

namespace {

constexpr int kRecordSheets = 3;
constexpr int kFirstHidden = 3;  // columns D to F: source sheet, row and name column
constexpr int kLastHidden = 5;

QString chooseFile(QWidget *parent, const QString &title, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, title, QString(), TFrmPP::MatchFileFilter());
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(TFrmPP::MatchFileSuffix());
    else
        dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace

TFrmPP::TFrmPP(QWidget *parent)
    : QDialog(parent)
    , AppPath(GetAppPath())
{
    FrmPP = this;
    setObjectName(QStringLiteral("FrmPP"));
    setWindowTitle(QStringLiteral("匹配情况"));
    resize(760, 520);
    SaveDialog1 = [this] { return chooseFile(this, QStringLiteral("保存文件"), QFileDialog::AcceptSave); };
    OpenDialog1 = [this] { return chooseFile(this, QStringLiteral("打开文件"), QFileDialog::AcceptOpen); };
    buildToolbar();
}

TFrmPP::~TFrmPP()
{
    if (FrmPP == this)
        FrmPP = nullptr;
}

void TFrmPP::buildToolbar()
{
    auto button = [this](const char *name, const QString &caption, void (TFrmPP::*handler)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    bsSkinSpeedButton2 = button("bsSkinSpeedButton2", QStringLiteral("打开匹配文件"), &TFrmPP::bsSkinSpeedButton2Click);
    bsSkinSpeedButton3 = button("bsSkinSpeedButton3", QStringLiteral("清除匹配"), &TFrmPP::bsSkinSpeedButton3Click);
    bsSkinSpeedButton1 = button("bsSkinSpeedButton1", QStringLiteral(" 保存匹配文件"), &TFrmPP::bsSkinSpeedButton1Click);
    bsSkinPopupMenu1 = new QMenu(this);
    N1 = bsSkinPopupMenu1->addAction(QStringLiteral("手动匹配此项"), this, &TFrmPP::N1Click);
    N2 = bsSkinPopupMenu1->addAction(QStringLiteral("清除此项匹配"), this, &TFrmPP::N2Click);
    GridPP = new GridWidget(this);
    GridPP->setObjectName(QStringLiteral("GridPP"));
    GridPP->setPopupMenu(bsSkinPopupMenu1);

    auto *bar = new QHBoxLayout;
    bar->addWidget(bsSkinSpeedButton2);
    bar->addWidget(bsSkinSpeedButton3);
    bar->addWidget(bsSkinSpeedButton1);
    bar->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(GridPP, 1);
}

// The table takes the keyboard, so that no key press reaches "清除匹配", which asks nothing.
void TFrmPP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        GridPP->setFocus();
}

QString TFrmPP::MatchFileFilter()
{
    return QStringLiteral("Orvane匹配文件 (*.TQVX)");
}

QString TFrmPP::MatchFileSuffix()
{
    return QStringLiteral("TQVX");
}

QString TFrmPP::MatchTablePath() const
{
    return AppPath + QStringLiteral("Formats/$Data1");
}

QString TFrmPP::BlankTablePath() const
{
    return AppPath + QStringLiteral("Formats/$Data2");
}

// The chosen file first: when it cannot be written, "Formats/$Data1" is left as it was.
void TFrmPP::bsSkinSpeedButton1Click()
{
    const QString file = SaveDialog1 ? SaveDialog1() : QString();
    if (file.isEmpty())
        return;
    if (!GridPP->save(file)) {
        ErrorReport::show(GridPP->errorString());
        return;
    }
    if (!GridPP->save(MatchTablePath()))
        ErrorReport::show(GridPP->errorString());
}

void TFrmPP::bsSkinSpeedButton2Click()
{
    const QString file = OpenDialog1 ? OpenDialog1() : QString();
    if (!file.isEmpty())
        loadTable(file);
}

void TFrmPP::bsSkinSpeedButton3Click()
{
    loadTable(BlankTablePath());
}

// A table that cannot be read leaves the shown one as it was. The sheet shown before stays
// shown, so that the window keeps following the organised sheet of the data-setup window.
void TFrmPP::loadTable(const QString &path)
{
    const int shown = GridPP->activeSheet();
    if (!GridPP->load(path)) {
        ErrorReport::show(GridPP->errorString());
        return;
    }
    GridPP->setActiveSheet(shown);
    try {
        for (int sheet = 0; sheet < kRecordSheets; ++sheet)
            GridPP->hideColumns(sheet, kFirstHidden, kLastHidden);
    } catch (const WorkbookError &error) {
        ErrorReport::show(error.message());
    }
}

void TFrmPP::N1Click()
{
    if (ShowPicker)
        ShowPicker();
    else if (frmsdpp)
        frmsdpp->exec();
}

void TFrmPP::N2Click()
{
    const int row = GridPP->selectionTopLeft().y();
    try {
        MatchTable(GridPP->workbook()).ClearMatch(row, GridPP->activeSheet());
    } catch (const WorkbookError &error) {
        ErrorReport::show(error.message());
    }
    GridPP->refresh();
}

}  // namespace corvanta
