#pragma once
// The About box frmabout: caption "关于", borderless, 550 × 381 with round corners, centred on
// the desktop; shown modally and closed by a click on its picture.

#include <QDialog>

class QLabel;

namespace corvanta {

class Tfrmabout : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrmabout(QWidget *parent = nullptr);
    ~Tfrmabout() override;

    QLabel *Image1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

extern Tfrmabout *frmabout;

}  // namespace corvanta
