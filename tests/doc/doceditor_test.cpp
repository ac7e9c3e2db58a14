// Caret operations of the document editor, as the full report, the contents and the template
// fill use them.
#include "doc/doceditor.h"
#include "doc/docformat.h"
#include "doc/pagebreakitem.h"
#include "doc/pictureitem.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// One line per item: kind, text style, paragraph style, "|" when it starts a paragraph, tag, text.
QString describe(const Document &doc)
{
    // Builds one line per item in document order, so an expected string shows at a glance where
    // paragraphs start (the leading '|') and where items were split or joined.
    QStringList lines;
    for (const auto &item : doc.items()) {
        QString line = item->startsParagraph() ? QStringLiteral("|") : QString();
        // Only text items print numbers, text style first: 'T5.1' is text style 5 in paragraph
        // style 1. Every other item prints its kind only.
        if (const TextItem *text = item->asText())
            line += QStringLiteral("T%1.%2").arg(text->textStyleNo()).arg(text->paraStyleNo());
        else
            line += item->isTable() ? QStringLiteral("Table") : item->isPicture() ? QStringLiteral("Pic")
                                                                              : QStringLiteral("Break");
        if (!item->tag().isEmpty())
            line += QStringLiteral("#") + item->tag();
        // The text follows a blank, so an empty text item ends its line in a trailing blank, as in
        // '|T0.0 '.
        if (const TextItem *text = item->asText())
            line += QStringLiteral(" ") + text->text();
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// Tagging comes before the '\r' so the tag lands on the heading's own item. The first test's
// expected items show '#10' on the heading and no tag on the paragraph after it.
void writeHeading(DocEditor &editor, int style, const QString &text, const QString &nodeId)
{
    // Paragraph style 0 on every heading, so headings differ only by text style: 1 for the first
    // level and 2 for the second in the first test.
    editor.setCurrentTextStyle(style);
    editor.setCurrentParaStyle(0);
    editor.insertText(text);
    editor.setCaretItemTag(nodeId);
    editor.insertText(QStringLiteral("\r"));
}

// A small block to insert, built on the RvAnlalyseDocument style sheet rather than the editor's:
// an untagged body paragraph and a 2 x 2 table tagged 'Visible=0'.
Document moduleReport()
{
    Document doc = StandardStyles::RvAnlalyseDocument();
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("正文"), 0, 0));
    auto table = std::make_unique<TableItem>(2, 2);
    table->setTag(QStringLiteral("Visible=0"));
    doc.appendItem(std::move(table));
    return doc;
}

}  // namespace

TEST(DocEditor, HeadingsThenContentsAbovePageBreak)
{
    Document doc = StandardStyles::RVViewDocument();
    DocEditor editor(&doc);
    writeHeading(editor, 1, QStringLiteral("一、偿债能力"), QStringLiteral("10"));
    writeHeading(editor, 2, QStringLiteral("  1、短期偿债"), QStringLiteral("11"));
    // The block goes in as saved bytes. Its body text and table land between the second heading
    // and the third with their tag kept, as the expected items show.
    ASSERT_TRUE(editor.insertDocument(DocFormat::save(moduleReport())));
    // Ends the paragraph after the inserted table. The third heading's text then fills the new
    // empty paragraph, so no empty item stands between the table and that heading.
    editor.insertText(QStringLiteral("\r"));
    writeHeading(editor, 1, QStringLiteral("二、盈利能力"), QStringLiteral("20"));

    // Contents: a page break in front of the body, then the lines from the last to the first.
    editor.format();
    // The expected items put this break in front of the first heading, and every later insertion
    // in front of the break.
    ASSERT_TRUE(editor.insertPageBreak());
    editor.format();
    for (const QString &line : {QStringLiteral("二、盈利能力__2"), QStringLiteral("一、偿债能力__1")}) {
        editor.setCurrentParaStyle(1);
        editor.setCurrentTextStyle(5);
        // With CaretPlacement::Before the caret stays in front of what was inserted, so each later
        // line lands above the earlier one.
        editor.insertText(line + QStringLiteral("\r"), DocEditor::CaretPlacement::Before);
    }
    editor.setCurrentTextStyle(8);
    // An empty paragraph in text style 8 goes in front of the contents lines. It shows in the
    // result as '|T8.1 ' under the title.
    editor.insertText(QStringLiteral("\r"), DocEditor::CaretPlacement::Before);
    editor.setCurrentParaStyle(1);
    editor.setCurrentTextStyle(8);
    editor.insertText(QStringLiteral("目录\r"));
    editor.format();

    EXPECT_EQ(describe(doc).toStdString(),
              "|T8.1 目录\n"
              "|T8.1 \n"
              "|T5.1 一、偿债能力__1\n"
              "|T5.1 二、盈利能力__2\n"
              "|T5.1 \n"
              "|Break\n"
              "|T1.0#10 一、偿债能力\n"
              "|T2.0#11   1、短期偿债\n"
              "|T0.0 正文\n"
              "|Table#Visible=0\n"
              "|T1.0#20 二、盈利能力\n"
              "|T1.0 ");
    // The caret ends on item 0, the title, with format() the last call before this check.
    EXPECT_EQ(editor.caretItem(), 0);
}

TEST(DocEditor, ContentsOfAnEmptyReportAreTitleAndEmptyParagraph)
{
    Document doc = StandardStyles::RVViewDocument();
    DocEditor editor(&doc);
    // The same steps as the contents of the first test, on a document with no body. The break
    // leaves an empty T0.0 paragraph on each side of it, and the contents add only the title and
    // one empty line.
    editor.format();
    editor.insertPageBreak();
    editor.format();
    editor.setCurrentTextStyle(8);
    editor.insertText(QStringLiteral("\r"), DocEditor::CaretPlacement::Before);
    editor.setCurrentParaStyle(1);
    editor.insertText(QStringLiteral("目录\r"));
    EXPECT_EQ(describe(doc).toStdString(), "|T8.1 目录\n|T8.1 \n|T0.0 \n|Break\n|T0.0 ");
}

TEST(DocEditor, PageBreakAtStartMiddleAndEndOfAParagraph)
{
    // offset is the caret's place in 'ab', items the expected describe() output, caretItem where
    // the caret must end.
    struct Case {
        int offset;
        const char *items;
        int caretItem;
    } cases[] = {
        {0, "|T0.0 \n|Break\n|T0.0 ab\n|T0.0 c", 2},
        {1, "|T0.0 a\n|Break\n|T0.0 b\n|T0.0 c", 2},
        {2, "|T0.0 ab\n|Break\n|T0.0 c", 2},
    };
    // 'ab\rc' gives items 'ab' and 'c'. Offset 0 puts an empty paragraph before the break and
    // keeps 'ab' whole. Offset 1 splits it into 'a' and 'b'. Offset 2, the end, adds no empty
    // paragraph, so the break sits just before 'c'. In all three cases the caret ends on item 2,
    // right after the break.
    for (const Case &c : cases) {
        Document doc = StandardStyles::RVViewDocument();
        DocEditor editor(&doc);
        editor.insertText(QStringLiteral("ab\rc"));
        editor.setCaret(0, c.offset);
        ASSERT_TRUE(editor.insertPageBreak());
        EXPECT_EQ(describe(doc).toStdString(), c.items) << "offset " << c.offset;
        EXPECT_EQ(editor.caretItem(), c.caretItem);
    }
}

TEST(DocEditor, TextJoinsAndSplitsByStyleAndTag)
{
    Document doc = StandardStyles::RVViewDocument();
    DocEditor editor(&doc);
    editor.insertText(QStringLiteral("ab"));
    editor.setCaret(0, 1);
    editor.insertText(QStringLiteral("X"));  // same style, untagged: joins
    editor.setCurrentTextStyle(4);
    // '\r\n' counts as one paragraph end: only one new '|' appears, before 'Z'. Style 4 differs
    // from the item's style 0, so the insert splits 'aXb' at the caret, and 'b' keeps style 0
    // after 'Z'.
    editor.insertText(QStringLiteral("Y\r\nZ"), DocEditor::CaretPlacement::Before);  // splits "aXb"
    EXPECT_EQ(describe(doc).toStdString(), "|T0.0 aX\nT4.0 Y\n|T4.0 Z\nT0.0 b");
    // Offset 0 of 'Y': the caret stays in front of the inserted text.
    EXPECT_EQ(editor.caretItem(), 1);
    EXPECT_EQ(editor.caretOffset(), 0);
    // Offset 2 is the end of 'aX', so item 0 takes the tag.
    editor.setCaret(0, 2);
    editor.setCaretItemTag(QStringLiteral("Var1"));
    editor.setCurrentTextStyle(0);
    editor.insertText(QStringLiteral("c"));  // a tagged item takes no typed text
    // Though its style matches, 'c' forms a new item between 'aX' and 'Y' and continues that
    // paragraph without a '|'.
    EXPECT_EQ(describe(doc).toStdString(), "|T0.0#Var1 aX\nT0.0 c\nT4.0 Y\n|T4.0 Z\nT0.0 b");
}

TEST(DocEditor, InsertedDocumentReplacesEmptyParagraphAndMergesStyles)
{
    Document doc = StandardStyles::RVViewDocument();
    DocEditor editor(&doc);
    Document source = StandardStyles::RvAnlalyseDocument();
    source.styles().textStyle(7).backColor = QColor();  // the fill clears a field's back colour
    source.appendItem(std::make_unique<TextItem>(QStringLiteral("1,200"), 7));
    source.items().back()->setTag(QStringLiteral("Var1"));
    source.appendItem(std::make_unique<TextItem>(QStringLiteral("链接"), 5));

    // The '\r' leaves the caret in an empty second paragraph. The count of three below shows that
    // paragraph replaced by the two inserted items, after the first empty paragraph.
    editor.insertText(QStringLiteral("\r"));
    ASSERT_TRUE(editor.insertDocument(source));
    ASSERT_EQ(doc.itemCount(), 3);
    EXPECT_EQ(doc.itemText(1), QStringLiteral("1,200"));
    EXPECT_EQ(doc.item(1)->tag(), QStringLiteral("Var1"));
    // Rvsv's "Field" keeps its back colour; the cleared copy and Rvsa's "Jump 1" are added.
    const TextStyle &field = doc.styles().textStyle(doc.item(1)->textStyleNo());
    EXPECT_FALSE(field.backColor.isValid());
    // The field has no back colour, so it cannot share the target's own style 7 and gets an added
    // style numbered 9 or above.
    EXPECT_GE(doc.item(1)->textStyleNo(), 9);
    EXPECT_TRUE(doc.styles().textStyle(7).backColor.isValid());
    EXPECT_EQ(doc.styles().textStyle(doc.item(2)->textStyleNo()).fontFamily, QStringLiteral("Arial"));
    // The caret ends after the last inserted item: offset 2 is the length of '链接'.
    EXPECT_EQ(editor.caretItem(), 2);
    EXPECT_EQ(editor.caretOffset(), 2);
}

TEST(DocEditor, ReadOnlyRefusesEveryInsertion)
{
    Document doc = StandardStyles::RVViewDocument();
    DocEditor editor(&doc);
    editor.insertText(QStringLiteral("报告"));
    // The saved bytes cover items and styles alike, so comparing them shows that no refused call
    // changed anything.
    const QByteArray before = DocFormat::save(doc);
    editor.setReadOnly(true);
    EXPECT_FALSE(editor.insertText(QStringLiteral("x")));
    EXPECT_FALSE(editor.insertPageBreak());
    EXPECT_FALSE(editor.insertPicture(QImage(4, 4, QImage::Format_RGB32)));
    EXPECT_FALSE(editor.insertDocument(moduleReport()));
    EXPECT_FALSE(editor.setItemText(0, QStringLiteral("y")));
    EXPECT_EQ(DocFormat::save(doc), before);
    editor.clear();  // clearing is no editing operation
    EXPECT_TRUE(doc.isEmpty());
}

TEST(DocEditor, PictureBecomesTheItemAtTheCaret)
{
    Document doc = StandardStyles::RvAnlalyseDocument();
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("标题"), 1));
    DocEditor editor(&doc);
    editor.format();
    QImage chart(45, 30, QImage::Format_RGB32);
    chart.fill(Qt::red);
    // The picture takes item 0 and the paragraph's '|', and '标题' follows it unmarked in the same
    // paragraph.
    ASSERT_TRUE(editor.insertPicture(chart));
    ASSERT_TRUE(editor.itemAtCaret()->isPicture());
    // itemAtCaret() is the picture, so the tag goes to it and not to the text.
    editor.setCaretItemTag(QStringLiteral("P1"));
    EXPECT_EQ(describe(doc).toStdString(), "|Pic#P1\nT1.0 标题");
}

TEST(DocEditor, LineBreakInFrontOfAnItemAddedDirectly)
{
    Document doc = StandardStyles::RvAnlalyseDocument();
    doc.appendItem(std::make_unique<PictureItem>(QImage(2, 2, QImage::Format_RGB32)));  // no paragraph flag
    DocEditor editor(&doc);
    editor.setCaret(0, 0);
    // At offset 0 of the unmarked picture, the '\r' adds an empty T0.0 paragraph in front, and the
    // picture now begins a paragraph of its own.
    ASSERT_TRUE(editor.insertText(QStringLiteral("\r")));
    EXPECT_EQ(describe(doc).toStdString(), "|T0.0 \n|Pic");
}

TEST(DocEditor, DeletingATableShiftsTheFollowingItems)
{
    Document doc = moduleReport();
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("其后"), 0));
    doc.items().back()->setTag(QStringLiteral("Cs1"));
    ASSERT_TRUE(doc.item(1)->isTable());
    // Items 0 and 1 come from moduleReport(). '其后' is item 2 until the table goes.
    doc.deleteItems(1, 1);
    ASSERT_EQ(doc.itemCount(), 2);
    EXPECT_EQ(doc.item(1)->tag(), QStringLiteral("Cs1"));
    EXPECT_TRUE(doc.item(1)->startsParagraph());  // it took the table's place as a paragraph
    doc.deleteItems(5, 3);  // outside: nothing
    EXPECT_EQ(doc.itemCount(), 2);
}

TEST(DocEditor, StyleLookupOutsideTheSheetYieldsASpareEntry)
{
    Document doc = StandardStyles::RvAnlalyseDocument();
    auto table = std::make_unique<TableItem>(1, 1);
    // The style number a new table carries. The checks below show that it names no entry of the
    // sheet.
    const int tableStyle = table->textStyleNo();
    doc.appendItem(std::move(table));
    const StyleSheet before = doc.styles();
    // The reference returned for that number is a spare entry: the three changes leave the sheet
    // equal to the copy taken above.
    TextStyle &spare = doc.styles().textStyle(tableStyle);
    spare.unicode = true;
    spare.charset = 134;
    spare.backColor = QColor();
    EXPECT_TRUE(doc.styles() == before);
    // A shared style: one change is seen by every item using the number.
    doc.styles().textStyle(7).charset = 1;
    EXPECT_EQ(doc.styles().textStyle(7).charset, 1);
}
