#pragma once
// The progress window FrmProg: created at start-up and kept for the whole run; no operation
// shows or uses it (template fills report progress on the main window's own panel).

#include <QWidget>

namespace corvanta {

class TFrmProg : public QWidget
{
    Q_OBJECT
public:
    TFrmProg();
    ~TFrmProg() override;
};

extern TFrmProg *FrmProg;

}  // namespace corvanta
