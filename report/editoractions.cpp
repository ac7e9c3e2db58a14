/*
 * Builds the editor's QActions and ties each one to a callback. The callback asks the target
 * function for the current QTextEdit when the action fires and does nothing if it returns null, so
 * one set of actions serves whichever editor is active. The constructor runs four build steps,
 * which create actions through newAction, make and makeCheck, store them in the public members and
 * pass the editing work to FindReplace, TableEditing and TextFormatting. updateChecks copies the
 * caret's format back into the checkable actions. applyFont and the picture, table, colour and
 * special-character helpers open dialogs over the widget given to the constructor.
 */
#include "report/editoractions.h"

#include "report/editoricons.h"
#include "report/findreplace.h"
#include "report/tableediting.h"
#include "report/textformatting.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>

namespace corvanta {

namespace {

// Largest side, in pixels, that an inserted picture keeps. insertPicture scales larger images down
// to fit it, and refuses files whose header size is more than four times it on either side.
constexpr int kMaxPictureSide = 4000;
// Counter shared by every EditorActions object in the process. insertPicture increments it before
// each use, so each image resource name differs, even for two files with the same name.
int pictureNumber = 0;

}  // namespace

// The QObject parent is the dialog widget, so this object and every action (each parented to this)
// are deleted with it. The target is stored and called again each time an action fires.
EditorActions::EditorActions(QWidget *dialogParent, Target target)
    : QObject(dialogParent), mParent(dialogParent), mTarget(std::move(target))
{
    // The four steps fill separate members. updateChecks dereferences the check actions, so it
    // must not run before the constructor has finished.
    buildEditActions();
    buildTableActions();
    buildFormatActions();
    buildParagraphActions();
}

// The object name is also the key that EditorIcons looks up, so a name with no picture gives an
// action with a null icon. The caption serves as both text and tooltip.
QAction *EditorActions::newAction(const char *name, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(caption);
    action->setIcon(EditorIcons::icon(action->objectName()));
    return action;
}

// run may be empty; the action then exists but does nothing when triggered.
QAction *EditorActions::make(const char *name, const QString &caption, std::function<void(QTextEdit &)> run)
{
    QAction *action = newAction(name, caption);
    // run is copied into the slot. The editor is fetched at trigger time, so an action built while
    // no editor exists works once target returns one.
    connect(action, &QAction::triggered, this, [this, run] {
        QTextEdit *edit = mTarget();
        if (edit && run)
            run(*edit);
    });
    return action;
}

// QAction::triggered passes the new checked state, so run gets on true when the action becomes
// checked and false when it is unchecked.
QAction *EditorActions::makeCheck(const char *name, const QString &caption,
                                  std::function<void(QTextEdit &, bool)> run)
{
    QAction *action = newAction(name, caption);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, run](bool on) {
        if (QTextEdit *edit = mTarget())
            run(*edit, on);
    });
    return action;
}

void EditorActions::buildEditActions()
{
    // The find and replace dialogs open over the widget given to the constructor, not over the
    // editor.
    rvActionFind1 = make("rvActionFind1", QStringLiteral("查找"),
                         [this](QTextEdit &e) { FindReplace::findDialog(mParent, e); });
    rvActionReplace1 = make("rvActionReplace1", QStringLiteral("替换"),
                            [this](QTextEdit &e) { FindReplace::replaceDialog(mParent, e); });
    rvActionCut1 = make("rvActionCut1", QStringLiteral("剪切"), [](QTextEdit &e) { e.cut(); });
    rvActionCopy1 = make("rvActionCopy1", QStringLiteral("复制"), [](QTextEdit &e) { e.copy(); });
    rvActionPaste1 = make("rvActionPaste1", QStringLiteral("粘贴"), [](QTextEdit &e) { e.paste(); });
    rvActionUndo1 = make("rvActionUndo1", QStringLiteral("撤消"), [](QTextEdit &e) { e.undo(); });
    rvActionRedo1 = make("rvActionRedo1", QStringLiteral("重做"), [](QTextEdit &e) { e.redo(); });
    rvActionInsertPicture1 = make("rvActionInsertPicture1", QStringLiteral("插入图片"),
                                  [this](QTextEdit &e) { insertPicture(e); });
    rvActionInsertTable1 = make("rvActionInsertTable1", QStringLiteral("插入表格"),
                                [this](QTextEdit &e) { insertTableDialog(e); });
    // The menu is owned by the parent widget, not by this object. Each entry inserts a square
    // table of n rows and n columns, for n from 2 through 5, straight away and without the size
    // dialog.
    insertTableMenu = new QMenu(mParent);
    for (int n = 2; n <= 5; ++n) {
        // arg fills both %1 markers, so n = 3 gives a caption of 3 rows by 3 columns.
        QAction *size = insertTableMenu->addAction(QStringLiteral("%1 行 × %1 列").arg(n));
        // n is captured by value, so each entry keeps its own size.
        connect(size, &QAction::triggered, this, [this, n] {
            if (QTextEdit *edit = mTarget())
                TableEditing::insertTable(*edit, n, n);
        });
    }
    // Checkable: on shows the tab, space and line or paragraph markers across the whole document,
    // and off hides them again.
    rvActionShowSpecialCharacters1 = makeCheck("rvActionShowSpecialCharacters1", QStringLiteral("显示特殊字符"), [this](QTextEdit &e, bool on) { toggleSpecialCharacters(e, on); });
    // The editor passed in goes unused, because applyFont fetches the target itself and chooses
    // between the dialog and the stored fields.
    rvActionFontEx1 = make("rvActionFontEx1", QStringLiteral("字体..."), [this](QTextEdit &) { applyFont(); });
}

void EditorActions::buildTableActions()
{
    // Wraps the bool-returning TableEditing calls so that they fit make; the returned bool is not
    // looked at.
    auto table = [this](const char *name, const QString &caption, std::function<bool(QTextEdit &)> run) {
        return make(name, caption, [run](QTextEdit &e) {
            if (run)
                run(e);
        });
    };
    // A side command draws or clears that side of the selected cells; its check mark shows
    // whether the caret's cell has it.
    auto side = [this](const char *name, const QString &caption, TableEditing::Side which) {
        return makeCheck(name, caption, [which](QTextEdit &e, bool on) { TableEditing::setCellBorders(e, which, on); });
    };
    rvActionTableCellLeftBorder1 = side("rvActionTableCellLeftBorder1", QStringLiteral("左边框"), TableEditing::Left);
    rvActionTableCellRightBorder1 = side("rvActionTableCellRightBorder1", QStringLiteral("右边框"), TableEditing::Right);
    rvActionTableCellTopBorder1 = side("rvActionTableCellTopBorder1", QStringLiteral("上边框"), TableEditing::Top);
    rvActionTableCellBottomBorder1 = side("rvActionTableCellBottomBorder1", QStringLiteral("下边框"), TableEditing::Bottom);
    // These two are plain actions that set all four sides at once. updateChecks then shows the
    // result on the four side actions.
    rvActionTableCellAllBorders1 = table("rvActionTableCellAllBorders1", QStringLiteral("全部边框"), [](QTextEdit &e) {
        return TableEditing::setCellBorders(e, TableEditing::AllSides, true);
    });
    rvActionTableCellNoBorders1 = table("rvActionTableCellNoBorders1", QStringLiteral("无边框"), [](QTextEdit &e) {
        return TableEditing::setCellBorders(e, TableEditing::AllSides, false);
    });
    rvActionTableInsertColLeft1 = table("rvActionTableInsertColLeft1", QStringLiteral("左侧插入列"),
                                        [](QTextEdit &e) { return TableEditing::insertColumn(e, false); });
    rvActionTableInsertColRight1 = table("rvActionTableInsertColRight1", QStringLiteral("右侧插入列"),
                                         [](QTextEdit &e) { return TableEditing::insertColumn(e, true); });
    rvActionTableInsertRowsAbove1 = table("rvActionTableInsertRowsAbove1", QStringLiteral("上方插入行"),
                                          [](QTextEdit &e) { return TableEditing::insertRow(e, false); });
    rvActionTableInsertRowsBelow1 = table("rvActionTableInsertRowsBelow1", QStringLiteral("下方插入行"),
                                          [](QTextEdit &e) { return TableEditing::insertRow(e, true); });
    // These member function pointers already have the bool(QTextEdit &) shape that the table
    // helper takes, so they are passed without a lambda.
    rvActionTableDeleteRows1 = table("rvActionTableDeleteRows1", QStringLiteral("删除行"), &TableEditing::deleteRows);
    rvActionTableDeleteCols1 = table("rvActionTableDeleteCols1", QStringLiteral("删除列"), &TableEditing::deleteColumns);
    rvActionTableDeleteTable1 = table("rvActionTableDeleteTable1", QStringLiteral("删除表格"), &TableEditing::deleteTable);
    rvActionTableMergeCells1 = table("rvActionTableMergeCells1", QStringLiteral("合并单元格"), &TableEditing::mergeCells);
    rvActionTableSplitCells1 = table("rvActionTableSplitCells1", QStringLiteral("拆分单元格"), &TableEditing::splitCell);
}

void EditorActions::buildFormatActions()
{
    using TF = TextFormatting;
    // The TextFormatting setters take (QTextEdit &, bool) directly, with the bool being the
    // action's new checked state, so no lambda is needed.
    rvActionFontBold1 = makeCheck("rvActionFontBold1", QStringLiteral("粗体"), &TF::setBold);
    rvActionFontItalic1 = makeCheck("rvActionFontItalic1", QStringLiteral("斜体"), &TF::setItalic);
    rvActionFontUnderline1 = makeCheck("rvActionFontUnderline1", QStringLiteral("下划线"),
                                       &TF::setUnderline);
    rvActionFontStrikeout1 = makeCheck("rvActionFontStrikeout1", QStringLiteral("删除线"),
                                       &TF::setStrikeOut);
    rvActionFontOverline1 = makeCheck("rvActionFontOverline1", QStringLiteral("上划线"), &TF::setOverline);
    // updateChecks checks at most one of subscript and superscript, because it compares a single
    // vertical-alignment value against each.
    rvActionSubscript1 = makeCheck("rvActionSubscript1", QStringLiteral("下标"), [](QTextEdit &e, bool on) {
        TF::setScript(e, QTextCharFormat::AlignSubScript, on);
    });
    rvActionSuperscript1 = makeCheck("rvActionSuperscript1", QStringLiteral("上标"), [](QTextEdit &e, bool on) {
        TF::setScript(e, QTextCharFormat::AlignSuperScript, on);
    });
    // Steps the font size by one point; +1 and -1 are the only deltas used.
    rvActionFontGrowOnePoint1 = make("rvActionFontGrowOnePoint1", QStringLiteral("增大字号"),
                                     [](QTextEdit &e) { TF::growFont(e, 1); });
    rvActionFontShrinkOnePoint1 = make("rvActionFontShrinkOnePoint1", QStringLiteral("减小字号"),
                                       [](QTextEdit &e) { TF::growFont(e, -1); });
    // The colour commands open a colour dialog first; if it is cancelled, nothing is applied.
    rvActionFontColor1 = make("rvActionFontColor1", QStringLiteral("文字颜色"), [this](QTextEdit &e) {
        chooseColor(e, QStringLiteral("文字颜色"), &TF::setTextColor);
    });
    rvActionFontBackColor1 = make("rvActionFontBackColor1", QStringLiteral("文字背景色"), [this](QTextEdit &e) {
        chooseColor(e, QStringLiteral("文字背景色"), &TF::setTextBackground);
    });
}

void EditorActions::buildParagraphActions()
{
    using TF = TextFormatting;
    // The bool is ignored. In the exclusive group a click always leaves the action checked, and
    // the alignment is set either way.
    auto align = [this](const char *name, const QString &caption, Qt::Alignment how) {
        return makeCheck(name, caption, [how](QTextEdit &e, bool) { TF::setAlignment(e, how); });
    };
    rvActionAlignLeft1 = align("rvActionAlignLeft1", QStringLiteral("左对齐"), Qt::AlignLeft);
    rvActionAlignCenter = align("rvActionAlignCenter", QStringLiteral("居中"), Qt::AlignHCenter);
    rvActionAlignRight1 = align("rvActionAlignRight1", QStringLiteral("右对齐"), Qt::AlignRight);
    rvActionAlignJustify1 = align("rvActionAlignJustify1", QStringLiteral("两端对齐"),
                                  Qt::AlignJustify);
    // A QActionGroup is exclusive by default, so checking one alignment action, here or in
    // updateChecks, unchecks the other three.
    alignGroup = new QActionGroup(this);
    for (QAction *a : {rvActionAlignLeft1, rvActionAlignCenter, rvActionAlignRight1, rvActionAlignJustify1})
        alignGroup->addAction(a);
    // Bullets and numbering are plain toggles; updateChecks keeps no check mark for them.
    rvActionParaBullets1 = make("rvActionParaBullets1", QStringLiteral("项目符号"), &TF::toggleBullets);
    rvActionParaNumbering1 = make("rvActionParaNumbering1", QStringLiteral("编号"), &TF::toggleNumbering);
    rvActionIndentDec1 = make("rvActionIndentDec1", QStringLiteral("减少缩进"),
                              [](QTextEdit &e) { TF::indent(e, -1); });
    rvActionIndentInc1 = make("rvActionIndentInc1", QStringLiteral("增加缩进"),
                              [](QTextEdit &e) { TF::indent(e, 1); });
    rvActionParaColor1 = make("rvActionParaColor1", QStringLiteral("段落背景色"), [this](QTextEdit &e) {
        chooseColor(e, QStringLiteral("段落背景色"), &TF::setParagraphColor);
    });
}

// With the dialog on, the result is true only when the user confirms, and the chosen font is then
// merged into the current format. With it off, size is applied before family, and a failed size
// stops there and leaves the family unchanged.
bool EditorActions::applyFont()
{
    QTextEdit *edit = mTarget();
    if (!edit)
        return false;
    if (dialogEnabled) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, edit->currentFont(), mParent, QStringLiteral("字体"));
        if (ok) {
            QTextCharFormat format;
            format.setFont(chosen);
            TextFormatting::mergeCharFormat(*edit, format);
        }
        return ok;
    }
    // Example: changedFields = FontSize with fontSize 12 sets only the size. FontName alone with
    // an empty fontName changes nothing but still returns true.
    if ((changedFields & FontSize) && !TextFormatting::setFontSize(*edit, fontSize))
        return false;
    if ((changedFields & FontName) && !fontName.isEmpty())
        TextFormatting::setFontFamily(*edit, fontName);
    return true;
}

// Only sets check states. setChecked does not emit triggered, so running this after a caret move
// applies no formatting.
void EditorActions::updateChecks()
{
    QTextEdit *edit = mTarget();
    if (!edit)
        return;
    const QTextCharFormat format = edit->currentCharFormat();
    // Any weight at or above DemiBold counts as bold.
    rvActionFontBold1->setChecked(format.fontWeight() >= QFont::DemiBold);
    rvActionFontItalic1->setChecked(format.fontItalic());
    rvActionFontUnderline1->setChecked(format.fontUnderline());
    rvActionFontStrikeout1->setChecked(format.fontStrikeOut());
    rvActionFontOverline1->setChecked(format.fontOverline());
    rvActionSubscript1->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSubScript);
    rvActionSuperscript1->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    const Qt::Alignment align = edit->alignment();
    // Centre is tested first, then right, then justify; anything else, including no horizontal
    // flag at all, shows left. Example: AlignRight | AlignAbsolute checks the right action.
    QAction *current = align & Qt::AlignHCenter ? rvActionAlignCenter
                       : align & Qt::AlignRight ? rvActionAlignRight1
                       : align & Qt::AlignJustify ? rvActionAlignJustify1 : rvActionAlignLeft1;
    current->setChecked(true);
    // Each side action's check follows whether the caret's cell has that border.
    const std::pair<QAction *, TableEditing::Side> sides[] = {{rvActionTableCellLeftBorder1, TableEditing::Left},
                                                              {rvActionTableCellRightBorder1, TableEditing::Right},
                                                              {rvActionTableCellTopBorder1, TableEditing::Top},
                                                              {rvActionTableCellBottomBorder1, TableEditing::Bottom}};
    for (const auto &[action, which] : sides)
        action->setChecked(TableEditing::hasCellBorder(*edit, which));
}

void EditorActions::insertPicture(QTextEdit &edit)
{
    const QString path = QFileDialog::getOpenFileName(mParent, QStringLiteral("插入图片"), QString(),
                                                      QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    // The size is read from the file header before decoding, so an oversized file is refused
    // without loading its pixels.
    QImageReader reader(path);
    const QSize size = reader.size();
    // Example with the limit of 4000: a 12000 × 9000 picture passes here and is scaled to 4000 ×
    // 3000 below, while a 20000-pixel-wide one is refused. An unreadable header gives an invalid
    // size, which passes here and is caught when read() returns a null image.
    if (size.width() > kMaxPictureSide * 4 || size.height() > kMaxPictureSide * 4) {
        QMessageBox::warning(mParent, QStringLiteral("系统提示"), QStringLiteral("图片 %1 太大。").arg(path));
        return;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        QMessageBox::warning(mParent, QStringLiteral("系统提示"),
                             QStringLiteral("无法读取图片 %1：%2").arg(path, reader.errorString()));
        return;
    }
    // KeepAspectRatio fits the image inside the square, so the longer side becomes exactly 4000.
    if (image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
        image = image.scaled(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Example: the third picture inserted in the process, from photo.png, gets the name
    // picture-photo.png-3.
    const QString name = QStringLiteral("picture-%1-%2").arg(QFileInfo(path).fileName()).arg(++pictureNumber);
    // The image is stored in the document under that name so the image format can refer to it.
    // Width and height come from the image after any scaling.
    edit.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(image.width());
    format.setHeight(image.height());
    edit.textCursor().insertImage(format);
}

// The spin boxes allow 1 to 1000 rows and 1 to 63 columns and both start at 2. The table is
// inserted only when OK is pressed.
void EditorActions::insertTableDialog(QTextEdit &edit)
{
    QDialog dialog(mParent);
    dialog.setWindowTitle(QStringLiteral("插入表格"));
    // The layout and widgets are children of the stack-allocated dialog and are destroyed with it
    // when the method returns.
    auto *form = new QFormLayout(&dialog);
    auto *rows = new QSpinBox(&dialog);
    auto *cols = new QSpinBox(&dialog);
    rows->setRange(1, 1000);
    cols->setRange(1, 63);
    rows->setValue(2);
    cols->setValue(2);
    form->addRow(QStringLiteral("行数："), rows);
    form->addRow(QStringLiteral("列数："), cols);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() == QDialog::Accepted)
        TableEditing::insertTable(edit, rows->value(), cols->value());
}

// The dialog starts from black each time, not from the current colour. apply runs only for a valid
// colour, and QColorDialog returns an invalid one on cancel.
void EditorActions::chooseColor(QTextEdit &edit, const QString &title,
                                std::function<void(QTextEdit &, const QColor &)> apply)
{
    const QColor color = QColorDialog::getColor(Qt::black, mParent, title);
    if (color.isValid())
        apply(edit, color);
}

// The two show flags are added to or removed from the document's default text option, and the
// option's other flags are kept. Example: with on false, both flags are masked out while wrap and
// alignment settings stay as they were.
void EditorActions::toggleSpecialCharacters(QTextEdit &edit, bool on)
{
    QTextOption option = edit.document()->defaultTextOption();
    const QTextOption::Flags shown = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
    option.setFlags(on ? option.flags() | shown : option.flags() & ~shown);
    edit.document()->setDefaultTextOption(option);
}

}  // namespace corvanta
