/*
 * Lets the user edit the page header, page footer and cover documents in three tabs, and load them
 * from and save them to files under the application path. buildToolBars and buildPages build the
 * dialog once, in that order. setDocument renders a Document into its tab's editor and keeps it as
 * a base. document() reads the edited text back over that base. Each non-spontaneous show reloads
 * the files. The font combos follow the caret of CurEditor, and they push a chosen name or size
 * through rvActionsResource. The Updating flag keeps those two directions apart. Closing asks to
 * save when any editor is modified.
 */
#include "report/tfrmym.h"

#include "doc/docrenderer.h"
#include "doc/textdocumentreader.h"
#include "report/coveredit.h"
#include "report/editoractions.h"
#include "report/editoricons.h"
#include "report/pageruler.h"
#include "shell/tfrmmain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvanta {

// Set by the first dialog constructed and cleared only when that same dialog is destroyed.
TFrmYm *FrmYm = nullptr;

namespace {

// The header and footer editors wrap at this pixel width, and setDocument renders their documents
// at it. The cover is rendered at its own body width instead.
constexpr int kHeaderWidthPx = 784;
constexpr int kCoverTab = 2;  // the tabs: 0 header, 1 footer, 2 cover

const QString kPrompt = QStringLiteral("系统提示");

// Allows leading spaces and a sign but no trailing spaces or fraction. For example, " 12" matches,
// while "12 " and "12.5" do not.
bool isInteger(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^ *[+-]?[0-9]+$"));
    return integer.match(text).hasMatch();
}

// Returns the QMessageBox::StandardButton that was clicked, as an int. mayClose treats anything
// other than Save or Discard as staying open.
int askSave(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Question, kPrompt, question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(QStringLiteral("保存"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("不保存"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Save);
    return box.exec();
}

}  // namespace

// buildToolBars and buildPages both add to the QVBoxLayout created here, and both need
// rvActionsResource. The empty documents give every editor a base and an unmodified state before
// any file is read.
TFrmYm::TFrmYm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmYm"));
    setWindowTitle(QStringLiteral("页眉设置"));
    Beep = [] { QApplication::beep(); };
    // The actions ask for the editor at each use, so they act on whichever tab's editor is current
    // at that moment.
    rvActionsResource = new EditorActions(this, [this] { return activeEditor(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildToolBars();
    buildPages();
    for (int i = 0; i < HeaderFiles::KindCount; ++i)
        setDocument(HeaderFiles::Kind(i), HeaderFiles::emptyDocument(HeaderFiles::Kind(i)));
    PageControl1->setCurrentIndex(kCoverTab);
    resize(1100, 760);
    if (!FrmYm)
        FrmYm = this;
}

TFrmYm::~TFrmYm()
{
    if (FrmYm == this)
        FrmYm = nullptr;
}

// An explicitly set path wins. Without it the main window's path is used, and with neither the
// result is the empty mAppPath.
QString TFrmYm::appPath() const
{
    if (!mAppPath.isEmpty() || !FrmMain)
        return mAppPath;
    return FrmMain->AppPath;
}

QTextEdit *TFrmYm::editor(HeaderFiles::Kind kind) const
{
    switch (kind) {
    case HeaderFiles::Header: return RichViewEdit2;
    case HeaderFiles::Footer: return RichViewEdit3;
    case HeaderFiles::Cover: return SRichViewEdit1;
    }
    return nullptr;
}

// The header and footer tabs are the editors themselves, while the cover tab is a group box whose
// child is the editor. The result is nullptr once every tab has been closed.
QTextEdit *TFrmYm::activeEditor() const
{
    QWidget *page = PageControl1->currentWidget();
    if (auto *edit = qobject_cast<QTextEdit *>(page))
        return edit;
    return page ? page->findChild<QTextEdit *>() : nullptr;
}

// Three rows: "Main", "Cell Borders" and "Table"; "Formatting"; "Font".
void TFrmYm::buildToolBars()
{
    EditorActions &a = *rvActionsResource;
    auto bar = [this](const QString &caption) {
        auto *toolBar = new QToolBar(caption, this);
        toolBar->setObjectName(caption);
        toolBar->setIconSize(QSize(18, 18));
        toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return toolBar;
    };
    ToolBarMain = bar(QStringLiteral("Main"));
    ToolButton2 = new QToolButton(ToolBarMain);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setText(QStringLiteral("保存(&S)"));
    ToolButton2->setToolTip(QStringLiteral("保存页眉、页脚和封面封底"));
    ToolButton2->setIcon(EditorIcons::icon(ToolButton2->objectName()));
    connect(ToolButton2, &QToolButton::clicked, this, &TFrmYm::ToolButton2Click);
    ToolBarMain->addWidget(ToolButton2);
    ToolBarMain->addSeparator();
    ToolBarMain->addSeparator();
    ToolBarMain->addActions({a.rvActionFind1, a.rvActionReplace1});
    ToolBarMain->addSeparator();
    ToolBarMain->addActions({a.rvActionCut1, a.rvActionCopy1, a.rvActionPaste1});
    ToolBarMain->addSeparator();
    ToolBarMain->addActions({a.rvActionUndo1, a.rvActionRedo1});
    ToolBarMain->addSeparator();
    ToolBarMain->addAction(a.rvActionInsertPicture1);
    ToolBarMain->addAction(a.rvActionInsertTable1);
    // widgetForAction yields the button made by addAction. MenuButtonPopup keeps its click on the
    // insert-table action, and the arrow opens the size menu.
    if (auto *tableButton = qobject_cast<QToolButton *>(ToolBarMain->widgetForAction(a.rvActionInsertTable1))) {
        tableButton->setMenu(a.insertTableMenu);
        tableButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    ToolBarMain->addSeparator();
    ToolBarMain->addAction(a.rvActionShowSpecialCharacters1);

    ToolBarBorders = bar(QStringLiteral("Cell Borders"));
    ToolBarBorders->addActions({a.rvActionTableCellLeftBorder1, a.rvActionTableCellRightBorder1,
                                a.rvActionTableCellTopBorder1, a.rvActionTableCellBottomBorder1,
                                a.rvActionTableCellAllBorders1, a.rvActionTableCellNoBorders1});
    ToolBarTable = bar(QStringLiteral("Table"));
    ToolBarTable->addActions({a.rvActionTableInsertColLeft1, a.rvActionTableInsertColRight1,
                              a.rvActionTableInsertRowsAbove1, a.rvActionTableInsertRowsBelow1});
    ToolBarTable->addSeparator();
    ToolBarTable->addActions({a.rvActionTableDeleteRows1, a.rvActionTableDeleteCols1, a.rvActionTableDeleteTable1});
    ToolBarTable->addSeparator();
    ToolBarTable->addActions({a.rvActionTableMergeCells1, a.rvActionTableSplitCells1});

    ToolBarFormat = bar(QStringLiteral("Formatting"));
    ToolBarFormat->addActions({a.rvActionFontBold1, a.rvActionFontItalic1, a.rvActionFontUnderline1,
                               a.rvActionFontStrikeout1, a.rvActionFontOverline1, a.rvActionSubscript1,
                               a.rvActionSuperscript1});
    ToolBarFormat->addSeparator();
    ToolBarFormat->addActions({a.rvActionFontGrowOnePoint1, a.rvActionFontShrinkOnePoint1});
    ToolBarFormat->addSeparator();
    ToolBarFormat->addActions({a.rvActionFontColor1, a.rvActionFontBackColor1});
    ToolBarFormat->addSeparator();
    ToolBarFormat->addActions(a.alignGroup->actions());
    ToolBarFormat->addSeparator();
    ToolBarFormat->addActions({a.rvActionParaBullets1, a.rvActionParaNumbering1});
    ToolBarFormat->addSeparator();
    ToolBarFormat->addActions({a.rvActionIndentDec1, a.rvActionIndentInc1});
    ToolBarFormat->addSeparator();
    ToolBarFormat->addAction(a.rvActionParaColor1);
    buildFontBar();

    // This relies on the constructor's QVBoxLayout. It runs before buildPages, so the toolbar rows
    // sit above the tabs.
    auto *rows = qobject_cast<QVBoxLayout *>(layout());
    auto *first = new QHBoxLayout;
    first->addWidget(ToolBarMain);
    first->addWidget(ToolBarBorders);
    first->addWidget(ToolBarTable);
    first->addStretch();
    rows->addLayout(first);
    rows->addWidget(ToolBarFormat);
    rows->addWidget(ToolBarFont);
}

// Both the combos and their line edits are filtered, so that Enter and focus-out reach
// eventFilter. listSizes needs cmbFontSize to exist, and it fills the size list for the initial
// font.
void TFrmYm::buildFontBar()
{
    ToolBarFont = new QToolBar(QStringLiteral("Font"), this);
    ToolBarFont->setObjectName(QStringLiteral("Font"));
    cmbFont = new QFontComboBox(ToolBarFont);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    cmbFont->setMaxVisibleItems(20);
    cmbFont->setInsertPolicy(QComboBox::NoInsert);
    cmbFont->setMinimumWidth(220);
    cmbFontSize = new QComboBox(ToolBarFont);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontSize->setEditable(true);
    cmbFontSize->setMaxVisibleItems(20);
    cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    ToolBarFont->addWidget(cmbFont);
    ToolBarFont->addWidget(cmbFontSize);
    connect(cmbFont, qOverload<int>(&QComboBox::activated), this, [this] { cmbFontClick(); });
    connect(cmbFontSize, qOverload<int>(&QComboBox::activated), this, [this] { cmbFontSizeClick(); });
    for (QComboBox *combo : {static_cast<QComboBox *>(cmbFont), cmbFontSize}) {
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    listSizes(cmbFont->currentText());
}

// Only the header and footer editors drive CurTextStyleChanged. The cover editor only refreshes
// the action checks. The rulers sit above and left of the cover editor in a grid without spacing.
void TFrmYm::buildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabsClosable(true);
    auto fixedWidthEditor = [this](const char *name) {
        auto *edit = new QTextEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit->setLineWrapColumnOrWidth(kHeaderWidthPx);
        connect(edit, &QTextEdit::currentCharFormatChanged, this, [this] { CurTextStyleChanged(); });
        connect(edit, &QTextEdit::cursorPositionChanged, rvActionsResource, &EditorActions::updateChecks);
        return edit;
    };
    RichViewEdit2 = fixedWidthEditor("RichViewEdit2");
    RichViewEdit3 = fixedWidthEditor("RichViewEdit3");
    PageControl1->addTab(RichViewEdit2, QStringLiteral("页眉"));
    PageControl1->addTab(RichViewEdit3, QStringLiteral("页脚"));

    auto *box = new QGroupBox(QStringLiteral("封面封底设置（第一页为封面，第二页为封底）"));
    SRichViewEdit1 = new CoverEdit(box);
    SRichViewEdit1->setObjectName(QStringLiteral("SRichViewEdit1"));
    // The cover editor gets the default cover page setup before any document is set.
    SRichViewEdit1->setPageSetup(HeaderFiles::emptyDocument(HeaderFiles::Cover).pageSetup());
    connect(SRichViewEdit1, &QTextEdit::currentCharFormatChanged, rvActionsResource, &EditorActions::updateChecks);
    connect(SRichViewEdit1, &QTextEdit::cursorPositionChanged, rvActionsResource, &EditorActions::updateChecks);
    RVRuler1 = new PageRuler(Qt::Vertical, SRichViewEdit1, box);
    RVRuler2 = new PageRuler(Qt::Horizontal, SRichViewEdit1, box);
    auto *grid = new QGridLayout(box);
    grid->setSpacing(0);
    grid->addWidget(RVRuler2, 0, 1);
    grid->addWidget(RVRuler1, 1, 0);
    grid->addWidget(SRichViewEdit1, 1, 1);
    PageControl1->addTab(box, QStringLiteral("封面封底"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmYm::bsSkinPageControl2Change);
    connect(PageControl1, &QTabWidget::tabCloseRequested, this, &TFrmYm::PageControl1Close);
    layout()->addWidget(PageControl1);
}

// The document is kept in mBase so that document() can later restore properties the editor's text
// does not carry. The QPointer becomes null if setDocument already destroyed the old document, so
// only a surviving document parented to the editor is deleted here.
void TFrmYm::setDocument(HeaderFiles::Kind kind, const Document &doc)
{
    mBase[kind] = doc;
    QTextEdit *edit = editor(kind);
    const bool cover = kind == HeaderFiles::Cover;
    std::unique_ptr<QTextDocument> text = DocRenderer::render(doc, cover ? DocRenderer::mmToPx(doc.pageSetup().bodyWidthMM())
                                                                          : double(kHeaderWidthPx));
    // The editor's first document belongs to it and goes with setDocument(); ours are its children.
    const QPointer<QTextDocument> old = edit->document();
    text->setParent(edit);
    edit->setDocument(text.release());
    if (old && old->parent() == edit)
        delete old;
    // document() reads the page setup and paper colour back from the cover editor.
    if (cover) {
        SRichViewEdit1->setPageSetup(doc.pageSetup());
        SRichViewEdit1->setPaperColor(doc.background());
    }
    // Cleared last, so that setting a document never counts as an edit for isModified.
    edit->document()->setModified(false);
}

// A file that cannot be opened (missing, unreadable) leaves its editor's document as it was and
// says nothing; one that opens but holds no document empties the editor, as reading it would.
bool TFrmYm::LoadHeaderFiles()
{
    bool loaded = true;
    for (int i = 0; i < HeaderFiles::KindCount; ++i) {
        const auto kind = HeaderFiles::Kind(i);
        const QString path = HeaderFiles::path(appPath(), kind);
        if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
            loaded = false;
            continue;
        }
        Document doc = HeaderFiles::emptyDocument(kind);
        if (!HeaderFiles::load(path, doc))
            loaded = false;
        setDocument(kind, doc);
    }
    return loaded;
}

// Each kind is saved on its own. A success updates its base and modified flag, while a failed kind
// stays modified, so mayClose asks again. The result is true only when all kinds were saved, and
// the errors are shown together.
bool TFrmYm::SaveHeaderFiles()
{
    QStringList errors;
    for (int i = 0; i < HeaderFiles::KindCount; ++i) {
        const auto kind = HeaderFiles::Kind(i);
        const Document doc = document(kind);
        QString error;
        if (HeaderFiles::save(HeaderFiles::path(appPath(), kind), doc, &error)) {
            mBase[kind] = doc;
            editor(kind)->document()->setModified(false);
        } else {
            errors << error;
        }
    }
    report(errors);
    return errors.isEmpty();
}

// The mMessage hook replaces the message box when set. The box is parented to the dialog only
// while it is visible.
void TFrmYm::report(const QStringList &errors)
{
    if (errors.isEmpty())
        return;
    const QString text = errors.join(QLatin1Char('\n'));
    if (mMessage)
        mMessage(text);
    else
        QMessageBox::warning(isVisible() ? this : QApplication::activeWindow(), kPrompt, text);
}

// Starts from the last loaded or saved document, so anything the editor cannot hold survives. For
// the cover, the page setup and paper colour come from the cover editor's current values.
Document TFrmYm::document(HeaderFiles::Kind kind) const
{
    Document base = mBase[kind];
    if (kind == HeaderFiles::Cover) {
        base.pageSetup() = SRichViewEdit1->pageSetup();
        base.setBackground(SRichViewEdit1->paperColor());
    }
    return TextDocumentReader::read(*editor(kind)->document(), base);
}

Document TFrmYm::HeaderDocument() const { return document(HeaderFiles::Header); }
Document TFrmYm::FooterDocument() const { return document(HeaderFiles::Footer); }
Document TFrmYm::CoverDocument() const { return document(HeaderFiles::Cover); }

bool TFrmYm::isModified() const
{
    for (int i = 0; i < HeaderFiles::KindCount; ++i) {
        if (editor(HeaderFiles::Kind(i))->document()->isModified())
            return true;
    }
    return false;
}

void TFrmYm::LocalizeEditor()
{
    for (QAction *action : rvActionsResource->findChildren<QAction *>())
        action->setToolTip(action->text());
    RVRuler1->setToolTip(QStringLiteral("垂直标尺（像素）"));
    RVRuler2->setToolTip(QStringLiteral("水平标尺（像素）"));
}

// Every non-spontaneous show replaces the editors with whichever files open, and resets CurEditor
// to the header editor before the combos are synced.
void TFrmYm::FormShow()
{
    LocalizeEditor();
    QFont formFont = font();
    formFont.setPointSize(10);
    setFont(formFont);
    RVRuler2->setMargins(1, 0);
    RVRuler1->setMargins(0, 0);
    CurEditor = RichViewEdit2;
    LoadHeaderFiles();
    CurTextStyleChanged();
}

void TFrmYm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring a minimised window, and
    // reload nothing.
    if (!event->spontaneous())
        FormShow();
}

// The result is not needed here, because SaveHeaderFiles reports its own errors.
void TFrmYm::ToolButton2Click()
{
    SaveHeaderFiles();
}

// The cover tab leaves CurEditor as the header or footer editor chosen last. The action checks are
// refreshed for the newly active editor.
void TFrmYm::bsSkinPageControl2Change(int index)
{
    QWidget *page = PageControl1->widget(index);
    if (page == RichViewEdit2)
        CurEditor = RichViewEdit2;
    else if (page == RichViewEdit3)
        CurEditor = RichViewEdit3;
    rvActionsResource->updateChecks();
}

// A closed tab stays hidden for the rest of the run; its editor stays and still prints.
void TFrmYm::PageControl1Close(int index)
{
    PageControl1->removeTab(index);
}

// Choosing Save returns whether saving succeeded, so a failed save keeps the dialog open. Discard
// closes, and any other answer stays open. The mAsk hook replaces the box when set.
bool TFrmYm::mayClose()
{
    if (!isModified())
        return true;
    const QString question = QStringLiteral("页眉、页脚或封面封底已修改，是否保存？");
    const int answer = mAsk ? mAsk(question) : askSave(this, question);
    if (answer == QMessageBox::Save)
        return SaveHeaderFiles();
    return answer == QMessageBox::Discard;
}

// QDialog routes Escape through reject, so an unsaved change can veto closing.
void TFrmYm::reject()
{
    if (mayClose())
        QDialog::reject();
}

// An empty size list for the family falls back to the standard sizes. The current text is taken
// before clear() and then restored through showSize.
void TFrmYm::listSizes(const QString &family)
{
    QList<int> sizes = QFontDatabase::pointSizes(family);
    if (sizes.isEmpty())
        sizes = QFontDatabase::standardSizes();
    const QString text = cmbFontSize->currentText();
    cmbFontSize->clear();
    for (int size : sizes)
        cmbFontSize->addItem(QString::number(size));
    showSize(text);
}

// The size as the combo's text, with the entry of that size current: an editable combo reports
// a text that differs from its current entry as a choice when it loses the focus.
void TFrmYm::showSize(const QString &text)
{
    // For example, "13" missing from the list leaves the current index as it is but still shows
    // 13.
    const int index = cmbFontSize->findText(text);
    if (index >= 0)
        cmbFontSize->setCurrentIndex(index);
    cmbFontSize->setEditText(text);
}

// Focus stays put when CurEditor is hidden, for example while the cover tab is showing, or when it
// is disabled.
void TFrmYm::focusCurEditor()
{
    if (CurEditor && CurEditor->isVisible() && CurEditor->isEnabled())
        CurEditor->setFocus();
}

// The font name from the combo, applied through the font action when it is an installed font.
void TFrmYm::cmbFontClick()
{
    // Updating is set while the combos are rewritten, so that a handler triggered meanwhile
    // returns at once.
    const QString name = cmbFont->currentText().trimmed();
    if (Updating)
        return;
    {
        Updating = true;
        // The guard clears Updating on every exit, including the beep for an unknown name.
        const auto clear = qScopeGuard([this] { Updating = false; });
        listSizes(name);
        // MatchFixedString matches case-insensitively. For example, "arial" finds "Arial", and the
        // item text gives the name its installed spelling.
        const int index = cmbFont->findText(name, Qt::MatchFixedString);
        if (index < 0) {
            Beep();
            return;
        }
        if (cmbFont->currentIndex() != index)
            cmbFont->setCurrentIndex(index);
    }
    EditorActions &font = *rvActionsResource;
    // changedFields limits applyFont to the font name. dialogEnabled is switched off only around
    // the call and restored afterwards.
    font.dialogEnabled = false;
    font.changedFields = EditorActions::FontName;
    font.fontName = cmbFont->itemText(cmbFont->findText(name, Qt::MatchFixedString));
    font.applyFont();
    font.dialogEnabled = true;
    focusCurEditor();
}

void TFrmYm::cmbFontSizeClick()
{
    if (Updating)
        return;
    const QString text = cmbFontSize->currentText();
    EditorActions &font = *rvActionsResource;
    bool applied = false;
    // A text that is not an integer, or a size that applyFont rejects, only beeps. The text is
    // trimmed because isInteger accepts leading spaces.
    if (isInteger(text)) {
        font.dialogEnabled = false;
        font.changedFields = EditorActions::FontSize;
        font.fontSize = text.trimmed().toInt();
        applied = font.applyFont();
        font.dialogEnabled = true;
    }
    if (!applied)
        Beep();
    focusCurEditor();
}

// The combos show the font at CurEditor's caret; nothing is applied meanwhile.
void TFrmYm::CurTextStyleChanged()
{
    rvActionsResource->updateChecks();
    if (!CurEditor)
        return;
    Updating = true;
    const auto clear = qScopeGuard([this] { Updating = false; });
    // Resolving against the document's default font fills in properties that the caret format
    // leaves unset. The first family is preferred over family(). The size is rounded, so 10.5 pt
    // shows as "11".
    const QFont font = CurEditor->currentCharFormat().font().resolve(CurEditor->document()->defaultFont());
    const QString family = font.families().value(0, font.family());
    const int index = cmbFont->findText(family, Qt::MatchFixedString);
    if (index >= 0)
        cmbFont->setCurrentIndex(index);
    cmbFont->setEditText(family);
    listSizes(family);
    showSize(QString::number(qRound(font.pointSizeF())));
}

// The combo is compared with the active editor's caret font; with no active editor it counts as
// matching, so nothing is applied. Family names compare case-insensitively, and sizes compare as
// the rounded number, so "12" matches 12.4 pt.
bool TFrmYm::showsCaretFont(const QComboBox *combo) const
{
    QTextEdit *edit = activeEditor();
    if (!edit)
        return true;
    const QFont font = edit->currentCharFormat().font().resolve(edit->document()->defaultFont());
    if (combo == cmbFont)
        return combo->currentText().trimmed().compare(font.families().value(0, font.family()), Qt::CaseInsensitive) == 0;
    return combo->currentText().trimmed() == QString::number(qRound(font.pointSizeF()));
}

// Enter in a font combo applies it; so does leaving the combo for another control.
bool TFrmYm::eventFilter(QObject *watched, QEvent *event)
{
    // The event may come from the combo's line edit, so the combo is found through its parent.
    QComboBox *combo = qobject_cast<QComboBox *>(watched);
    if (!combo && watched->parent())
        combo = qobject_cast<QComboBox *>(watched->parent());
    if (combo != cmbFont && combo != cmbFontSize)
        return QDialog::eventFilter(watched, event);
    auto apply = [this, combo] { combo == cmbFont ? cmbFontClick() : cmbFontSizeClick(); };
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            apply();
            // The Enter key is consumed once the font has been applied.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == combo) {
        // Only focus leaving the combo itself counts. Opening its own list (popup reason) or
        // switching windows does not apply anything.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Passing through a combo without changing it applies nothing (and marks no edit).
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !showsCaretFont(combo))
            apply();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace corvanta
