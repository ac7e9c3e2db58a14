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
    const QRect over = mAnchor->geometry();
    move(over.center().x() - width() / 2, over.bottom() - height() - 16);
    raise();
    show();
}

void FillProgressPanel::advance(int position)
{
    ProgressBar->setValue(qBound(ProgressBar->minimum(), position, ProgressBar->maximum()));
}

void FillProgressPanel::end()
{
    hide();
}

}  // namespace corvanta
