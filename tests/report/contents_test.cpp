// The contents of the full report: lines with leaders counted in GBK bytes, the headings listed
// with their pages, the contents inserted in front of the body, and the page numbers the
// contents give matching those printed on the body pages.

#include "printfixture.h"

#include "common/gbk.h"
#include "doc/tableitem.h"
#include "report/contentslist.h"
#include "report/reportprinter.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvanta;
using namespace corvanta::test;

TEST(ContentsLine, LeaderFillsToSeventyThreeGbkBytes)
{
    const QString chapter = QStringLiteral("一、资产");  // 8 bytes
    struct Case {
        QString name;
        QString page;
        int underscores;
    };
    const Case cases[] = {
        {chapter, QStringLiteral("5"), 64},
        {chapter, QStringLiteral("12"), 63},
        {QStringLiteral("      1、ab"), QStringLiteral("3"), 73 - 11 - 1},
        {QString(70, QLatin1Char('x')), QStringLiteral("123"), 0},        // exactly 73: no leader
        {QString(36, QChar(0x8D44)), QStringLiteral("9"), 0},            // 72 + 1 bytes
        {QString(40, QChar(0x8D44)), QStringLiteral("10"), 0},           // longer than a line
    };
    for (const Case &c : cases) {
        const QString line = ContentsList::Line(c.name, c.page);
        EXPECT_EQ(line, c.name + QString(c.underscores, QLatin1Char('_')) + c.page) << c.name.toStdString();
        if (c.underscores > 0) {
            EXPECT_EQ(gbkLength(line), 73);
        }
    }
}

TEST(ContentsLine, PageFollowsTheLastEqualsSign)
{
    EXPECT_EQ(ContentsList::Line(QStringLiteral("一、A=B=7")),
              QStringLiteral("一、A=B") + QString(73 - 7 - 1, QLatin1Char('_')) + QStringLiteral("7"));
}

TEST(ContentsCollect, HeadingStylesIndentedAndBlankOnesSkipped)
{
    Document doc = StandardStyles::RVViewDocument();
    auto add = [&](const QString &text, int style) { doc.appendItem(std::make_unique<TextItem>(text, style, 0, true)); };
    add(QStringLiteral("一、资产"), 1);
    add(QStringLiteral("正文"), 0);
    add(QStringLiteral("  1、结构"), 2);
    add(QStringLiteral("    1）、比率"), 3);
    add(QStringLiteral("   \t"), 1);
    add(QStringLiteral("跳转"), 5);
    auto table = std::make_unique<TableItem>(1, 1, 1);
    table->cell(0, 0)->items().front()->asText()->setText(QStringLiteral("表内标题"));
    doc.appendItem(std::move(table));
    const QStringList entries = ContentsList::Collect(doc, [](int item) { return item + 10; }, 3);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("一、资产=8"), QStringLiteral("      1、结构=10"),
                                    QStringLiteral("            1）、比率=11")}));
}

TEST(PageOfItem, ItemRunningOnIsCountedOnTheLaterPage)
{
    TFrmPrintView view;
    view.PageFirstItems = {0, 3, 3, 7};
    const std::pair<int, int> cases[] = {{0, 1}, {2, 1}, {3, 3}, {6, 3}, {7, 4}, {40, 4}, {-1, 0}};
    for (auto [item, page] : cases)
        EXPECT_EQ(view.PageOfItem(item), page) << item;
    view.PageFirstItems.clear();
    EXPECT_EQ(view.PageOfItem(0), 0);
}

namespace {

// A tree's worth of headings: chapters with sections and subsections, module text between.
std::vector<Heading> reportHeadings(int chapters, int paragraphs)
{
    const QStringList numerals{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                               QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                               QStringLiteral("九"), QStringLiteral("十")};
    std::vector<Heading> headings;
    for (int c = 0; c < chapters; ++c) {
        headings.push_back({1, numerals[c % 10] + QStringLiteral("、章节%1").arg(c + 1), paragraphs});
        for (int s = 1; s <= 2; ++s) {
            headings.push_back({2, QStringLiteral("  %1、第%2章小节%1").arg(s).arg(c + 1), paragraphs});
            headings.push_back({3, QStringLiteral("    1）、第%1章第%2节要点").arg(c + 1).arg(s), paragraphs});
        }
    }
    return headings;
}

struct ContentsEntry {
    QString heading;
    int page;
};

// The contents lines of the report: item 2 on, style "Jump 1", up to the first other item.
std::vector<ContentsEntry> contentsEntries(const Document &report)
{
    std::vector<ContentsEntry> entries;
    static const QRegularExpression line(QStringLiteral("^(.*?)_*(\\d+)$"));
    for (int i = 2; i < report.itemCount() && report.item(i)->textStyleNo() == StandardStyles::Jump1; ++i) {
        const auto match = line.match(report.itemText(i));
        if (match.hasMatch())
            entries.push_back({match.captured(1).trimmed(), match.captured(2).toInt()});
    }
    return entries;
}

}  // namespace

TEST(BuildContents, TitleLinesAndBodyOnANewPage)
{
    PrintFixture f;
    f.writeReport(reportHeadings(2, 3));
    const int bodyItems = f.report.itemCount();
    f.finishReport();

    const Document &r = f.report;
    ASSERT_EQ(r.itemText(0), QStringLiteral("目录"));
    EXPECT_EQ(r.item(0)->textStyleNo(), StandardStyles::Mulu);
    EXPECT_EQ(r.item(0)->paraStyleNo(), StandardStyles::Centered);
    EXPECT_EQ(r.itemText(1), QString());
    // Ten headings: ten lines, then the paragraph left by the page break, the break, the body.
    for (int i = 2; i < 12; ++i) {
        EXPECT_EQ(r.item(i)->textStyleNo(), StandardStyles::Jump1) << i;
        EXPECT_EQ(r.item(i)->paraStyleNo(), StandardStyles::Centered) << i;
        EXPECT_TRUE(r.item(i)->startsParagraph()) << i;
        EXPECT_EQ(gbkLength(r.itemText(i)), 73) << r.itemText(i).toStdString();
    }
    EXPECT_EQ(r.itemText(12), QString());
    EXPECT_EQ(r.item(12)->textStyleNo(), StandardStyles::Jump1);  // as in the measuring copy
    EXPECT_TRUE(r.item(13)->isPageBreak());
    EXPECT_EQ(r.itemText(14), QStringLiteral("一、章节1"));
    EXPECT_EQ(r.itemCount(), bodyItems + 14);
    EXPECT_TRUE(r.itemText(2).startsWith(QStringLiteral("一、章节1___")));
    EXPECT_TRUE(r.itemText(3).startsWith(QStringLiteral("      1、第1章小节1___")));
    EXPECT_TRUE(r.itemText(4).startsWith(QStringLiteral("            1）、第1章第1节要点___")));
    EXPECT_EQ(f.view.ContentsPages, 1);
    // The measuring copy holds the same paragraphs.
    EXPECT_EQ(f.workspace.itemText(0), QStringLiteral("目录"));
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(f.workspace.itemText(i), r.itemText(i)) << i;
        EXPECT_EQ(f.workspace.item(i)->textStyleNo(), r.item(i)->textStyleNo()) << i;
    }
}

TEST(BuildContents, ReportWithoutHeadingsGetsTitleOnly)
{
    PrintFixture f;
    f.report.appendItem(std::make_unique<TextItem>(QStringLiteral("只有正文"), 0, 0, true));
    f.finishReport();
    EXPECT_EQ(f.report.itemText(0), QStringLiteral("目录"));
    EXPECT_EQ(f.report.itemText(1), QString());
    EXPECT_EQ(f.report.itemText(2), QString());
    EXPECT_TRUE(f.report.item(3)->isPageBreak());
    EXPECT_EQ(f.report.itemText(4), QStringLiteral("只有正文"));
    EXPECT_EQ(f.view.ContentsPages, 1);
}

// The contents' page numbers against the page numbers printed on the body pages, read from a
// PDF of the report, for contents of one page and of several.
TEST(BuildContents, PrintedPageNumbersMatchTheContents)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const auto &[chapters, paragraphs, contentsPages] : {std::tuple{3, 9, 1}, std::tuple{9, 2, 2}}) {
        PrintFixture f;
        f.writeReport(reportHeadings(chapters, paragraphs));
        f.finishReport();
        ASSERT_EQ(f.view.ContentsPages, contentsPages) << chapters;
        f.view.PrepareReportPrint();  // as the preview and print commands do
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
        QString error;
        ASSERT_TRUE(ReportPrinter::Print(f.view, printer, {1, 0, false}, &error)) << error.toStdString();

        EXPECT_TRUE(testsupport::PdfShowsDocuments(printer.outputFileName(), {&f.report}, {&f.header, &f.footer}));
        const QStringList pages = pdfPages(printer.outputFileName());
        ASSERT_EQ(pages.size(), f.view.RVPrint1.pageCount());
        const int bodyPages = int(pages.size()) - contentsPages;
        ASSERT_GT(bodyPages, 3);
        for (int p = 0; p < contentsPages; ++p)
            EXPECT_FALSE(pages[p].contains(QStringLiteral("页   共"))) << "contents page " << p + 1;
        const std::vector<ContentsEntry> entries = contentsEntries(f.report);
        ASSERT_EQ(entries.size(), size_t(chapters * 5));
        for (const ContentsEntry &entry : entries) {
            int found = -1;
            for (int p = contentsPages; p < pages.size(); ++p)
                if (pages[p].contains(entry.heading)) {
                    EXPECT_LT(found, 0) << entry.heading.toStdString() << " also on PDF page " << p + 1;
                    found = p;
                }
            ASSERT_GE(found, 0) << entry.heading.toStdString();
            const QRegularExpression number(QStringLiteral("第\\s*%1页\\s*共%2页").arg(entry.page).arg(bodyPages));
            EXPECT_TRUE(number.match(pages[found]).hasMatch())
                << entry.heading.toStdString() << " on PDF page " << found + 1 << ":\n" << pages[found].toStdString();
        }
        EXPECT_GT(entries.back().page, 1);
    }
}


// A heading that begins at the foot of one page and runs onto the next is listed on the later.
TEST(BuildContents, HeadingRunningOverAPageGetsTheLaterPage)
{
    PrintFixture f;
    f.writeReport({{1, QStringLiteral("一、开头"), 20}});
    const int heading = f.report.itemCount();
    f.writeReport({{3, QStringLiteral("    1）、") + QString(500, QChar(0x6807)), 1}});
    f.view.PrepareReportPreview();
    f.view.PrepareReportPrint();
    const int starts = f.view.RVPrint1.pageOfItem(heading);
    const int ends = f.view.RVPrint1.pageOfItem(heading + 1);  // the paragraph right after it
    ASSERT_EQ(ends, starts + 1) << "the heading should cross one page boundary";
    f.view.PrepareCoverPrint();
    f.view.BuildContents();
    // Longer than a line: no leader, the page right after the text.
    EXPECT_TRUE(f.report.itemText(3).endsWith(QChar(0x6807) + QString::number(ends)));
}
