// The header-settings form driven as the user drives it: loading and saving the three files,
// edits reaching the files, closing with unsaved edits, the cover's pages, the font combos.
#include "doc/docformat.h"
#include "doc/pagebreakitem.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "report/coveredit.h"
#include "report/editoractions.h"
#include "report/headerfiles.h"
#include "report/tfrmym.h"
#include "tests/support/filesizelimit.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace corvanta;
using corvanta::testsupport::FileSizeLimit;

namespace {

// Builds the empty document of the given kind and adds one centred paragraph.
Document textDocument(HeaderFiles::Kind kind, const QString &text)
{
    Document doc = HeaderFiles::emptyDocument(kind);
    doc.appendItem(std::make_unique<TextItem>(text, 0, StandardStyles::Centered));
    return doc;
}

// Item texts are joined with no separator, so typing onto the last paragraph reads as one string,
// for example "页脚" + "改" = "页脚改".
QString allText(const Document &doc)
{
    QString text;
    for (int i = 0; i < doc.itemCount(); ++i)
        text += doc.itemText(i);
    return text;
}

// A load failure is a non-fatal expectation carrying the error text, and the document is returned
// as it stands.
Document loadFile(const QString &path)
{
    Document doc;
    QString error;
    EXPECT_TRUE(HeaderFiles::load(path, doc, &error)) << error.toStdString();
    return doc;
}

// The handlers record what the form says and asks, and answer each question with whatever is in
// answer at the time. Beeps are counted in place of sounding.
class FrmYmTest : public testing::Test {
protected:
    void SetUp() override
    {
        appPath = dir.path() + QLatin1Char('/');
        form.setAppPath(appPath);
        form.setMessageHandler([this](const QString &text) { messages << text; });
        form.setQuestionHandler([this](const QString &) { ++questions; return answer; });
        form.Beep = [this] { ++beeps; };
    }

    // Inside a void helper, a failed ASSERT returns only from the helper, not from the calling
    // test.
    void writeFiles(const QString &header, const QString &footer, const Document &cover)
    {
        ASSERT_TRUE(HeaderFiles::save(path(HeaderFiles::Header), textDocument(HeaderFiles::Header, header)));
        ASSERT_TRUE(HeaderFiles::save(path(HeaderFiles::Footer), textDocument(HeaderFiles::Footer, footer)));
        ASSERT_TRUE(HeaderFiles::save(path(HeaderFiles::Cover), cover));
    }

    QString path(HeaderFiles::Kind kind) const { return HeaderFiles::path(appPath, kind); }

    // The page setup and background differ from the defaults, so a save or load that dropped them
    // would show. The page break gives the cover two pages.
    static Document twoPageCover()
    {
        Document doc = textDocument(HeaderFiles::Cover, QStringLiteral("封面标题"));
        doc.pageSetup() = PageSetup{200, 280, 30, 20, 15, 18};
        doc.setBackground(QColor(250, 245, 230));
        doc.appendItem(std::make_unique<PageBreakItem>());
        doc.appendItem(std::make_unique<TextItem>(QStringLiteral("封底说明")));
        return doc;
    }

    // Moving to the end first makes the text join the last paragraph, as in "页眉（未保存）".
    void typeInto(QTextEdit *edit, const QString &text)
    {
        QTextCursor cursor = edit->textCursor();
        cursor.movePosition(QTextCursor::End);
        edit->setTextCursor(cursor);
        edit->insertPlainText(text);
    }

    // Sending Return straight to the line edit acts like typing and pressing Enter. sendEvent
    // delivers it synchronously, so its effect can be checked on the next line.
    void enterInCombo(QComboBox *combo, const QString &text)
    {
        combo->lineEdit()->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(combo->lineEdit(), &press);
    }

    // dir is declared before form and is therefore destroyed after it.
    QTemporaryDir dir;
    QString appPath;
    TFrmYm form;
    QStringList messages;
    int questions = 0;
    // Discard is the answer until a test sets another before closing the form.
    int answer = QMessageBox::Discard;
    int beeps = 0;
};

}  // namespace

TEST_F(FrmYmTest, FirstShowOpensOnTheCoverTabAndLoadsTheThreeFiles)
{
    writeFiles(QStringLiteral("页眉文字"), QStringLiteral("页脚文字"), twoPageCover());
    // FrmYm must already point to the form and CurEditor must still be null before the first show.
    EXPECT_EQ(FrmYm, &form);
    EXPECT_EQ(form.CurEditor, nullptr);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("页眉设置"));
    EXPECT_EQ(form.PageControl1->currentIndex(), 2);
    EXPECT_EQ(form.PageControl1->tabText(2), QStringLiteral("封面封底"));
    // The cover tab is shown, yet the current editor is the header editor.
    EXPECT_EQ(form.CurEditor, form.RichViewEdit2);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form.RichViewEdit2->toPlainText(), QStringLiteral("页眉文字"));
    EXPECT_EQ(form.RichViewEdit3->toPlainText(), QStringLiteral("页脚文字"));
    EXPECT_EQ(form.SRichViewEdit1->pageSetup(), (PageSetup{200, 280, 30, 20, 15, 18}));
    EXPECT_EQ(form.SRichViewEdit1->pageCount(), 2);
    // Loading the three files does not count as an edit.
    EXPECT_FALSE(form.isModified());
}

TEST_F(FrmYmTest, WithoutFilesTheEditorsAreEmptyNothingIsSaidAndSaveCreatesTheFiles)
{
    // Loading with none of the files present returns false, says nothing and leaves the default
    // page setup and styles in place.
    EXPECT_FALSE(form.LoadHeaderFiles());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(form.RichViewEdit2->toPlainText().isEmpty());
    EXPECT_EQ(form.CoverDocument().pageSetup(), StandardStyles::CoverPage());
    EXPECT_EQ(form.HeaderDocument().styles(), StandardStyles::RVStyle1());

    typeInto(form.RichViewEdit2, QStringLiteral("新页眉"));
    EXPECT_TRUE(form.SaveHeaderFiles());  // Files/ does not exist yet
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(allText(loadFile(path(HeaderFiles::Header))), QStringLiteral("新页眉"));
    EXPECT_EQ(loadFile(path(HeaderFiles::Cover)).pageSetup(), StandardStyles::CoverPage());
}

// A file that cannot be opened (missing, or a folder in its place) leaves its editor's document
// as it was, unsaved edits included; one that opens but holds no document empties its editor.
// Nothing is said either way, and the other files load.
TEST_F(FrmYmTest, UnopenedFilesLeaveTheirEditorsAndDamagedOnesEmptyThemSilently)
{
    writeFiles(QStringLiteral("页眉"), QStringLiteral("页脚"), twoPageCover());
    form.show();
    typeInto(form.RichViewEdit2, QStringLiteral("（未保存）"));
    typeInto(form.SRichViewEdit1, QStringLiteral("（未保存）"));
    // The header file is removed and a folder takes the cover's place; neither can be opened, so
    // both editors keep their unsaved text. The footer is rewritten and must load.
    ASSERT_TRUE(QFile::remove(path(HeaderFiles::Header)));
    ASSERT_TRUE(QFile::remove(path(HeaderFiles::Cover)) && QDir().mkdir(path(HeaderFiles::Cover)));
    ASSERT_TRUE(HeaderFiles::save(path(HeaderFiles::Footer), textDocument(HeaderFiles::Footer, QStringLiteral("新页脚"))));

    // The result is false while any file fails to load, even though the footer loaded.
    EXPECT_FALSE(form.LoadHeaderFiles());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form.RichViewEdit2->toPlainText(), QStringLiteral("页眉（未保存）"));
    EXPECT_EQ(form.RichViewEdit3->toPlainText(), QStringLiteral("新页脚"));
    EXPECT_TRUE(allText(form.CoverDocument()).contains(QStringLiteral("（未保存）")));
    EXPECT_EQ(form.CoverDocument().pageSetup(), (PageSetup{200, 280, 30, 20, 15, 18}));

    // The footer now opens but holds only the start of a document. Loading it empties the footer
    // editor and leaves the header as it was.
    QFile footer(path(HeaderFiles::Footer));
    ASSERT_TRUE(footer.open(QIODevice::WriteOnly | QIODevice::Truncate));
    footer.write("<?xml version=\"1.0\"?><corvanta-document version=\"1\"><items><text style=");
    footer.close();
    EXPECT_FALSE(form.LoadHeaderFiles());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(form.RichViewEdit3->toPlainText().isEmpty());
    EXPECT_EQ(form.RichViewEdit2->toPlainText(), QStringLiteral("页眉（未保存）"));
}

TEST_F(FrmYmTest, EditsAndFormattingReachTheSavedFilesAndTheCoverKeepsItsPage)
{
    writeFiles(QStringLiteral("页眉"), QStringLiteral("页脚"), twoPageCover());
    form.show();
    form.PageControl1->setCurrentIndex(0);
    // The cursor spans the header from start to end, so bold covers all of it; the saved header
    // must still be one item.
    QTextCursor cursor(form.RichViewEdit2->document());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    form.RichViewEdit2->setTextCursor(cursor);
    form.rvActionsResource->rvActionFontBold1->trigger();

    form.PageControl1->setCurrentIndex(2);
    typeInto(form.SRichViewEdit1, QStringLiteral("（修订）"));
    // The second entry of the insert-table menu is the 3 × 3 table. The first row, from (0, 0) to
    // (0, 2), is then merged into one cell with colSpan 3.
    form.rvActionsResource->insertTableMenu->actions().at(1)->trigger();  // 3 × 3
    QTextTable *table = form.SRichViewEdit1->textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    QTextCursor cells = table->cellAt(0, 0).firstCursorPosition();
    cells.setPosition(table->cellAt(0, 2).firstCursorPosition().position(), QTextCursor::KeepAnchor);
    form.SRichViewEdit1->setTextCursor(cells);
    form.rvActionsResource->rvActionTableMergeCells1->trigger();
    EXPECT_TRUE(form.isModified());

    // ToolButton2 saves all three files and clears the modified state.
    form.ToolButton2->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(form.isModified());
    const Document header = loadFile(path(HeaderFiles::Header));
    ASSERT_EQ(header.itemCount(), 1);
    EXPECT_TRUE(header.styles().textStyle(header.item(0)->textStyleNo()).bold);
    const Document cover = loadFile(path(HeaderFiles::Cover));
    EXPECT_TRUE(allText(cover).contains(QStringLiteral("（修订）")));
    EXPECT_EQ(cover.pageSetup(), (PageSetup{200, 280, 30, 20, 15, 18}));
    EXPECT_EQ(cover.background(), QColor(250, 245, 230));
    const TableItem *saved = nullptr;
    for (int i = 0; i < cover.itemCount() && !saved; ++i)
        saved = dynamic_cast<const TableItem *>(cover.item(i));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->rowCount(), 3);
    ASSERT_NE(saved->cell(0, 0), nullptr);
    EXPECT_EQ(saved->cell(0, 0)->colSpan(), 3);
    int breaks = 0;
    // Adding the bool to the int counts the page breaks; adding the table must not add a second
    // one.
    for (int i = 0; i < cover.itemCount(); ++i)
        breaks += cover.item(i)->kind() == ItemKind::PageBreak;
    EXPECT_EQ(breaks, 1);
}

// A 300 % title saved from the editor loads again at 300 %, also after its first characters got
// another font or size there, and saving it again and again changes nothing.
TEST_F(FrmYmTest, LineSpacingSavedFromTheEditorLoadsBackUnchanged)
{
    const struct
    {
        const char *label;
        const char *family;
        double sizePt;
    } cases[] = {
        {"as loaded", nullptr, 0},
        {"first characters 6 pt", nullptr, 6},
        {"first characters 72 pt", nullptr, 72},
        {"first characters Arial 9 pt", "Arial", 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case builds a new header whose only paragraph uses an added paragraph style at 300
        // % line spacing.
        Document header = HeaderFiles::emptyDocument(HeaderFiles::Header);
        ParaStyle title = header.styles().paraStyle(StandardStyles::Centered);
        title.lineSpacingPercent = 300;
        const int para = header.styles().addParaStyle(title);
        header.appendItem(std::make_unique<TextItem>(QStringLiteral("公司财务诊断报告"), StandardStyles::Heading, para));
        ASSERT_TRUE(HeaderFiles::save(path(HeaderFiles::Header), header));
        form.LoadHeaderFiles();
        messages.clear();  // no footer and cover yet
        // Two characters get another size, and one case also another family, so the paragraph
        // saves with mixed character formats.
        if (c.sizePt > 0) {
            QTextCursor cursor(form.RichViewEdit2->document());
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
            QTextCharFormat format;
            format.setFontPointSize(c.sizePt);
            if (c.family)
                format.setFontFamilies({QString::fromLatin1(c.family)});
            cursor.mergeCharFormat(format);
        }
        // Three save-and-reload rounds: each save starts from what the previous one loaded, and
        // line spacing must stay at 300 every time.
        for (int save = 1; save <= 3; ++save) {
            form.ToolButton2->click();
            ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
            const Document saved = loadFile(path(HeaderFiles::Header));
            ASSERT_GT(saved.itemCount(), 0);
            EXPECT_EQ(saved.styles().paraStyle(saved.item(0)->paraStyleNo()).lineSpacingPercent, 300) << "save " << save;
            form.LoadHeaderFiles();
        }
    }
}

TEST_F(FrmYmTest, ClosingWithUnsavedEditsAsksAndKeepsThemUntilTheNextShow)
{
    writeFiles(QStringLiteral("页眉"), QStringLiteral("页脚"), twoPageCover());
    form.show();
    typeInto(form.RichViewEdit3, QStringLiteral("改"));

    // Cancel keeps the form open, and the single question shows it was asked once.
    answer = QMessageBox::Cancel;
    form.close();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(form.isVisible());

    answer = QMessageBox::Discard;
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(allText(form.FooterDocument()), QStringLiteral("页脚改"));  // printing still sees it
    EXPECT_EQ(allText(loadFile(path(HeaderFiles::Footer))), QStringLiteral("页脚"));

    // Showing again reloads from the files, so the discarded "改" is gone from the editor.
    form.show();
    EXPECT_EQ(form.RichViewEdit3->toPlainText(), QStringLiteral("页脚"));
    typeInto(form.RichViewEdit3, QStringLiteral("存"));
    answer = QMessageBox::Save;
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(allText(loadFile(path(HeaderFiles::Footer))), QStringLiteral("页脚存"));

    const int asked = questions;
    form.show();
    // With no edit since the show, closing asks nothing.
    form.close();  // nothing edited: no question
    EXPECT_EQ(questions, asked);
}

TEST_F(FrmYmTest, FontCombosApplyInstalledNamesAndWholeSizesAndBeepOtherwise)
{
    writeFiles(QStringLiteral("页眉"), QStringLiteral("页脚"), twoPageCover());
    form.show();
    form.activateWindow();
    form.PageControl1->setCurrentIndex(0);
    form.RichViewEdit2->selectAll();

    // An installed family typed in other letter case, as "arial" for Arial.
    ASSERT_GT(form.cmbFont->count(), 1);
    // The last family in the combo is typed in lower case; it is accepted, and the editor gets the
    // installed spelling.
    const QString family = form.cmbFont->itemText(form.cmbFont->count() - 1);
    enterInCombo(form.cmbFont, family.toLower());
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(form.RichViewEdit2->currentCharFormat().fontFamilies().toStringList().value(0), family);
    enterInCombo(form.cmbFont, QStringLiteral("没有这种字体"));
    EXPECT_EQ(beeps, 1);

    enterInCombo(form.cmbFontSize, QStringLiteral("11"));
    EXPECT_EQ(beeps, 1);
    EXPECT_DOUBLE_EQ(form.RichViewEdit2->currentCharFormat().fontPointSize(), 11.0);
    // Each bad size beeps and leaves 11 pt, so the total is 1 + 3 = 4 beeps: a fraction, a
    // non-number and zero are all refused.
    for (const char *bad : {"11.5", "大", "0"}) {
        enterInCombo(form.cmbFontSize, QString::fromUtf8(bad));
        EXPECT_DOUBLE_EQ(form.RichViewEdit2->currentCharFormat().fontPointSize(), 11.0) << bad;
    }
    EXPECT_EQ(beeps, 4);
    // The size that reaches the saved header is 11 pt.
    form.SaveHeaderFiles();
    const Document header = loadFile(path(HeaderFiles::Header));
    EXPECT_DOUBLE_EQ(header.styles().textStyle(header.item(0)->textStyleNo()).sizePt, 11.0);
}

TEST_F(FrmYmTest, OnTheCoverTabTheCombosApplyToTheCoverAndReportOnTheHeader)
{
    writeFiles(QStringLiteral("页眉"), QStringLiteral("页脚"), twoPageCover());
    form.show();
    ASSERT_EQ(form.PageControl1->currentIndex(), 2);
    EXPECT_EQ(form.cmbFontSize->currentText(), QStringLiteral("12"));  // the header's 宋体 12
    form.SRichViewEdit1->selectAll();
    enterInCombo(form.cmbFontSize, QStringLiteral("20"));
    EXPECT_EQ(beeps, 0);
    // Entering 20 on the cover tab sizes the cover's selection, while the header editor,
    // unfocused, stays at its own size.
    EXPECT_DOUBLE_EQ(form.SRichViewEdit1->currentCharFormat().fontPointSize(), 20.0);
    EXPECT_FALSE(form.RichViewEdit2->hasFocus());
    EXPECT_NE(form.RichViewEdit2->currentCharFormat().fontPointSize(), 20.0);

    // Going to the footer tab makes the footer editor current. Going back to the cover tab keeps
    // it current, so the cover tab does not change CurEditor.
    form.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form.CurEditor, form.RichViewEdit3);
    form.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(form.CurEditor, form.RichViewEdit3);
}

TEST_F(FrmYmTest, AClosedTabStaysHiddenAndItsEditorStillHoldsTheDocument)
{
    writeFiles(QStringLiteral("页眉"), QStringLiteral("页脚"), twoPageCover());
    form.show();
    // Closing tab 0 removes the header editor from the tabs; its document stays readable, and the
    // tab stays gone after closing and showing the form again.
    emit form.PageControl1->tabCloseRequested(0);
    EXPECT_EQ(form.PageControl1->count(), 2);
    EXPECT_EQ(form.PageControl1->indexOf(form.RichViewEdit2), -1);
    EXPECT_EQ(allText(form.HeaderDocument()), QStringLiteral("页眉"));
    form.close();
    form.show();
    EXPECT_EQ(form.PageControl1->count(), 2);
}

TEST_F(FrmYmTest, LeavingASizeComboAppliesOnlyAChangedSize)
{
    writeFiles(QStringLiteral("页眉"), QStringLiteral("页脚"), twoPageCover());
    form.show();
    form.PageControl1->setCurrentIndex(0);
    form.RichViewEdit2->selectAll();
    // CurTextStyleChanged fills the size combo from the selection, so leaving it untouched
    // compares equal and marks nothing as modified.
    form.CurTextStyleChanged();
    auto leave = [this] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(form.cmbFontSize, &out);
    };
    leave();
    EXPECT_FALSE(form.isModified());
    EXPECT_EQ(beeps, 0);
    // Only a changed size applies on focus out: 16 pt reaches the editor and the form counts as
    // modified.
    form.cmbFontSize->setEditText(QStringLiteral("16"));
    leave();
    EXPECT_TRUE(form.isModified());
    EXPECT_DOUBLE_EQ(form.RichViewEdit2->currentCharFormat().fontPointSize(), 16.0);
}

// "&Save" under a file-size limit (ulimit -f): the program lives on, the message names the file
// that did not fit and why, and that file keeps its old content.
TEST_F(FrmYmTest, ASaveCutShortByTheFileSizeLimitNamesTheFileAndKeepsIt)
{
    writeFiles(QStringLiteral("页眉"), QStringLiteral("页脚"), twoPageCover());
    form.LoadHeaderFiles();
    // The header file's bytes are read before the edit so they can be compared after the failed
    // save.
    const QByteArray oldHeader = [&] {
        QFile file(path(HeaderFiles::Header));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The 2000 repetitions make the header far larger than the 16 KiB limit set below.
    typeInto(form.RichViewEdit2, QStringLiteral("很长的页眉").repeated(2000));
    {
        // The limit applies only inside this block and is lifted when limit goes out of scope.
        const FileSizeLimit limit(16 * 1024);
        form.ToolButton2->click();
    }
    // Exactly one message: it names R1 and the cause, and must not name R2.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("R1")) && messages[0].contains(QStringLiteral("文件过大")))
        << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(QStringLiteral("R2")));
    QFile header(path(HeaderFiles::Header));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    EXPECT_EQ(header.readAll(), oldHeader);
    // The folder holds only R1, R2 and R3, with no file left over from the failed write, and the
    // form still counts as modified.
    EXPECT_EQ(QDir(appPath + QStringLiteral("Files")).entryList(QDir::Files),
              QStringList({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}));
    EXPECT_TRUE(form.isModified());
}

TEST_F(FrmYmTest, AFailedSaveOnClosingKeepsTheFormOpenAndNamesTheFile)
{
    form.LoadHeaderFiles();
    messages.clear();
    // A plain file named Files means the folder cannot be created, so saving the header fails.
    QFile blocker(appPath + QStringLiteral("Files"));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    form.show();
    messages.clear();
    typeInto(form.RichViewEdit2, QStringLiteral("页眉"));
    answer = QMessageBox::Save;
    // With Save answered and the save failing, the form stays open and modified, one message names
    // Files, and the typed text stays in the header document.
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isModified());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Files"))) << messages[0].toStdString();
    EXPECT_EQ(allText(form.HeaderDocument()), QStringLiteral("页眉"));
}
