#include "shell/windowfront.h"

#include <QWidget>

namespace corvanta {

void ShowInFront(QWidget &window)
{
    if (window.windowState() & Qt::WindowMinimized)
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace corvanta
