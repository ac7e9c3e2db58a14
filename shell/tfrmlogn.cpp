#include "shell/tfrmlogn.h"

#include "shell/artwork.h"
#include "shell/roundedwindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace corvanta {

TFrmLogn *FrmLogn = nullptr;

TFrmLogn::TFrmLogn(std::function<void()> openMainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , mOpenMainWindow(std::move(openMainWindow))
{
    setObjectName(QStringLiteral("FrmLogn"));
    setFixedSize(545, 380);
    Image1 = new QLabel(this);
    Image1->setGeometry(-1, 0, 547, 380);
    Image1->setPixmap(Artwork::splashPicture(QSize(547, 380)));

    // The designed place on the screen, kept inside the screen on a small desktop.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    move(qBound(screen.left(), 434, qMax(screen.left(), screen.right() - width())),
         qBound(screen.top(), 183, qMax(screen.top(), screen.bottom() - height())));
    ApplyRoundedRegion(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimerInterval);
    Timer1->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
    connect(Timer1, &QTimer::timeout, this, &TFrmLogn::Timer1Timer);
}

void TFrmLogn::Timer1Timer()
{
    Timer1->stop();
    if (mOpenMainWindow)
        mOpenMainWindow();
    hide();
}

}  // namespace corvanta
