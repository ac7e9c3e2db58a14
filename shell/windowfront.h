#pragma once
// Bringing a window to the front as a menu command shows it.

class QWidget;

namespace corvanta {

// Shows the window, restored when it is minimised (to the maximised or normal state it had),
// raised and activated: show() alone leaves a minimised window minimised.
void ShowInFront(QWidget &window);

}  // namespace corvanta
