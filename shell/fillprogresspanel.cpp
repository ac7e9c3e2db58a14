#include "shell/fillprogresspanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace corvanta {

FillProgressPanel::FillProgressPanel(QLabel *caption, QWidget *anchor, QWidget *parent)
    : QWidget(parent), mCaption(caption), mAnchor(anchor)
{
    setObjectName(QStringLiteral("PnlProg"));
    setFixedSize(300, 25);
    // Opaque, so that the bar's repaint after every visited item does not draw the report
    // beneath it again.
    setAutoFillBackground(true);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProgressBar);
    hide();
}

void FillProgressPanel::begin(const QString &caption, int maximum)
{
    mCaption->setText(caption);
    ProgressBar->setRange(0, qMax(maximum, 0));
    ProgressBar->setValue(0);
    mSinceStep.start();
    const QRect over = mAnchor->geometry();
    move(over.center().x() - width() / 2, over.bottom() - height() - 16);
    raise();
    show();
}

void FillProgressPanel::advance(int position)
{
    const int value = qBound(ProgressBar->minimum(), position, ProgressBar->maximum());
    if (value < ProgressBar->maximum() && mSinceStep.isValid() && mSinceStep.elapsed() < kStepMs)
        return;
    ProgressBar->setValue(value);
    mSinceStep.start();
}

void FillProgressPanel::end()
{
    hide();
}

}  // namespace corvanta
