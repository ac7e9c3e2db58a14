#pragma once
// "自动匹配此列" of the data-setup window: takes the selected column of the source grid as the
// name column, matches the shown organised sheet against it into the match table with the
// window's progress bar, and then shows the match status. A second start while a run pumps
// events is ignored, and the window's tool buttons wait until the run ends.

#include <QObject>

#include <functional>
#include <memory>

namespace corvanta {

class GridWidget;
class MatchRunner;
class MatchTable;
class TFrmZl;

class MatchColumnCommand : public QObject
{
    Q_OBJECT

public:
    // A child of the window; matchGrid is the match table (FrmPP's GridPP), showStatus shows the
    // match-status window modally.
    MatchColumnCommand(TFrmZl &window, GridWidget &matchGrid, std::function<void()> showStatus);
    ~MatchColumnCommand() override;

    // TFrmZl.N1Click: the name column from the source grid's selection, then AutoMatchColumn.
    void N1Click();
    // Runs the matching on LabName.Tag with the synonym table "Formats/$Synonyms" of the
    // window's program folder (none when it is missing or unreadable); errors go to the default
    // error report.
    void AutoMatchColumn();

    bool isRunning() const;

private:
    void setButtonsEnabled(bool enabled);

    TFrmZl &mWindow;
    GridWidget &mMatchGrid;
    std::function<void()> mShowStatus;
    std::unique_ptr<MatchTable> mTable;
    std::unique_ptr<MatchRunner> mRunner;
};

}  // namespace corvanta
