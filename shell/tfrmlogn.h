#pragma once
// The splash window FrmLogn: a borderless 545 × 380 picture with round corners. Its timer
// (5000 ms, enabled by the start-up form) opens the main window and hides the splash.

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace corvanta {

class TFrmLogn : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTimerInterval = 5000;

    // openMainWindow creates and shows the main window when the timer fires.
    explicit TFrmLogn(std::function<void()> openMainWindow);

    QTimer *Timer1 = nullptr;
    QLabel *Image1 = nullptr;

private:
    void Timer1Timer();

    std::function<void()> mOpenMainWindow;
};

extern TFrmLogn *FrmLogn;

}  // namespace corvanta
