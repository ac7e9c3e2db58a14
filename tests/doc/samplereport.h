#pragma once
// A report as the full diagnosis writes it, for the rendering, printing and view tests: contents
// lines (hypertext), a page break, numbered headings with node ids as tags, paragraphs, a table
// with a merged header and a chart picture.

#include "doc/doceditor.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "tests/support/testoutput.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace sample {

using namespace corvanta;

inline QString outputDir()
{
    return corvanta::testsupport::TestOutputDir(QStringLiteral("doc"));
}

inline QString paragraphLabel(int n) { return QStringLiteral("段落%1").arg(n, 3, 10, QLatin1Char('0')); }

inline QImage chart()
{
    QImage image(450, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QColor colors[] = {QColor(41, 122, 223), QColor(253, 133, 47), QColor(124, 188, 13)};
    for (int i = 0; i < 3; ++i)
        painter.fillRect(60 + i * 130, 260 - 70 * (i + 1), 80, 70 * (i + 1), colors[i]);
    painter.drawRect(0, 0, 449, 299);
    return image;
}

inline std::unique_ptr<TableItem> ratioTable()
{
    auto table = std::make_unique<TableItem>(4, 3);
    table->setWidthPercent(90);
    table->mergeCells(0, 0, 1, 3);
    const char *cells[4][3] = {{"主要财务比率", "", ""},
                               {"项目", "2019年", "2020年"},
                               {"流动比率", "1.52", "1.61"},
                               {"资产负债率", "48.20%", "45.75%"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (TableCell *cell = table->cell(r, c))
                cell->items().front()->asText()->setText(QString::fromUtf8(cells[r][c]));
    table->cell(0, 0)->items().front()->setParaStyleNo(StandardStyles::Centered);
    return table;
}

// Headings with tags "10", "11", ... ; every paragraph begins with its label.
inline void writeBody(DocEditor &editor, int paragraphs)
{
    const QString sentence = QStringLiteral("本期流动比率较上期有所提高，短期偿债能力增强，企业资金周转情况良好。");
    int heading = 0;
    for (int n = 1; n <= paragraphs; ++n) {
        if (n % 12 == 1) {
            editor.setCurrentTextStyle(n == 1 ? StandardStyles::Heading : StandardStyles::Subheading);
            editor.setCurrentParaStyle(StandardStyles::ParagraphStyle);
            editor.insertText(n == 1 ? QStringLiteral("一、偿债能力分析") : QStringLiteral("  %1、分项分析").arg(++heading));
            editor.setCaretItemTag(QString::number(10 + heading));
            editor.insertText(QStringLiteral("\r"));
        }
        editor.setCurrentTextStyle(StandardStyles::NormalText);
        editor.setCurrentParaStyle(StandardStyles::ParagraphStyle);
        editor.insertText(paragraphLabel(n) + QStringLiteral("：") + sentence + QStringLiteral("\r"));
        if (n == 5) {
            Document part = StandardStyles::RVViewDocument();
            part.appendItem(ratioTable());
            editor.insertDocument(part);
            editor.insertText(QStringLiteral("\r"));
        }
        if (n == 8) {
            editor.insertPicture(chart());
            editor.setCaretItemTag(QStringLiteral("P1"));
            editor.insertText(QStringLiteral("\r"));
        }
    }
}

inline Document report(int paragraphs)
{
    Document doc = StandardStyles::RVViewDocument();
    DocEditor editor(&doc);
    editor.setCurrentParaStyle(StandardStyles::Centered);
    editor.setCurrentTextStyle(StandardStyles::Mulu);
    editor.insertText(QStringLiteral("目录\r"));
    editor.setCurrentTextStyle(StandardStyles::Jump1);
    editor.insertText(QStringLiteral("一、偿债能力分析____________________1\r"));
    editor.insertText(QStringLiteral("    1、分项分析______________________2\r"));
    editor.insertPageBreak();
    writeBody(editor, paragraphs);
    return doc;
}

inline Document margin(const QString &text)
{
    Document doc = StandardStyles::HeaderFooterDocument();
    doc.appendItem(std::make_unique<TextItem>(text, StandardStyles::NormalText, StandardStyles::Centered));
    return doc;
}

}  // namespace sample
