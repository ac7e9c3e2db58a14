#include "import/matchcolumncommand.h"

#include "import/itemsynonyms.h"
#include "import/matchlabels.h"
#include "import/matchrunner.h"
#include "import/matchtable.h"
#include "import/tfrmzl.h"
#include "sheet/gridwidget.h"
#include "shell/errorreport.h"

#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <climits>

namespace corvanta {

namespace {

// A progress bar counts in int; a larger run is shown in coarser steps.
struct ScaledProgress {
    QProgressBar *bar = nullptr;
    qint64 divisor = 1;
    qint64 position = 0;

    void start(qint64 maximum)
    {
        divisor = maximum / INT_MAX + 1;
        position = 0;
        bar->setRange(0, int(maximum / divisor));
        bar->setValue(0);
        bar->show();
        bar->raise();
    }
    void advance(qint64 steps)
    {
        position += steps;
        bar->setValue(int(std::min<qint64>(position / divisor, bar->maximum())));
    }
};

}  // namespace

MatchColumnCommand::MatchColumnCommand(TFrmZl &window, GridWidget &matchGrid,
                                       std::function<void()> showStatus)
    : QObject(&window)
    , mWindow(window)
    , mMatchGrid(matchGrid)
    , mShowStatus(std::move(showStatus))
    , mTable(std::make_unique<MatchTable>(matchGrid.workbook()))
    , mRunner(std::make_unique<MatchRunner>(window.GridData->workbook(), window.GridTmp->workbook(), *mTable))
{
}

MatchColumnCommand::~MatchColumnCommand() = default;

bool MatchColumnCommand::isRunning() const
{
    return mRunner->isRunning();
}

void MatchColumnCommand::N1Click()
{
    if (isRunning())
        return;
    const int col = mWindow.GridData->selectionTopLeft().x();
    mWindow.LabName->setText(NameColumnCaption(col));
    mWindow.LabName->Tag = col;
    AutoMatchColumn();
}

void MatchColumnCommand::AutoMatchColumn()
{
    if (isRunning())
        return;
    ScaledProgress scaled{mWindow.ProgressBar};
    MatchRunner::Progress progress;
    progress.start = [&scaled](qint64 maximum) { scaled.start(maximum); };
    progress.advance = [&scaled](qint64 steps) { scaled.advance(steps); };
    progress.finish = [this] { mWindow.ProgressBar->hide(); };
    // Read at every run, so that an edited table counts; without it the names match as they stand.
    ItemSynonyms synonyms;
    synonyms.load(ItemSynonyms::FilePath(mWindow.AppPath));
    mRunner->setSynonyms(&synonyms);
    setButtonsEnabled(false);
    const bool done = mRunner->AutoMatchColumn(mWindow.LabName->Tag, progress);
    mRunner->setSynonyms(nullptr);
    setButtonsEnabled(true);
    mMatchGrid.refresh();
    if (!done) {
        ErrorReport::show(mRunner->errorString());
        return;
    }
    if (mShowStatus)
        mShowStatus();
}

void MatchColumnCommand::setButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {mWindow.bsSkinSpeedButton1, mWindow.bsSkinSpeedButton2,
                                mWindow.bsSkinSpeedButton3, mWindow.bsSkinSpeedButton4}) {
        if (button)
            button->setEnabled(enabled);
    }
}

}  // namespace corvanta
