#pragma once
// The header-settings form FrmYm ("页眉设置"): edits the page header (RichViewEdit2), the page
// footer (RichViewEdit3) and the two-page cover (SRichViewEdit1) and keeps them in Files/R1,
// R2 and R3. Pagination, preview and printing take the documents from the editors
// (HeaderDocument(), FooterDocument(), CoverDocument()), unsaved edits included.

#include "doc/document.h"
#include "report/headerfiles.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QFontComboBox;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace corvanta {

class CoverEdit;
class EditorActions;
class PageRuler;

class TFrmYm : public QDialog {
    Q_OBJECT

public:
    explicit TFrmYm(QWidget *parent = nullptr);
    ~TFrmYm() override;

    // The program folder ("/"-ended) of the files; unset: the main window's AppPath.
    void setAppPath(const QString &appPath) { mAppPath = appPath; }
    QString appPath() const;
    // Where save failures are reported; unset: a "系统提示" message box.
    void setMessageHandler(std::function<void(const QString &text)> handler) { mMessage = std::move(handler); }
    // Asks whether to save unsaved edits on closing; answers QMessageBox::Save, Discard or
    // Cancel. Unset: a "系统提示" question box.
    void setQuestionHandler(std::function<int(const QString &text)> handler) { mAsk = std::move(handler); }
    // The system beep of the font combos (replaceable for tests).
    std::function<void()> Beep;

    // Loads Files/R1, R2, R3 into the three editors, without a message: a file that cannot be
    // opened leaves its editor's document as it was, one that holds no document empties it; the
    // other files are loaded all the same. False when a file did not load.
    bool LoadHeaderFiles();
    // Writes the three editors' whole documents to the files; failures are reported by name.
    bool SaveHeaderFiles();
    void LocalizeEditor();

    // The documents as they stand in the editors (style sheet RVStyle1; the cover with its
    // page size, margins and background).
    Document HeaderDocument() const;
    Document FooterDocument() const;
    Document CoverDocument() const;
    Document document(HeaderFiles::Kind kind) const;
    // Whether an editor holds edits that are not in its file.
    bool isModified() const;

    // Components.
    QToolBar *ToolBarMain = nullptr;
    QToolBar *ToolBarBorders = nullptr;
    QToolBar *ToolBarTable = nullptr;
    QToolBar *ToolBarFormat = nullptr;
    QToolBar *ToolBarFont = nullptr;
    QToolButton *ToolButton2 = nullptr;  // "&Save"
    QFontComboBox *cmbFont = nullptr;
    QComboBox *cmbFontSize = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTextEdit *RichViewEdit2 = nullptr;  // page header
    QTextEdit *RichViewEdit3 = nullptr;  // page footer
    CoverEdit *SRichViewEdit1 = nullptr; // cover and back cover
    PageRuler *RVRuler1 = nullptr;       // vertical
    PageRuler *RVRuler2 = nullptr;       // horizontal
    EditorActions *rvActionsResource = nullptr;

    // The editor the font combos report on and return the focus to; nullptr until first shown.
    QTextEdit *CurEditor = nullptr;
    bool Updating = false;

    // The editor of the active tab: the one the editing actions act on.
    QTextEdit *activeEditor() const;
    QTextEdit *editor(HeaderFiles::Kind kind) const;

    // Event handlers.
    void FormShow();
    void ToolButton2Click();
    void bsSkinPageControl2Change(int index);
    void PageControl1Close(int index);
    void cmbFontClick();
    void cmbFontSizeClick();
    void CurTextStyleChanged();
    // Closing (Esc, the close button): asks first when there are unsaved edits.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBars();
    void buildFontBar();
    void buildPages();
    void setDocument(HeaderFiles::Kind kind, const Document &doc);
    void setUnmodified();
    void listSizes(const QString &family);
    void showSize(const QString &text);
    void focusCurEditor();
    // Whether the combo shows what the active editor has at its caret already.
    bool showsCaretFont(const QComboBox *combo) const;
    // On closing with unsaved edits: save them, keep them in the editors, or stay open.
    bool mayClose();
    void report(const QStringList &errors);

    QString mAppPath;
    std::function<void(const QString &)> mMessage;
    std::function<int(const QString &)> mAsk;
    std::array<Document, HeaderFiles::KindCount> mBase;
};

extern TFrmYm *FrmYm;

}  // namespace corvanta
