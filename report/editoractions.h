#pragma once
// The rich-text editing actions of the header, footer and cover editors (clipboard, find,
// undo, pictures, tables, cell borders, character and paragraph formatting, the font action),
// with Chinese captions. Every action works on the editor that target() names when it fires;
// actions do nothing while there is none.

#include <QObject>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QTextEdit;
class QWidget;

namespace corvanta {

class EditorActions : public QObject {
    Q_OBJECT

public:
    using Target = std::function<QTextEdit *()>;
    EditorActions(QWidget *dialogParent, Target target);

    // The font action's own dialog (QFontDialog); switched off, apply() sets only the fields
    // marked as to be changed.
    bool dialogEnabled = true;
    enum Field { FontName = 1, FontSize = 2 };
    int changedFields = FontName | FontSize;
    QString fontName;
    double fontSize = 0;
    // Runs the font action on the target: the dialog, or the marked fields when it is off.
    // False when nothing was applied.
    bool applyFont();

    QAction *rvActionFind1, *rvActionReplace1, *rvActionCut1, *rvActionCopy1, *rvActionPaste1,
        *rvActionUndo1, *rvActionRedo1, *rvActionInsertPicture1, *rvActionInsertTable1,
        *rvActionShowSpecialCharacters1;
    QAction *rvActionTableCellLeftBorder1, *rvActionTableCellRightBorder1, *rvActionTableCellTopBorder1,
        *rvActionTableCellBottomBorder1, *rvActionTableCellAllBorders1, *rvActionTableCellNoBorders1;
    QAction *rvActionTableInsertColLeft1, *rvActionTableInsertColRight1, *rvActionTableInsertRowsAbove1,
        *rvActionTableInsertRowsBelow1, *rvActionTableDeleteRows1, *rvActionTableDeleteCols1,
        *rvActionTableDeleteTable1, *rvActionTableMergeCells1, *rvActionTableSplitCells1;
    QAction *rvActionFontBold1, *rvActionFontItalic1, *rvActionFontUnderline1, *rvActionFontStrikeout1,
        *rvActionFontOverline1, *rvActionSubscript1, *rvActionSuperscript1, *rvActionFontGrowOnePoint1,
        *rvActionFontShrinkOnePoint1, *rvActionFontColor1, *rvActionFontBackColor1;
    QAction *rvActionAlignLeft1, *rvActionAlignCenter, *rvActionAlignRight1, *rvActionAlignJustify1;
    QAction *rvActionParaBullets1, *rvActionParaNumbering1, *rvActionIndentDec1, *rvActionIndentInc1,
        *rvActionParaColor1;
    QAction *rvActionFontEx1;
    QActionGroup *alignGroup;
    // The drop-down of rvActionInsertTable1: tables of a few common sizes.
    QMenu *insertTableMenu;

    // Sets the check marks (bold, alignment, …) from the target's caret.
    void updateChecks();

private:
    // An action named and captioned, with its picture.
    QAction *newAction(const char *name, const QString &caption);
    QAction *make(const char *name, const QString &caption, std::function<void(QTextEdit &)> run);
    QAction *makeCheck(const char *name, const QString &caption, std::function<void(QTextEdit &, bool)> run);
    void buildEditActions();
    void buildTableActions();
    void buildFormatActions();
    void buildParagraphActions();
    void insertPicture(QTextEdit &edit);
    void insertTableDialog(QTextEdit &edit);
    void chooseColor(QTextEdit &edit, const QString &title, std::function<void(QTextEdit &, const QColor &)> apply);
    void toggleSpecialCharacters(QTextEdit &edit, bool on);

    QWidget *mParent;
    Target mTarget;
};

}  // namespace corvanta
