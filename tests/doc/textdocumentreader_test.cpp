// Documents edited in a QTextEdit (header, footer, cover) come back as items and styles.
#include "doc/docformat.h"
#include "doc/docrenderer.h"
#include "doc/pagebreakitem.h"
#include "doc/pictureitem.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textdocumentreader.h"
#include "doc/textitem.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

std::unique_ptr<TextItem> text(const char *content, int style, int para, bool starts, const char *tag = "")
{
    auto item = std::make_unique<TextItem>(QString::fromUtf8(content), style, para, starts);
    item->setTag(QString::fromUtf8(tag));
    return item;
}

Document cover()
{
    Document doc = StandardStyles::CoverDocument();
    doc.setBackground(QColor(240, 248, 255));
    doc.appendItem(text("财务诊断报告", StandardStyles::Heading, StandardStyles::Centered, true, "title"));
    doc.appendItem(text("公司：", StandardStyles::NormalText, 0, true));
    doc.appendItem(text("[公司名称]", StandardStyles::Field, 0, false, "Cs1"));
    doc.appendItem(text("", StandardStyles::NormalText, 0, true));
    auto table = std::make_unique<TableItem>(2, 2);
    table->mergeCells(0, 0, 1, 2);
    table->cell(0, 0)->items().front()->asText()->setText(QStringLiteral("编制"));
    table->cell(1, 1)->items().front()->setTag(QStringLiteral("Var2"));
    table->setWidthPercent(60);
    doc.appendItem(std::move(table));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    auto picture = std::make_unique<PictureItem>(logo);
    picture->setTag(QStringLiteral("logo"));
    picture->setStartsParagraph(true);
    doc.appendItem(std::move(picture));
    doc.appendItem(std::make_unique<PageBreakItem>());
    doc.appendItem(text("封底", StandardStyles::NormalText, StandardStyles::Centered, true));
    return doc;
}

}  // namespace

TEST(TextDocumentReader, RenderedDocumentReadsBackAsTheSameItemsAndStyles)
{
    const Document original = cover();
    const auto rendered = DocRenderer::render(original);
    const Document read = TextDocumentReader::read(*rendered, original);
    EXPECT_EQ(DocFormat::save(read).toStdString(), DocFormat::save(original).toStdString());
    EXPECT_EQ(read.styles().textStyleCount(), original.styles().textStyleCount());
}

TEST(TextDocumentReader, AnEditAddsAStyleAndLeavesTheSharedOneAlone)
{
    const Document original = cover();
    const auto rendered = DocRenderer::render(original);
    QTextEdit editor;
    editor.setDocument(rendered.get());
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\x2028第二行"));

    const Document read = TextDocumentReader::read(*editor.document(), original);
    ASSERT_GE(read.itemCount(), 3);
    const int boldNo = read.item(1)->textStyleNo();
    EXPECT_GE(boldNo, original.styles().textStyleCount());
    EXPECT_TRUE(read.styles().textStyle(boldNo).bold);
    EXPECT_EQ(read.styles().textStyle(boldNo).fontFamily, QStringLiteral("宋体"));
    EXPECT_FALSE(read.styles().textStyle(StandardStyles::NormalText).bold);
    EXPECT_EQ(read.item(2)->tag(), QStringLiteral("Cs1"));
    EXPECT_EQ(read.itemText(read.itemCount() - 1), QStringLiteral("第二行"));
    EXPECT_TRUE(read.item(read.itemCount() - 1)->startsParagraph());
}
