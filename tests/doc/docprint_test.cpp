// Pagination with header and footer: page count, first item per page, PDF output.
#include "doc/docprint.h"
#include "doc/docrenderer.h"
#include "doc/pagebreakitem.h"
#include "doc/pictureitem.h"
#include "doc/tableitem.h"
#include "samplereport.h"
#include "tests/support/pdftext.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace corvanta;

namespace {

// The text of one page of a PDF.
QString pdfPageText(const QString &pdf, int page)
{
    return testsupport::PdfText(pdf, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)});
}

// The page of every image drawn into a PDF, keyed by its width in pixels; an image drawn twice
// is listed twice.
std::multimap<int, int> pdfImagePages(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    process.waitForFinished(30000);
    std::multimap<int, int> pages;
    // page num type width height ... ; two heading lines
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() > 4)
            pages.emplace(fields[3].toInt(), fields[0].toInt());
    }
    return pages;
}

// Two letters for a number below 676: pdftotext drops the digits of the Latin glyphs of the
// CJK font, so the words are spelt in letters.
QString letters(int n)
{
    return QString(QChar(u'a' + n / 26)) + QChar(u'a' + n % 26);
}

// A paragraph of words found nowhere else: "phawab phawac ...".
QString uniqueWords(int paragraph, int words)
{
    QStringList list;
    for (int w = 1; w <= words; ++w)
        list << QStringLiteral("p") + letters(paragraph) + QStringLiteral("w") + letters(w);
    return list.join(QLatin1Char(' '));
}

QImage swatch(int width, const QColor &color)
{
    QImage image(width, 60, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Short pages with many page ends: paragraphs of unique words (every other one shaded), a page
// break, a table running over pages with one cell longer than a page, and a paragraph with
// pictures between its words.
struct PagedDocument {
    Document doc = StandardStyles::RVViewDocument();
    std::map<QString, int> wordItems;  // every word and the item holding it
    std::map<int, int> pictureItems;  // picture width -> item
    int tableItem = -1;
    int shaded = 0;  // paragraph style

    PagedDocument()
    {
        doc.pageSetup().heightMM = 120;  // a body of 70 mm
        ParaStyle style = doc.styles().paraStyle(0);
        style.background = QColor(255, 236, 200);
        shaded = doc.styles().addParaStyle(style);
        for (int n = 1; n <= 4; ++n)
            appendWords(n, 40, true);
        doc.appendItem(std::make_unique<PageBreakItem>());
        for (int n = 5; n <= 8; ++n)
            appendWords(n, 40, true);
        appendTable();
        for (int i = 0; i < 6; ++i) {
            auto picture = std::make_unique<PictureItem>(swatch(120 + 10 * i, QColor::fromHsv(i * 50, 200, 200)));
            picture->setStartsParagraph(i == 0);
            doc.appendItem(std::move(picture));
            pictureItems[120 + 10 * i] = doc.itemCount() - 1;
            appendWords(20 + i, 25, false);
        }
        appendWords(30, 40, true);
    }

    void appendWords(int paragraph, int words, bool startsParagraph)
    {
        const QString text = uniqueWords(paragraph, words);
        doc.appendItem(std::make_unique<TextItem>(text, 0, paragraph % 2 == 0 ? shaded : 0, startsParagraph));
        for (const QString &word : text.split(QLatin1Char(' ')))
            wordItems[word] = doc.itemCount() - 1;
    }

    void appendTable()
    {
        tableItem = doc.itemCount();
        auto table = std::make_unique<TableItem>(36, 2);
        for (int r = 0; r < 36; ++r)
            for (int c = 0; c < 2; ++c) {
                const QString text = r == 30 && c == 0 ? uniqueWords(40, 90)
                                                       : QStringLiteral("t") + letters(r) + QStringLiteral("c") + letters(c);
                table->cell(r, c)->items().front()->asText()->setText(text);
                for (const QString &word : text.split(QLatin1Char(' ')))
                    wordItems[word] = tableItem;
            }
        doc.appendItem(std::move(table));
    }
};

}  // namespace

TEST(DocPrint, HeaderOnEveryPageAndFirstItemsWhereTheTextLands)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const Document report = sample::report(40);
    const Document header = sample::margin(QStringLiteral("Corvanta 财务诊断报告"));
    const Document footer = sample::margin(QStringLiteral("北京示例有限公司"));
    DocPrint print;
    print.setSource(&report);
    print.setHeader(&header);
    print.setFooter(&footer);
    print.HeaderYMM = 10;
    print.FooterYMM = 10;
    std::vector<int> hooked;
    print.setPageHook([&](QPainter &painter, int pageNo, const QRectF &, const QRectF &area) {
        hooked.push_back(pageNo);
        const QString number = QStringLiteral(" 第 %1页   共%2页").arg(pageNo).arg(print.pageCount());
        painter.drawText(area.bottomRight() + QPointF(-painter.fontMetrics().horizontalAdvance(number) - 5, -5), number);
    });
    print.paginate();
    const int pages = print.pageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(print.firstItemOnPage(1), 0);
    EXPECT_EQ(print.firstItemOnPage(pages + 1), -1);

    const QString pdf = sample::outputDir() + QStringLiteral("/report.pdf");
    QString error;
    ASSERT_TRUE(print.printToPdf(pdf, &error)) << error.toStdString();
    EXPECT_EQ(hooked.size(), size_t(pages));
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfPageText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("财务诊断报告"))) << "page " << page;
        EXPECT_TRUE(text.contains(QStringLiteral("北京示例有限公司"))) << "page " << page;
        // The page number (blanks are squeezed).
        const QRegularExpression number(QStringLiteral("第 %1页\\s+共%2页").arg(page).arg(pages));
        EXPECT_TRUE(text.contains(number)) << "page " << page;
        const int first = print.firstItemOnPage(page);
        const QString firstText = report.itemText(first).left(5);
        if (!firstText.isEmpty()) {
            // The item's opening line stands where it begins: not here when it runs on.
            EXPECT_EQ(text.contains(firstText), print.pageOfItem(first) == page)
                << "page " << page << " first item " << first << " begins on " << print.pageOfItem(first);
        }
        // The last paragraph before the page's first item stands on an earlier page.
        for (int before = first - 1; before >= 0 && page > 1; --before) {
            const QString label = report.itemText(before).left(5);
            if (label.startsWith(QStringLiteral("段落"))) {
                EXPECT_FALSE(text.contains(label)) << "page " << page << " item " << before;
                EXPECT_TRUE(pdfPageText(pdf, page - 1).contains(label)) << "page " << page - 1;
                break;
            }
        }
    }
    EXPECT_TRUE(testsupport::PdfShowsDocuments(pdf, {&report}, {&header, &footer}));
    // The contents stand alone on page 1: the page break puts the first heading on page 2.
    EXPECT_TRUE(report.itemText(print.firstItemOnPage(2)).startsWith(QStringLiteral("一、")));
}

TEST(DocPrint, AnItemRunningOntoTheNextPageCountsThere)
{
    Document doc = StandardStyles::RVViewDocument();
    doc.pageSetup().heightMM = 80;  // a body of 30 mm
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("短")));
    QString longText;
    for (int i = 0; i < 12; ++i)
        longText += QStringLiteral("很长的段落会跨越页面边界，");
    doc.appendItem(std::make_unique<TextItem>(longText));
    doc.appendItem(std::make_unique<PageBreakItem>());
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("新页")));
    DocPrint print;
    print.setSource(&doc);
    print.paginate();
    ASSERT_GE(print.pageCount(), 3);
    EXPECT_EQ(print.firstItemOnPage(1), 0);
    EXPECT_EQ(print.firstItemOnPage(2), 1);  // the long paragraph runs on from page 1
    EXPECT_EQ(print.pageOfItem(1), 1);
    EXPECT_EQ(print.firstItemOnPage(print.pageCount()), 3);  // after the break, on a page of its own
    EXPECT_EQ(print.pageOfItem(3), print.pageCount());
}

TEST(DocPrint, ATableRunsOverPagesAndTheItemAfterItFollows)
{
    Document doc = StandardStyles::RVViewDocument();
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("前")));
    auto table = std::make_unique<TableItem>(80, 2);
    for (int r = 0; r < 80; ++r)
        table->cell(r, 0)->items().front()->asText()->setText(QStringLiteral("第%1行").arg(r + 1));
    doc.appendItem(std::move(table));
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("后")));
    DocPrint print;
    print.setSource(&doc);
    print.paginate();
    const int pages = print.pageCount();
    ASSERT_GE(pages, 2);
    EXPECT_EQ(print.firstItemOnPage(1), 0);
    EXPECT_EQ(print.pageOfItem(1), 1);
    for (int page = 2; page < pages; ++page)
        EXPECT_EQ(print.firstItemOnPage(page), 1) << page;
    EXPECT_EQ(print.pageOfItem(2), pages);
    EXPECT_LE(print.firstItemOnPage(pages), 2);
}

TEST(DocPrint, PrintPreviewShowsTheSamePages)
{
    const Document report = sample::report(30);
    DocPrint print;
    print.setSource(&report);
    print.paginate();
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewWidget preview(&printer);
    int printed = 0;
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter *target) {
        printed += print.print(*target) ? 1 : 0;
    });
    preview.updatePreview();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(preview.pageCount(), print.pageCount());
    EXPECT_NEAR(printer.pageLayout().fullRect(QPageLayout::Millimeter).width(), 210, 0.5);
}

TEST(DocPrint, WholeSheetRenderingBreaksPagesAlike)
{
    const Document report = sample::report(40);
    DocPrint print;
    print.setSource(&report);
    print.paginate();
    const auto sheets = DocRenderer::renderPages(report);
    EXPECT_EQ(sheets->pageCount(), print.pageCount());
    EXPECT_NEAR(sheets->pageSize().width(), DocRenderer::mmToPx(210), 0.01);
}

namespace {

// The straight lines of a picture: runs of dark pixels at least 20 long, across (horizontal) or
// down, neighbouring runs joined into one line.
std::vector<QRect> straightLines(const QImage &image, bool horizontal)
{
    std::vector<QRect> lines;
    const int across = horizontal ? image.height() : image.width();
    const int along = horizontal ? image.width() : image.height();
    for (int i = 0; i < across; ++i) {
        int run = 0;
        for (int j = 0; j <= along; ++j) {
            const bool dark = j < along && qGray(horizontal ? image.pixel(j, i) : image.pixel(i, j)) < 128;
            if (dark) {
                ++run;
                continue;
            }
            if (run >= 20) {
                const QRect found = horizontal ? QRect(j - run, i, run, 1) : QRect(i, j - run, 1, run);
                auto joined = std::find_if(lines.begin(), lines.end(), [&](const QRect &line) {
                    return line.adjusted(-1, -1, 1, 1).intersects(found);
                });
                if (joined == lines.end())
                    lines.push_back(found);
                else
                    *joined |= found;
            }
            run = 0;
        }
    }
    return lines;
}

}  // namespace

// A cell's sides print as the cell has them: a line on a side of one cell, none where no cell
// of the edge has one.
TEST(DocPrint, CellSidesPrintAsTheCellsHaveThem)
{
    Document doc = StandardStyles::RVViewDocument();
    auto table = std::make_unique<TableItem>(2, 2);
    table->setWidthPercent(100);
    table->setBorderWidthPt(0);
    table->cell(0, 0)->setBorders({1.5, 0, 0, 0});     // left
    table->cell(1, 1)->setBorders({0, 0, 1.5, 1.5});   // right and bottom
    doc.appendItem(std::move(table));
    DocPrint print;
    print.setSource(&doc);
    print.paginate();
    QImage image((print.pageSizePx() * 2).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    print.paintPage(painter, 1, QRectF(QPointF(0, 0), print.pageSizePx() * 2));
    painter.end();

    const std::vector<QRect> down = straightLines(image, false);
    const std::vector<QRect> across = straightLines(image, true);
    ASSERT_EQ(down.size(), 2u);
    ASSERT_EQ(across.size(), 1u);
    const QRect &left = down[0].x() < down[1].x() ? down[0] : down[1];
    const QRect &right = down[0].x() < down[1].x() ? down[1] : down[0];
    const QRect &bottom = across[0];
    EXPECT_GT(right.x() - left.x(), image.width() / 2);  // the table's two outer edges
    EXPECT_LT(left.bottom(), right.top() + 6);          // the upper row's edge, then the lower row's
    EXPECT_NEAR(left.height(), right.height(), 6);
    EXPECT_NEAR(bottom.bottom(), right.bottom(), 6);    // under the lower row, in its right cell only
    EXPECT_GT(bottom.left(), (left.x() + right.x()) / 2 - 6);
    EXPECT_NEAR(bottom.right(), right.right(), 6);
}

TEST(DocPrint, UnwritablePdfIsReportedWithItsName)
{
    Document doc = sample::margin(QStringLiteral("x"));
    DocPrint print;
    print.setSource(&doc);
    print.paginate();
    QString error;
    EXPECT_FALSE(print.printToPdf(QStringLiteral("/no/such/folder/out.pdf"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("out.pdf")));
}

// Every word of the body comes out of the PDF once, on the page its line stands on: text cut off
// at the foot of a page is not also drawn there hidden, nor the end of a paragraph again at the
// head of the next page; in paragraphs, a table running over pages and among pictures.
TEST(DocPrint, EveryLineIsDrawnOnItsOwnPageOnly)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdftotext and pdfimages (poppler-utils) are not installed";
    const PagedDocument paged;
    DocPrint print;
    print.setSource(&paged.doc);
    print.paginate();
    const QString pdf = sample::outputDir() + QStringLiteral("/everyline.pdf");
    QString error;
    ASSERT_TRUE(print.printToPdf(pdf, &error)) << error.toStdString();
    EXPECT_TRUE(testsupport::PdfShowsDocuments(pdf, {&paged.doc}));
    const QStringList pages = testsupport::PdfPages(pdf);
    ASSERT_EQ(pages.size(), print.pageCount());
    ASSERT_GE(pages.size(), 8);

    std::map<QString, std::vector<int>> wordPages;
    static const QRegularExpression word(QStringLiteral("\\b([pt][a-z]{2}[wc][a-z]{2})\\b"));
    for (int page = 1; page <= pages.size(); ++page)
        for (const auto &match : word.globalMatch(pages[page - 1]))
            wordPages[match.captured(1)].push_back(page);
    EXPECT_EQ(wordPages.size(), paged.wordItems.size());
    std::map<int, int> firstItems;  // page -> the lowest item with something on it
    auto note = [&](int page, int item) {
        auto [at, added] = firstItems.emplace(page, item);
        if (!added)
            at->second = std::min(at->second, item);
    };
    std::map<int, std::set<int>> itemPages;
    for (const auto &[text, item] : paged.wordItems) {
        const std::vector<int> &found = wordPages[text];
        ASSERT_EQ(found.size(), 1u) << text.toStdString() << " found on pages " << testing::PrintToString(found);
        note(found.front(), item);
        itemPages[item].insert(found.front());
    }
    for (const auto &[item, onPages] : itemPages)
        EXPECT_EQ(*onPages.begin(), print.pageOfItem(item)) << "item " << item;
    const std::multimap<int, int> images = pdfImagePages(pdf);
    for (const auto &[width, item] : paged.pictureItems) {
        ASSERT_EQ(images.count(width), 1u) << "picture " << width << " drawn " << images.count(width) << " times";
        EXPECT_EQ(images.find(width)->second, print.pageOfItem(item)) << "picture " << width;
        note(images.find(width)->second, item);
    }
    for (int page = 1; page <= pages.size(); ++page)
        EXPECT_EQ(print.firstItemOnPage(page), firstItems[page]) << "page " << page;

    // The fixture does reach over page ends: the table, its long cell, a paragraph.
    EXPECT_GE(itemPages[paged.tableItem].size(), 3u);
    EXPECT_NE(wordPages[uniqueWords(40, 1)], wordPages[uniqueWords(40, 90).section(QLatin1Char(' '), -1)]);
    EXPECT_TRUE(std::any_of(itemPages.begin(), itemPages.end(), [&](const auto &entry) {
        return entry.first != paged.tableItem && entry.second.size() > 1;
    }));
}

namespace {

// The page as the whole body drawn under a clip to the page's body shows it.
QImage bodyClippedToPage(const DocPrint &print, int pageNo, const QColor &background)
{
    const QSizeF sheet = print.pageSizePx();
    QImage image(sheet.toSize(), QImage::Format_RGB32);
    image.fill(background.isValid() ? background : QColor(Qt::white));
    QPainter painter(&image);
    const QRectF area = print.printAreaPx();
    painter.setClipRect(area.adjusted(0, 0, 0, -0.5));
    painter.translate(area.left(), area.top() - (pageNo - 1) * area.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    print.body()->documentLayout()->draw(&painter, context);
    return image;
}

}  // namespace

// Leaving out the other pages' lines changes nothing that shows: each page, pictures, tables and
// paragraph backgrounds included, has the very pixels of the whole body cut at the page's edges.
TEST(DocPrint, PagesShowWhatTheBodyCutAtTheirEdgesShows)
{
    const PagedDocument paged;
    const Document report = sample::report(40);
    for (const Document *doc : {&paged.doc, &report}) {
        DocPrint print;
        print.setSource(doc);
        print.paginate();
        for (int page = 1; page <= print.pageCount(); ++page) {
            const QImage expected = bodyClippedToPage(print, page, doc->background());
            QImage image(expected.size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            print.paintPage(painter, page, QRectF(QPointF(0, 0), print.pageSizePx()));
            painter.end();
            EXPECT_TRUE(image == expected) << "page " << page << " of " << print.pageCount();
        }
    }
}

namespace {

int appendText(Document &doc, const QString &text, int textStyle = StandardStyles::NormalText)
{
    doc.appendItem(std::make_unique<TextItem>(text, textStyle));
    return doc.itemCount() - 1;
}

// Short pages (a body of 50 mm) whose first lines are `fillers` one-line paragraphs.
Document pagesWithFillers(int fillers)
{
    Document doc = StandardStyles::RVViewDocument();
    doc.pageSetup().heightMM = 100;
    for (int n = 0; n < fillers; ++n)
        appendText(doc, QStringLiteral("正文%1").arg(n));
    return doc;
}

}  // namespace

// Wherever the page ends, a heading stands on the page where the paragraph after it begins,
// and a chapter heading stays with the section heading and paragraph below it, on sheets too;
// the table running over the next page end breaks there, every line printed once.
TEST(DocPrint, HeadingsKeepWithWhatFollows)
{
    const bool readPdf = testsupport::HavePdfToText();
    int movedSome = 0;
    for (int fillers = 1; fillers <= 20; ++fillers) {
        // Pages of text before the fillers' page: the layout lays a long body out in steps, as
        // it is asked, and a page end moved late in it must break the pages after it anew.
        Document doc = pagesWithFillers(0);
        appendText(doc, QStringLiteral("前言正文，").repeated(300));
        doc.appendItem(std::make_unique<PageBreakItem>());
        for (int n = 0; n < fillers; ++n)
            appendText(doc, QStringLiteral("正文%1").arg(n));
        const int chapter = appendText(doc, QStringLiteral("一、偿债能力分析"), StandardStyles::Heading);
        const int section = appendText(doc, QStringLiteral("1、短期偿债能力"), StandardStyles::Subheading);
        const int body = appendText(doc, QStringLiteral("短期偿债能力分析正文，").repeated(24));
        auto table = std::make_unique<TableItem>(16, 2);
        for (int r = 0; r < 16; ++r)
            table->cell(r, 0)->items().front()->asText()->setText(QStringLiteral("第%1行").arg(r + 1));
        doc.appendItem(std::move(table));
        const int second = appendText(doc, QStringLiteral("2、长期偿债能力"), StandardStyles::Subheading);
        const int last = appendText(doc, QStringLiteral("长期偿债能力分析正文。"));
        DocPrint print;
        print.setSource(&doc);
        print.paginate();
        EXPECT_EQ(print.pageOfItem(chapter), print.pageOfItem(body)) << fillers << " fillers";
        EXPECT_EQ(print.pageOfItem(section), print.pageOfItem(body)) << fillers << " fillers";
        EXPECT_EQ(print.pageOfItem(second), print.pageOfItem(last)) << fillers << " fillers";
        movedSome += print.pageOfItem(chapter) > print.pageOfItem(chapter - 1) ? 1 : 0;
        PositionMap positions;
        const auto sheets = DocRenderer::renderPages(doc, &positions);
        const auto sheetOf = [&](int item) {
            const QTextBlock block = sheets->findBlock(positions.startOf(item));
            const double top = sheets->documentLayout()->blockBoundingRect(block).top();
            return int((top + block.layout()->lineAt(0).y()) / sheets->pageSize().height()) + 1;
        };
        EXPECT_EQ(sheetOf(chapter), sheetOf(body)) << fillers << " fillers";
        if (readPdf) {
            const QString pdf = sample::outputDir() + QStringLiteral("/headings-%1.pdf").arg(fillers);
            QString error;
            ASSERT_TRUE(print.printToPdf(pdf, &error)) << error.toStdString();
            EXPECT_TRUE(testsupport::PdfShowsDocuments(pdf, {&doc})) << fillers << " fillers";
        }
    }
    EXPECT_GT(movedSome, 0);
}

// A heading with nowhere better to go stays: one that opens its page above a picture taller than
// the rest of the page, and one the author ended its page after.
TEST(DocPrint, HeadingsThatCannotKeepWithWhatFollowsStay)
{
    Document doc = pagesWithFillers(2);
    doc.appendItem(std::make_unique<PageBreakItem>());
    const int opening = appendText(doc, QStringLiteral("二、图表"), StandardStyles::Heading);
    auto picture = std::make_unique<PictureItem>(swatch(200, Qt::darkBlue).scaled(200, 180));
    picture->setStartsParagraph(true);
    doc.appendItem(std::move(picture));
    doc.appendItem(std::make_unique<PageBreakItem>());
    appendText(doc, QStringLiteral("结语"));
    const int ending = appendText(doc, QStringLiteral("三、末尾"), StandardStyles::Heading);
    doc.appendItem(std::make_unique<PageBreakItem>());
    const int after = appendText(doc, QStringLiteral("新页正文"));
    DocPrint print;
    print.setSource(&doc);
    print.paginate();
    EXPECT_EQ(print.pageOfItem(opening), 2);
    EXPECT_EQ(print.pageOfItem(opening + 1), 3);
    EXPECT_EQ(print.pageOfItem(ending), 4);
    EXPECT_EQ(print.pageOfItem(after), 5);
    EXPECT_EQ(print.pageCount(), 5);
}
