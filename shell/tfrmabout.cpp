#include "shell/tfrmabout.h"

#include "shell/artwork.h"
#include "shell/roundedwindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace corvanta {

Tfrmabout *frmabout = nullptr;

Tfrmabout::Tfrmabout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmabout"));
    setWindowTitle(QStringLiteral("关于"));
    setModal(true);
    setFixedSize(550, 381);
    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 550, 380);
    Image1->setScaledContents(true);
    Image1->setPixmap(Artwork::aboutPicture(QSize(550, 380)));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    ApplyRoundedRegion(this);
    frmabout = this;
}

Tfrmabout::~Tfrmabout()
{
    if (frmabout == this)
        frmabout = nullptr;
}

// Image1Click: a click anywhere on the picture closes the box.
bool Tfrmabout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrmabout::showEvent(QShowEvent *event)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    move(screen.center() - rect().center());
    QDialog::showEvent(event);
}

}  // namespace corvanta
