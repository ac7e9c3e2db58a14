#pragma once
// The main window's progress panel PnlProg (300 × 25, hidden between fills, shown over the
// bottom of the report while a fill runs) with its progress bar, and the caption label
// LabCaption that names the module being filled. The bar moves at most every kStepMs and on
// reaching its end: a bar redrawn for every visited item would cost more than the items.

#include "engine/fillprogress.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace corvanta {

class FillProgressPanel : public QWidget, public FillProgress
{
    Q_OBJECT
public:
    // anchor: the widget the panel is shown over (a sibling of the panel).
    FillProgressPanel(QLabel *caption, QWidget *anchor, QWidget *parent);

    void begin(const QString &caption, int maximum) override;
    void advance(int position) override;
    void end() override;

    QProgressBar *ProgressBar = nullptr;
    static constexpr int kStepMs = 25;

private:
    QLabel *mCaption;
    QWidget *mAnchor;
    QElapsedTimer mSinceStep;
};

}  // namespace corvanta
