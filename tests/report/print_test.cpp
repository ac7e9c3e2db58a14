// Page numbers, the print-preview window (zoom, page buttons, scroll bar, page label) and
// printing the report with its cover and back cover, read back from PDF.

#include "printfixture.h"

#include "report/pagenumbering.h"
#include "report/printpreview.h"
#include "report/reportprinter.h"

#include "doc/docrenderer.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace corvanta;
using namespace corvanta::test;

// Numbering traced from the cases: with (1, 2, 14), pages 1 and 2 get no number, page 3 is number
// 1, and the total is 14 − 3 + 1 = 12. With (2, 1, 5), the first numbered page is 2 + 1 = 3 and
// the total is 5 − 3 + 1 = 3.
TEST(PageNumbering, ContentsPagesUnnumberedBodyCountedFromOne)
{
    const PageNumbering numbering(1, 2, 14);
    const std::pair<int, QString> cases[] = {
        {1, QString()},
        {2, QString()},
        {3, QStringLiteral(" 第 1页   共12页")},
        {14, QStringLiteral(" 第 12页   共12页")},
    };
    // The page number is streamed with each failure, so a wrong case is named.
    for (const auto &[page, text] : cases)
        EXPECT_EQ(numbering.text(page), text) << page;
    // The second set of arguments, (2, 1, 5), yields the same first numbered page, 3, as (1, 2,
    // 14).
    EXPECT_EQ(PageNumbering(2, 1, 5).text(2), QString());
    EXPECT_EQ(PageNumbering(2, 1, 5).text(3), QStringLiteral(" 第 1页   共3页"));
}

namespace {

// Four level-1 chapters, each with the same size field. That makes the report long enough to run
// past four pages, which the preview tests assert before relying on it.
std::vector<Heading> longReport()
{
    std::vector<Heading> headings;
    for (int c = 1; c <= 4; ++c)
        headings.push_back({1, QStringLiteral("第%1章标题").arg(c), 30});
    return headings;
}

// Paints the preview's current page, as the screen would.
void paint(PrintPreview *preview)
{
    // A fixed size keeps the layout the same on every run. Grabbing the viewport forces a paint
    // event, and painting is what updates the page label, as the contents-page check below shows.
    preview->resize(600, 800);
    preview->viewport()->grab();
}

}  // namespace

class PreviewWindow : public testing::Test {
protected:
    PrintFixture f;

    void SetUp() override
    {
        // The report is written, then finished so that it gets its contents, and only then is the
        // preview shown; the window reads both when it opens.
        f.writeReport(longReport());
        f.finishReport();
        f.view.ShowReportPreview();
    }
};

TEST_F(PreviewWindow, OpensOnTheContentsAtFullPageWithTheCoverAtHundredPercent)
{
    TFrmPrintView &v = f.view;
    const int pages = v.RVPrint1.pageCount();
    ASSERT_GT(pages, 4);
    // The window opens on the cover preview at 100%, while the report preview waits at full page
    // on its first page.
    EXPECT_EQ(v.cmb->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(v.CurPreview, v.RVPrintPreview2);
    EXPECT_EQ(v.RVPrintPreview2->zoomMode(), PrintPreview::ZoomMode::Custom);
    EXPECT_EQ(v.RVPrintPreview2->zoomPercent(), 100);
    EXPECT_EQ(v.RVPrintPreview1->zoomMode(), PrintPreview::ZoomMode::FullPage);
    EXPECT_EQ(v.RVPrintPreview1->currentPage(), 1);
    EXPECT_EQ(v.ScrollBar1->minimum(), 1);
    EXPECT_EQ(v.ScrollBar1->maximum(), pages);
    // Before any paint, the label shows the overall page count rather than a body-page number.
    EXPECT_EQ(v.Label1->text(), QStringLiteral("第 1 页,共 %1 页").arg(pages));

    paint(v.RVPrintPreview1);  // the contents page: no number
    EXPECT_EQ(v.Label1->text(), QString());
    // Button3 steps to the next page. Since the contents fill one page here, page 2 is body page 1
    // of pages − 1.
    v.Button3Click();
    paint(v.RVPrintPreview1);
    EXPECT_EQ(v.Label1->text(), QStringLiteral(" 第 1页   共%1页").arg(pages - 1));
}

TEST_F(PreviewWindow, PageButtonsStopAtTheEnds)
{
    TFrmPrintView &v = f.view;
    const int pages = v.RVPrint1.pageCount();
    // Button2 on the first page stays there, and Button3 on the last page does likewise.
    v.Button2Click();
    EXPECT_EQ(v.RVPrintPreview1->currentPage(), 1);
    v.Button4Click();
    EXPECT_EQ(v.RVPrintPreview1->currentPage(), pages);
    v.Button3Click();
    EXPECT_EQ(v.RVPrintPreview1->currentPage(), pages);
    v.Button2Click();
    EXPECT_EQ(v.RVPrintPreview1->currentPage(), pages - 1);
    v.Button1Click();
    EXPECT_EQ(v.RVPrintPreview1->currentPage(), 1);
    EXPECT_EQ(v.ScrollBar1->value(), 1);  // the buttons leave the scroll bar alone
}

TEST_F(PreviewWindow, CoverZoomAndReportKeepTheirOwnZoom)
{
    TFrmPrintView &v = f.view;
    // Button5 shows the cover's first page in the second preview and hides the report preview.
    v.Button5Click();
    EXPECT_EQ(v.Label1->text(), QStringLiteral("封面"));
    EXPECT_TRUE(v.RVPrintPreview2->isVisible());
    EXPECT_FALSE(v.RVPrintPreview1->isVisible());
    EXPECT_EQ(v.RVPrintPreview2->currentPage(), 1);
    // The zoom combo changes only the preview being shown, so the report keeps full page.
    v.cmb->setCurrentText(QStringLiteral("50%"));
    EXPECT_EQ(v.RVPrintPreview2->zoomPercent(), 50);
    EXPECT_EQ(v.RVPrintPreview1->zoomMode(), PrintPreview::ZoomMode::FullPage);

    // Button6 shows the cover document's second page and labels it as the back cover.
    v.Button6Click();
    EXPECT_EQ(v.RVPrintPreview2->currentPage(), 2);
    EXPECT_EQ(v.Label1->text(), QStringLiteral("封底"));
    paint(v.RVPrintPreview2);  // the cover document has no page event
    EXPECT_EQ(v.Label1->text(), QStringLiteral("封底"));

    v.Button1Click();
    EXPECT_TRUE(v.RVPrintPreview1->isVisible());
    EXPECT_FALSE(v.RVPrintPreview2->isVisible());
    EXPECT_EQ(v.RVPrintPreview1->zoomMode(), PrintPreview::ZoomMode::FullPage);
    // The page-width entry switches the report preview's mode without touching the cover preview's
    // 50%.
    v.cmb->setCurrentText(QStringLiteral("页宽"));
    EXPECT_EQ(v.RVPrintPreview1->zoomMode(), PrintPreview::ZoomMode::PageWidth);
    EXPECT_EQ(v.RVPrintPreview2->zoomPercent(), 50);
}

TEST_F(PreviewWindow, ScrollBarTurnsTheReportBehindTheCover)
{
    TFrmPrintView &v = f.view;
    v.Button5Click();
    // The scroll bar turns the hidden report preview while the cover stays the current preview.
    v.ScrollBar1->setValue(3);
    EXPECT_EQ(v.RVPrintPreview1->currentPage(), 3);
    EXPECT_FALSE(v.RVPrintPreview1->isVisible());
    EXPECT_EQ(v.CurPreview, v.RVPrintPreview2);
    // Button3 then returns to the report and steps on from page 3 to page 4.
    v.Button3Click();
    EXPECT_EQ(v.RVPrintPreview1->currentPage(), 4);
    EXPECT_TRUE(v.RVPrintPreview1->isVisible());
}

TEST_F(PreviewWindow, ShowingAgainResetsTheComboButKeepsThePage)
{
    TFrmPrintView &v = f.view;
    // Going to the last page at 200% before hiding shows that showing the window again resets only
    // the combo's text and the current preview, not the report preview's zoom or page.
    v.Button4Click();
    v.cmb->setCurrentText(QStringLiteral("200%"));
    v.hide();
    v.show();
    EXPECT_EQ(v.cmb->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(v.RVPrintPreview1->zoomPercent(), 200);
    EXPECT_EQ(v.RVPrintPreview1->currentPage(), v.RVPrint1.pageCount());
    EXPECT_EQ(v.CurPreview, v.RVPrintPreview2);
}

// A percentage outside 10..500 (not in the list, but reachable by code) is refused.
TEST_F(PreviewWindow, ZoomOutsideTheRangeIsRefusedWithAMessage)
{
    TFrmPrintView &v = f.view;
    // Button1 makes the report preview current, so the combo acts on it, and 75% sets a known zoom
    // to compare against.
    v.Button1Click();
    v.cmb->setCurrentText(QStringLiteral("75%"));
    QString caption;
    QString message;
    // The zero-delay timer fires inside the message box's own event loop, reads the box and closes
    // it; without it, setCurrentText would block on the modal box.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            caption = box->windowTitle();
            message = box->text();
            box->close();
        }
    });
    // On a non-editable combo, setCurrentText selects only an existing item, so 600% is added
    // first to reach the out-of-range path.
    v.cmb->addItem(QStringLiteral("600%"));
    v.cmb->setCurrentText(QStringLiteral("600%"));
    EXPECT_EQ(caption, QStringLiteral("系统提示"));
    EXPECT_EQ(message, QStringLiteral("请输入 10 至 500"));
    // The refused value leaves the earlier 75% in place.
    EXPECT_EQ(v.RVPrintPreview1->zoomPercent(), 75);
}

// 封面 and 封底 show the cover document as it stands: before any full diagnosis, and right after
// it changed (saved in the header editor) while the window is open.
TEST(PreviewCover, ShowsTheCoverDocumentAsItStands)
{
    PrintFixture f;
    // The preview is opened with no report written, so the cover is shown without any full
    // diagnosis.
    f.view.ShowReportPreview();
    TFrmPrintView &v = f.view;
    v.Button5Click();
    ASSERT_EQ(v.RVPrint2.pageCount(), 2);
    EXPECT_EQ(v.RVPrintPreview2->currentPage(), 1);
    EXPECT_TRUE(v.RVPrint2.body()->toPlainText().contains(QStringLiteral("封面文字")));

    // The fixture's cover is replaced while the window is open; Button6 must read the new document
    // rather than a kept copy.
    f.cover = textDocument(StandardStyles::CoverDocument(), {QStringLiteral("新封面")});
    f.cover.appendItem(std::make_unique<PageBreakItem>());
    f.cover.appendItem(std::make_unique<TextItem>(QStringLiteral("新封底"), 0, 0, true));
    v.Button6Click();
    EXPECT_EQ(v.RVPrintPreview2->currentPage(), 2);
    const QString shown = v.RVPrint2.body()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("新封底"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("封面文字")));
    // Item 2 is the new back-cover text, coming after the single cover line at 0 and the page
    // break at 1.
    EXPECT_EQ(v.RVPrint2.firstItemOnPage(2), 2);  // the back cover's text
}

// A single module's report has no contents: its pages are numbered from the first.
TEST(PreviewNumbering, ReportWithoutContentsNumberedFromItsFirstPage)
{
    PrintFixture f;
    // A finished report with contents comes first, so the check also proves that its contents do
    // not linger.
    f.writeReport(longReport());
    f.finishReport();
    f.report.clear();  // a module opened since
    // Written without finishReport, this report gets no contents, so its first page carries number
    // 1.
    f.writeReport({{1, QStringLiteral("单个模块"), 40}});
    f.view.ShowReportPreview();
    paint(f.view.RVPrintPreview1);
    EXPECT_EQ(f.view.Label1->text(), QStringLiteral(" 第 1页   共%1页").arg(f.view.RVPrint1.pageCount()));
}

namespace {

// The bounding box of the pixels that differ from white, or that differ between two pictures.
QRect inkBox(const QImage &image, const QImage *other = nullptr)
{
    // An empty rectangle grows by a 1×1 rectangle for every ink pixel, so an image with no ink
    // returns an empty box. With a second image, any differing pixel counts; otherwise a grey
    // level below 200 counts.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const bool ink = other ? pixel != other->pixel(x, y) : qGray(pixel) < 200;
            if (ink)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The foot of a page below the body, painted twice the layout's size.
QImage pageFoot(const DocPrint &print, int page)
{
    // The page is painted at twice the layout size. The band starts one row below the doubled
    // bottom of the print area: a bottom of 500.3 px gives ceil(1000.6) + 1 = 1002.
    const QSizeF sheet = print.pageSizePx() * 2;
    QImage image(sheet.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    print.paintPage(painter, page, QRectF(QPointF(0, 0), sheet));
    painter.end();
    const int top = int(std::ceil(print.printAreaPx().bottom() * 2)) + 1;
    return image.copy(0, top, image.width(), image.height() - top);
}

Document alignedFooter(ParaStyle::Align align, int lines, int textStyle)
{
    Document doc = StandardStyles::HeaderFooterDocument();
    ParaStyle style = doc.styles().paraStyle(0);
    style.alignment = align;
    const int para = doc.styles().addParaStyle(style);
    for (int i = 0; i < lines; ++i)
        doc.appendItem(std::make_unique<TextItem>(QStringLiteral("页脚：内部资料，第%1行").arg(i + 1), textStyle, para, true));
    return doc;
}

}  // namespace

// The page number and the footer each keep a band of their own at the foot of a body page,
// however the footer is aligned and however tall it is.
TEST(PageFoot, NumberAndFooterKeepTheirOwnBands)
{
    // Three alignments times two footer heights make six cases; the second height also uses the
    // heading text style.
    for (const ParaStyle::Align align : {ParaStyle::Align::Left, ParaStyle::Align::Center, ParaStyle::Align::Right})
        for (const auto &[lines, textStyle] : {std::pair{1, 0}, std::pair{2, int(StandardStyles::Heading)}}) {
            SCOPED_TRACE(testing::Message() << "alignment " << int(align) << ", " << lines << " lines");
            PrintFixture f;
            f.footer = alignedFooter(align, lines, textStyle);
            f.writeReport(longReport());
            f.finishReport();
            // Preparing the print paginates the report with the header, the footer and the hook
            // that paints page numbers.
            f.view.PrepareReportPrint();
            const int page = f.view.ContentsPages + 1;  // the first numbered page
            const QImage withNumber = pageFoot(f.view.RVPrint1, page);
            // Clearing the page hook stops the number being painted, so the difference between the
            // two images is exactly the number's ink.
            f.view.RVPrint1.setPageHook({});
            const QImage footerOnly = pageFoot(f.view.RVPrint1, page);
            const QRect number = inkBox(withNumber, &footerOnly);
            const QRect footer = inkBox(footerOnly);
            ASSERT_FALSE(number.isEmpty());
            ASSERT_FALSE(footer.isEmpty());
            EXPECT_LT(footer.bottom(), number.top()) << "footer ink " << footer.top() << ".." << footer.bottom()
                                                     << ", number ink " << number.top() << ".." << number.bottom();
            // The sheet still holds both: the number stays clear of the printer's edge.
            EXPECT_LT(number.bottom(), withNumber.height() - DocRenderer::mmToPx(4) * 2);
        }
}

namespace {

// The print command with the dialog answered: PDF output, optionally a page range. The PDF's
// text is the report's (and the cover's when printed whole).
QStringList printThroughCommand(PrintFixture &f, const QString &path, int from = 0, int to = 0)
{
    // The callback sets the printer to PDF and, when asked, to a page range, then returns true so
    // printing goes on.
    ReportPrinter::N10Click(f.view, nullptr, [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        return true;
    });
    // A ranged print holds only part of the report and no cover; a whole print must show the
    // report and the cover, each page with its header and footer.
    if (from > 0)
        EXPECT_TRUE(testsupport::PdfShowsPartOf(path, f.report, {&f.header, &f.footer}));
    else
        EXPECT_TRUE(testsupport::PdfShowsDocuments(path, {&f.report, &f.cover}, {&f.header, &f.footer}));
    // One string of text per page of the PDF.
    return pdfPages(path);
}

}  // namespace

TEST(PrintCommand, CoverReportPagesAndBackCoverWithHeaderFooterAndNumbers)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    PrintFixture f;
    f.writeReport(longReport());
    f.finishReport();
    QTemporaryDir dir;
    const QStringList pages = printThroughCommand(f, dir.filePath(QStringLiteral("all.pdf")));
    const int reportPages = f.view.RVPrint1.pageCount();
    // The cover's page comes first and the back cover's page last, around every report page.
    ASSERT_EQ(pages.size(), reportPages + 2);
    EXPECT_TRUE(pages.first().contains(QStringLiteral("封面文字")));
    // The cover sheet carries no page header, and the back cover and the contents pages carry no
    // page count.
    EXPECT_FALSE(pages.first().contains(QStringLiteral("页眉")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("封底文字")));
    EXPECT_FALSE(pages.last().contains(QStringLiteral("共")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("目录")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("共")));
    const int body = reportPages - f.view.ContentsPages;
    for (int n = 1; n <= body; ++n) {
        // Index 0 is the cover, followed by the contents pages; with one contents page, body page
        // 1 sits at index 1 + 1 + 0 = 2.
        const QString &page = pages[1 + f.view.ContentsPages + n - 1];
        EXPECT_TRUE(page.contains(QStringLiteral("页眉：华源机械诊断报告"))) << n;
        EXPECT_TRUE(page.contains(QStringLiteral("页脚：内部资料"))) << n;
        // The pattern allows any whitespace between the parts, since text extraction may move the
        // spaces in the page number.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("第\\s*%1页\\s*共%2页").arg(n).arg(body)).match(page).hasMatch())
            << n << "\n" << page.toStdString();
    }
}

TEST(PrintCommand, PageRangePrintsReportPagesOnly)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    PrintFixture f;
    f.writeReport(longReport());
    f.finishReport();
    QTemporaryDir dir;
    // The range counts report pages, not the cover, so pages 2 and 3 give two sheets whose first
    // is body page 1.
    const QStringList pages = printThroughCommand(f, dir.filePath(QStringLiteral("range.pdf")), 2, 3);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("第\\s*1页")).match(pages[0]).hasMatch()) << pages[0].toStdString();
    EXPECT_FALSE(pages.join(QString()).contains(QStringLiteral("封面文字")));
}

TEST(PrintCommand, EmptyCoverDocumentGivesNoBlankSheets)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    PrintFixture f;
    // An empty cover document adds no sheets, so the PDF has exactly the report's pages and opens
    // on the contents.
    f.cover = StandardStyles::CoverDocument();
    f.writeReport({{1, QStringLiteral("一、短报告"), 2}});
    f.finishReport();
    QTemporaryDir dir;
    const QStringList pages = printThroughCommand(f, dir.filePath(QStringLiteral("nocover.pdf")));
    EXPECT_EQ(pages.size(), f.view.RVPrint1.pageCount());
    EXPECT_TRUE(pages.first().contains(QStringLiteral("目录")));
}

// The report is paginated once for preview and print alike, and again as soon as the report,
// written through its editor, or the page header has changed.
TEST(ReportPagination, FollowsChangesOfTheReportAndTheHeader)
{
    PrintFixture f;
    f.writeReport(longReport());
    // Print and preview share one pagination, so preparing both in a row must agree on the page
    // count.
    f.view.PrepareReportPrint();
    f.view.PrepareReportPreview();
    const int pages = f.view.RVPrint1.pageCount();
    ASSERT_GT(pages, 2);

    // Editing through the report editor marks the report as changed; the added page break and text
    // cost exactly one more page.
    f.reportEditor.moveCaretToEnd();
    f.reportEditor.insertPageBreak();
    f.reportEditor.insertText(QStringLiteral("附录"));
    f.view.PrepareReportPreview();
    EXPECT_EQ(f.view.RVPrint1.pageCount(), pages + 1);
    f.view.PrepareReportPrint();
    EXPECT_EQ(f.view.RVPrint1.pageCount(), pages + 1);

    // A header of many lines leaves the body less room on every page.
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("页眉第%1行").arg(i + 1);
    // Thirty header lines leave less body room on every page, so the page count must grow beyond
    // the edited report's.
    f.header = textDocument(StandardStyles::HeaderFooterDocument(), lines, 1);
    f.view.PrepareReportPrint();
    EXPECT_GT(f.view.RVPrint1.pageCount(), pages + 1);
}
