#include "shell/applicationstyle.h"

#include "common/apppath.h"
#include "doc/fontsubstitutes.h"

#include <QApplication>
#include <QFont>

namespace corvanta {

namespace {

// The data-setup windows have buttons of the same object names as the main window's overall-
// analysis button: its rule names the period panel it stands on.
const char *const kStyleSheet = R"(
QMainWindow, QDialog { background: #eef2f7; }
QMenuBar { background: #dfe7f1; border-bottom: 1px solid #b8c6d8; min-height: 25px; }
QMenuBar::item { padding: 4px 12px; background: transparent; }
QMenuBar::item:selected { background: #c3d5ec; border-radius: 3px; }
QMenu { background: #ffffff; border: 1px solid #b8c6d8; }
QMenu::item { padding: 5px 28px 5px 24px; }
QMenu::item:selected { background: #c3d5ec; color: #0f2c59; }
QToolBox::tab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a5d9a, stop:1 #1e4a80);
                color: white; font-weight: bold; border-radius: 3px; padding-left: 6px; }
QToolBox::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2b63a, stop:1 #d99a1f);
                         color: #0f2c59; }
#ButBar QScrollArea, #ButBar QScrollArea > QWidget > QWidget { background: #f7f9fc; }
#ButBar QToolButton { color: #0f2c59; border: 1px solid transparent; border-radius: 4px; }
#ButBar QToolButton:hover { background: #dde8f5; border-color: #b8c6d8; }
#PnlTime { background: #e6edf5; border-left: 1px solid #c7d3e2; border-right: 1px solid #c7d3e2; }
#LabCaption { color: #0f2c59; font-weight: bold; }
#PnlTime > QPushButton#bsSkinSpeedButton3 { color: white; font-weight: bold; border-radius: 5px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f7fd1, stop:1 #1e5a9c); }
#PnlTime > QPushButton#bsSkinSpeedButton3:hover { background: #3a8ce0; }
#PnlTime > QPushButton#bsSkinSpeedButton3:disabled { background: #9aaabb; }
)";

}  // namespace

void ApplyApplicationStyle(QApplication &app)
{
    InstallFontSubstitutes(GetAppPath() + QStringLiteral("Fonts"));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    app.setStyleSheet(QString::fromUtf8(kStyleSheet));
}

}  // namespace corvanta
