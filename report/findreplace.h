#pragma once
// Finding and replacing text in a QTextEdit, and the small dialogs that ask for the texts.

#include <QString>

class QTextEdit;
class QWidget;

namespace corvanta {

class FindReplace {
public:
    // Selects the next occurrence after the caret, going round to the start once.
    static bool findNext(QTextEdit &edit, const QString &text);
    // Replaces every occurrence, as one undo step; the number replaced.
    static int replaceAll(QTextEdit &edit, const QString &text, const QString &replacement);

    // "查找": asks for a text and selects its next occurrence (a message when there is none).
    static void findDialog(QWidget *parent, QTextEdit &edit);
    // "替换": asks for a text and its replacement and replaces every occurrence.
    static void replaceDialog(QWidget *parent, QTextEdit &edit);
};

}  // namespace corvanta
