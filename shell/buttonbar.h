#pragma once
// The button bar ButBar: one section per chapter, each a column of module buttons 60 pixels
// high; the first section is open. Sections and buttons carry the Tag of their node.

#include <QToolBox>

class QToolButton;

namespace corvanta {

class ButtonBar : public QToolBox
{
    Q_OBJECT
public:
    static constexpr int kItemHeight = 60;

    explicit ButtonBar(QWidget *parent = nullptr);

    // Appends a section and returns its index.
    int addSection(const QString &caption, int tag, int imageIndex);
    // Appends a button to section; its text is shown exactly as given.
    QToolButton *addButton(int section, const QString &text, int tag, int imageIndex);

    int sectionCount() const { return count(); }
    int sectionTag(int section) const;
    QList<QToolButton *> buttons(int section) const;

    // The text of a button as it was given (Qt would read "&" as a shortcut marker).
    static QString buttonText(const QToolButton *button);
    static int buttonTag(const QToolButton *button);
};

// Text for a Qt menu or button caption that shows exactly the given characters.
QString EscapeMnemonics(const QString &caption);

}  // namespace corvanta
