// Pagination with header and footer: page count, first item per page, PDF output.
#include "doc/docprint.h"
#include "doc/docrenderer.h"
#include "doc/pagebreakitem.h"
#include "doc/tableitem.h"
#include "samplereport.h"

#include <QFile>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// The text of one page of a PDF, or empty when pdftotext is missing.
QString pdfPageText(const QString &pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    // The CJK font maps some glyphs to Kangxi radicals (⼀ for 一); NFKC folds them back.
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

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
        // The page number (页 comes back as a radical, and blanks are squeezed).
        const QRegularExpression number(QStringLiteral("第 %1\\S\\s+共%2").arg(page).arg(pages));
        EXPECT_TRUE(text.contains(number)) << "page " << page;
        const int first = print.firstItemOnPage(page);
        const QString firstText = report.itemText(first).left(5);
        if (!firstText.isEmpty()) {
            EXPECT_TRUE(text.contains(firstText)) << "page " << page << " first item " << first;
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
