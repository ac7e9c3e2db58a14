#pragma once
// The program's one application-wide look: the style sheet that every window shares (in
// place of a skin), and the substitutes that give the Chinese serif fonts a real face.

class QApplication;

namespace corvanta {

void ApplyApplicationStyle(QApplication &app);

}  // namespace corvanta
