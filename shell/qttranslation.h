#pragma once
// Qt's own dialogs and buttons (file dialogs, print dialogs, message-box buttons) in Chinese.

class QApplication;

namespace corvanta {

// Installs Qt's simplified-Chinese translation when it is installed; without it Qt's own texts
// stay in English and nothing else changes.
void InstallQtChineseTranslation(QApplication &app);

}  // namespace corvanta
