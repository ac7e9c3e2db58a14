// The header editor's editing actions, fired on the header tab, and what of them reaches the
// saved file Files/R1.
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "report/editoractions.h"
#include "report/findreplace.h"
#include "report/headerfiles.h"
#include "report/tableediting.h"
#include "report/tfrmym.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <gtest/gtest.h>

#include <functional>

using namespace corvanta;

namespace {

class FrmYmActionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash lets paths be built by plain concatenation, as appPath + "Files" does
        // in the header-settings tests.
        appPath = dir.path() + QLatin1Char('/');
        // The header file is written before setAppPath and show, so the form opens on these two
        // paragraphs and every case starts from a file it can reload.
        Document header = HeaderFiles::emptyDocument(HeaderFiles::Header);
        header.appendItem(std::make_unique<TextItem>(QStringLiteral("第一段")));
        header.appendItem(std::make_unique<TextItem>(QStringLiteral("第二段")));
        ASSERT_TRUE(HeaderFiles::save(HeaderFiles::path(appPath, HeaderFiles::Header), header));
        form.setAppPath(appPath);
        // Messages are dropped so that no dialog waits for an answer while actions run.
        form.setMessageHandler([](const QString &) {});
        form.show();
        // The form first shows on tab 2, the cover, so the header tab is selected before the
        // editor and action set are taken.
        form.PageControl1->setCurrentIndex(0);
        edit = form.RichViewEdit2;
        actions = form.rvActionsResource;
    }

    void selectAll() { edit->selectAll(); }

    // Saving through the form and loading the header file again means assertions see what the file
    // kept, not what the editor shows. EXPECT is used because gtest's ASSERT macros can only
    // return from void functions.
    Document saved()
    {
        EXPECT_TRUE(form.SaveHeaderFiles());
        Document doc;
        EXPECT_TRUE(HeaderFiles::load(HeaderFiles::path(appPath, HeaderFiles::Header), doc));
        return doc;
    }

    // Scans the items in order and returns the first table, or nullptr when there is none; the
    // delete-table check relies on that nullptr.
    const TableItem *firstTable(const Document &doc)
    {
        for (int i = 0; i < doc.itemCount(); ++i) {
            if (auto *table = dynamic_cast<const TableItem *>(doc.item(i)))
                return table;
        }
        return nullptr;
    }

    // dir is declared before form, so members are destroyed in reverse order: the form goes first
    // and the temporary folder is removed after it.
    QTemporaryDir dir;
    QString appPath;
    TFrmYm form;
    // Both pointers refer to objects reached through form and live only as long as it does.
    QTextEdit *edit = nullptr;
    EditorActions *actions = nullptr;
};

}  // namespace

// Each case triggers one action on the whole selection, saves, and reads the matching style of
// each saved item back through its style numbers.
TEST_F(FrmYmActionsTest, CharacterAndParagraphActionsAreKeptInTheSavedStyles)
{
    const struct {
        const char *what;
        std::function<QAction *(EditorActions &)> action;
        std::function<bool(const TextStyle &, const ParaStyle &)> holds;
    } cases[] = {
        {"italic", [](EditorActions &a) { return a.rvActionFontItalic1; },
         [](const TextStyle &t, const ParaStyle &) { return t.italic; }},
        {"underline", [](EditorActions &a) { return a.rvActionFontUnderline1; },
         [](const TextStyle &t, const ParaStyle &) { return t.underline; }},
        {"strikeout", [](EditorActions &a) { return a.rvActionFontStrikeout1; },
         [](const TextStyle &t, const ParaStyle &) { return t.strikeOut; }},
        {"overline", [](EditorActions &a) { return a.rvActionFontOverline1; },
         [](const TextStyle &t, const ParaStyle &) { return t.overline; }},
        {"superscript", [](EditorActions &a) { return a.rvActionSuperscript1; },
         [](const TextStyle &t, const ParaStyle &) { return t.script == TextStyle::Script::Superscript; }},
        {"grow", [](EditorActions &a) { return a.rvActionFontGrowOnePoint1; },
         [](const TextStyle &t, const ParaStyle &) { return t.sizePt == 13; }},
        {"centre", [](EditorActions &a) { return a.rvActionAlignCenter; },
         [](const TextStyle &, const ParaStyle &p) { return p.alignment == ParaStyle::Align::Center; }},
        {"right", [](EditorActions &a) { return a.rvActionAlignRight1; },
         [](const TextStyle &, const ParaStyle &p) { return p.alignment == ParaStyle::Align::Right; }},
        {"indent", [](EditorActions &a) { return a.rvActionIndentInc1; },
         [](const TextStyle &, const ParaStyle &p) { return qAbs(p.leftIndentPt - 24) < 0.5; }},
    };
    for (const auto &c : cases) {
        // This reloads the file the previous case saved, so earlier formatting carries over; each
        // holds check tests only its own property. Grow expects 13 pt, one point above the
        // header's 12 pt text, and indent expects 24 pt within 0.5 pt because the value is a
        // double.
        form.LoadHeaderFiles();
        selectAll();
        c.action(*actions)->trigger();
        const Document doc = saved();
        // Two items are required: a formatting action must neither split nor merge the paragraphs.
        ASSERT_EQ(doc.itemCount(), 2) << c.what;
        for (int i = 0; i < 2; ++i) {
            const DocItem *item = doc.item(i);
            EXPECT_TRUE(c.holds(doc.styles().textStyle(item->textStyleNo()), doc.styles().paraStyle(item->paraStyleNo())))
                << c.what << " item " << i;
        }
    }
}

// Numbering shows in the editor's plain text as "1. " and "2. ". A second trigger on the same
// selection removes the marks, and bullets reach the saved items as part of their text.
TEST_F(FrmYmActionsTest, BulletsAndNumberingMarkTheParagraphsAndTakeTheMarksAwayAgain)
{
    selectAll();
    actions->rvActionParaNumbering1->trigger();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("1. 第一段\n2. 第二段"));
    selectAll();
    actions->rvActionParaNumbering1->trigger();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("第一段\n第二段"));
    selectAll();
    actions->rvActionParaBullets1->trigger();
    const Document doc = saved();
    // Only the first and last items are joined, so the check holds whatever lies between them.
    EXPECT_EQ(doc.itemText(0) + doc.itemText(doc.itemCount() - 1), QStringLiteral("• 第一段• 第二段"));
}

// findNext selects the match and returns false when the text is absent. replaceAll returns 2, one
// for each "段".
TEST_F(FrmYmActionsTest, FindAndReplaceWorkOnTheWholeDocument)
{
    EXPECT_TRUE(FindReplace::findNext(*edit, QStringLiteral("二")));
    EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("二"));
    EXPECT_FALSE(FindReplace::findNext(*edit, QStringLiteral("三")));
    EXPECT_EQ(FindReplace::replaceAll(*edit, QStringLiteral("段"), QStringLiteral("节")), 2);
    // An empty search string replaces nothing and returns 0. The single undo below then restores
    // both paragraphs, so the two replacements form one undo step and this call added none.
    EXPECT_EQ(FindReplace::replaceAll(*edit, QString(), QStringLiteral("x")), 0);
    edit->undo();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("第一段\n第二段"));  // one undo step
}

TEST_F(FrmYmActionsTest, TableCommandsShapeTheSavedTableAndDoNothingOutsideOne)
{
    // With the caret outside any table, every table command must leave the text unchanged.
    for (QAction *a : {actions->rvActionTableInsertColRight1, actions->rvActionTableDeleteRows1,
                       actions->rvActionTableMergeCells1, actions->rvActionTableSplitCells1,
                       actions->rvActionTableCellNoBorders1, actions->rvActionTableCellLeftBorder1,
                       actions->rvActionTableDeleteTable1})
        a->trigger();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("第一段\n第二段"));
    // This fails only if the document both has an undo step and is modified, that is, if a command
    // made an edit.
    EXPECT_FALSE(edit->document()->isUndoAvailable() && edit->document()->isModified());

    QTextCursor end = edit->textCursor();
    end.movePosition(QTextCursor::End);
    edit->setTextCursor(end);
    // The row counts traced in the comments end at 3 × 2. The middle row, row 1, is then selected
    // from cell (1, 0) to cell (1, 1) and merged into one cell with colSpan 2.
    actions->insertTableMenu->actions().at(0)->trigger();  // 2 × 2, caret in the first cell
    actions->rvActionTableInsertColRight1->trigger();      // 2 × 3
    actions->rvActionTableInsertRowsBelow1->trigger();     // 3 × 3
    actions->rvActionTableDeleteCols1->trigger();          // 3 × 2
    QTextTable *table = edit->textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    // Anchoring in one cell and moving the position to another with KeepAnchor selects a rectangle
    // of cells, here the whole middle row.
    QTextCursor row = table->cellAt(1, 0).firstCursorPosition();
    row.setPosition(table->cellAt(1, 1).firstCursorPosition().position(), QTextCursor::KeepAnchor);
    edit->setTextCursor(row);
    actions->rvActionTableMergeCells1->trigger();
    actions->rvActionTableCellNoBorders1->trigger();

    const Document doc = saved();
    const TableItem *kept = firstTable(doc);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->rowCount(), 3);
    EXPECT_EQ(kept->columnCount(), 2);
    ASSERT_NE(kept->cell(1, 0), nullptr);
    EXPECT_EQ(kept->cell(1, 0)->colSpan(), 2);
    // "No borders" on the merged cell: its lines go, the neighbours' lines facing it too.
    EXPECT_EQ(kept->cell(1, 0)->borders(), CellBorders::all(0));
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(kept->cell(0, c)->borders().bottom, 0) << c;
        EXPECT_EQ(kept->cell(0, c)->borders().top, CellBorders::DefaultPt) << c;
        EXPECT_EQ(kept->cell(2, c)->borders().top, 0) << c;
        EXPECT_EQ(kept->cell(2, c)->borders().bottom, CellBorders::DefaultPt) << c;
    }

    // The caret goes into the merged cell so that split and delete-table act on this table. After
    // saving, firstTable must then find none.
    edit->setTextCursor(table->cellAt(1, 0).firstCursorPosition());
    actions->rvActionTableSplitCells1->trigger();
    actions->rvActionTableDeleteTable1->trigger();
    EXPECT_EQ(firstTable(saved()), nullptr);
}

// The side commands draw or clear one side of the selected cells and of the cells facing them,
// their check marks follow the caret's cell, all and no borders act on the selection only, and
// the saved file keeps every cell's sides.
TEST_F(FrmYmActionsTest, CellBorderCommandsActOnTheSelectedCells)
{
    QTextCursor end = edit->textCursor();
    end.movePosition(QTextCursor::End);
    edit->setTextCursor(end);
    // The table goes after the existing paragraphs, so it is the first and only table in the saved
    // document.
    ASSERT_TRUE(TableEditing::insertTable(*edit, 3, 3));
    QTextTable *table = edit->textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    // A single cell gets only a caret. Otherwise the anchor is in the first cell and the position
    // in the last, which selects the rectangle between them.
    auto select = [&](int row, int col, int lastRow, int lastCol) {
        QTextCursor cursor = table->cellAt(row, col).firstCursorPosition();
        if (lastRow != row || lastCol != col)
            cursor.setPosition(table->cellAt(lastRow, lastCol).firstCursorPosition().position(), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    };
    // Clearing every border first means each side counted below comes only from the commands that
    // follow.
    select(0, 0, 2, 2);
    actions->rvActionTableCellNoBorders1->trigger();
    select(1, 1, 1, 1);
    EXPECT_FALSE(actions->rvActionTableCellLeftBorder1->isChecked());
    // Drawing the left side of cell (1, 1) also draws the right side of cell (1, 0); see
    // expected[1][0].
    actions->rvActionTableCellLeftBorder1->trigger();
    EXPECT_TRUE(actions->rvActionTableCellLeftBorder1->isChecked());
    select(0, 0, 0, 1);
    actions->rvActionTableCellTopBorder1->trigger();
    select(2, 2, 2, 2);
    actions->rvActionTableCellBottomBorder1->trigger();
    actions->rvActionTableCellRightBorder1->trigger();
    select(2, 0, 2, 0);
    // All borders on cell (2, 0) sets its four sides plus the bottom of (1, 0) and the left of (2,
    // 1), the sides facing it.
    actions->rvActionTableCellAllBorders1->trigger();
    select(1, 1, 1, 1);
    EXPECT_TRUE(actions->rvActionTableCellLeftBorder1->isChecked());
    EXPECT_FALSE(actions->rvActionTableCellRightBorder1->isChecked());
    actions->rvActionTableCellRightBorder1->trigger();
    // The undo also clears the facing left side of cell (1, 2), which expected keeps at zero, so
    // both cells' changes were one step.
    edit->undo();  // one command, one undo step
    EXPECT_FALSE(TableEditing::hasCellBorder(*edit, TableEditing::Right));

    const Document doc = saved();
    const TableItem *kept = firstTable(doc);
    ASSERT_NE(kept, nullptr);
    const double on = CellBorders::DefaultPt;
    // Each entry reads left, top, right, bottom, the order the failure message prints. Cell (2, 2)
    // gets right and bottom only, and the cell above it keeps its bottom side at zero.
    const CellBorders expected[3][3] = {
        {{0, on, 0, 0}, {0, on, 0, 0}, {0, 0, 0, 0}},
        {{0, 0, on, on}, {on, 0, 0, 0}, {0, 0, 0, 0}},
        {{on, on, on, on}, {on, 0, 0, 0}, {0, 0, on, on}},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const CellBorders &b = kept->cell(r, c)->borders();
            EXPECT_EQ(b, expected[r][c]) << "cell " << r << "," << c << ": " << b.left << " " << b.top << " " << b.right
                                         << " " << b.bottom;
        }
}
