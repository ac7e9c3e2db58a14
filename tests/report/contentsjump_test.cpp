// Contents jumps: finding the JumpList line a clicked contents line names, finding the heading
// by its tag, and scrolling a shown report there by a click on the line; "返回目录".
#include "doc/docrenderer.h"
#include "doc/reportview.h"
#include "doc/standardstyles.h"
#include "doc/textitem.h"
#include "report/contentsjump.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "../sheet/qstringprint.h"

using namespace corvanta;

TEST(FindJumpTarget, FirstLineWhoseNameOccursInTheTextWins)
{
    const QStringList jumpList = {
        QStringLiteral("一、财务=1"),          QStringLiteral("  1、资产=11"),
        QStringLiteral("  1、资产负债=21"),    QStringLiteral("十一、财务报表=300"),
        QStringLiteral("没有等号"),            QStringLiteral("=5"),
        QStringLiteral("二、偿债=2=附加"),
    };
    const struct {
        const char *text;
        const char *target;
    } cases[] = {
        {"一、财务________________3", "1"},
        {"      1、资产__________4", "11"},
        // A second chapter's first section whose caption begins with the first one's.
        {"      1、资产负债______7", "11"},
        // 十一、财务报表 holds 一、财务.
        {"十一、财务报表_________9", "1"},
        {"二、偿债_______________5", "2=附加"},
        {"没有等号", ""},
        {"三、其他_______________8", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindJumpTarget(jumpList, QString::fromUtf8(c.text)), QString::fromUtf8(c.target)) << c.text;
    EXPECT_EQ(FindJumpTarget({}, QStringLiteral("一、财务")), QString());
}

TEST(FindItemByTag, ExactTagsAndTheFirstUntaggedItem)
{
    Document doc = StandardStyles::RVViewDocument();
    for (const char *tag : {"1", "", "11", "X", ""}) {
        auto item = std::make_unique<TextItem>(QStringLiteral("项"));
        item->setTag(QLatin1String(tag));
        doc.appendItem(std::move(item));
    }
    EXPECT_EQ(FindItemByTag(doc, QStringLiteral("11")), 2);
    EXPECT_EQ(FindItemByTag(doc, QStringLiteral("1")), 0);
    EXPECT_EQ(FindItemByTag(doc, QStringLiteral("x")), -1);  // letter case counts
    EXPECT_EQ(FindItemByTag(doc, QStringLiteral("111")), -1);
    EXPECT_EQ(FindItemByTag(doc, QString()), 1);
    EXPECT_EQ(FindItemByTag(StandardStyles::RVViewDocument(), QString()), -1);
}

namespace {

struct Heading {
    const char *text;
    int style;
    const char *id;
};

const Heading kHeadings[] = {
    {"一、财务状况", StandardStyles::Heading, "1"},
    {"  1、资产负债", StandardStyles::Subheading, "11"},
    {"二、偿债能力", StandardStyles::Heading, "2"},
    {"  1、短期偿债", StandardStyles::Subheading, "21"},
};

// A report as the full diagnosis and the contents leave it: the title, one hypertext line per
// heading, a page break, then the headings tagged with their node ids, each followed by enough
// text to fill pages.
struct ShownReport {
    ShownReport()
    {
        DocEditor &editor = view.editor();
        editor.setCurrentParaStyle(StandardStyles::Centered);
        editor.setCurrentTextStyle(StandardStyles::Mulu);
        editor.insertText(QStringLiteral("目录\r"));
        for (const Heading &h : kHeadings) {
            editor.setCurrentTextStyle(StandardStyles::Jump1);
            editor.insertText(QString::fromUtf8(h.text) + QStringLiteral("________1\r"));
        }
        editor.insertPageBreak();
        for (const Heading &h : kHeadings) {
            editor.setCurrentParaStyle(StandardStyles::ParagraphStyle);
            editor.setCurrentTextStyle(h.style);
            editor.insertText(QString::fromUtf8(h.text));
            editor.setCaretItemTag(QLatin1String(h.id));
            editor.insertText(QStringLiteral("\r"));
            editor.setCurrentTextStyle(StandardStyles::NormalText);
            for (int i = 0; i < 30; ++i)
                editor.insertText(QStringLiteral("本期流动比率较上期有所提高，短期偿债能力增强。\r"));
        }
        for (const Heading &h : kHeadings)
            jumpList << QString::fromUtf8(h.text) + QLatin1Char('=') + QLatin1String(h.id);
        view.setReadOnly(true);
        QObject::connect(&view, &ReportView::jump, [this](int item) { RVViewJump(view, jumpList, item); });
        view.resize(900, 700);
        view.show();
        QApplication::processEvents();
    }

    int itemTagged(const char *id) { return FindItemByTag(view.document(), QLatin1String(id)); }

    // Clicks the link of a contents line (item 1 + index, below the title).
    void clickContentsLine(int index)
    {
        const int item = 1 + index;
        view.scrollToItem(item);
        for (int y = 2; y < 40; y += 2) {
            for (int x = 0; x < view.viewport()->width(); x += 4) {
                if (DocRenderer::itemFromLink(view.linkAt(QPoint(x, y))) != item)
                    continue;
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), view.viewport()->mapToGlobal(QPointF(x, y)),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(view.viewport(), &press);
                return;
            }
        }
        ADD_FAILURE() << "no link for contents line " << index;
    }

    ReportView view{StandardStyles::RVViewDocument()};
    QStringList jumpList;
};

}  // namespace

TEST(ContentsJump, ClickOnAContentsLineScrollsToItsHeading)
{
    ShownReport shown;
    ASSERT_EQ(shown.view.document().itemText(0), QStringLiteral("目录"));
    for (int index : {3, 1, 1}) {
        shown.clickContentsLine(index);
        const int heading = shown.itemTagged(kHeadings[index].id);
        ASSERT_GT(heading, 6);
        EXPECT_EQ(shown.view.topItem(), heading) << index;
    }

    ReturnToContents(shown.view);
    EXPECT_EQ(shown.view.topItem(), 0);
}

TEST(ContentsJump, LinkThatNoLineNamesGoesToTheFirstUntaggedItem)
{
    ShownReport shown;
    shown.jumpList.clear();  // a single module's report: no full diagnosis yet
    shown.clickContentsLine(2);
    EXPECT_EQ(shown.view.topItem(), 0);

    // A line naming a node id that no item carries: the view stays where it is.
    shown.jumpList = QStringList{QStringLiteral("二、偿债能力=999")};
    shown.view.scrollToItem(shown.itemTagged("11"));
    const int before = shown.view.verticalScrollBar()->value();
    RVViewJump(shown.view, shown.jumpList, 3);
    EXPECT_EQ(shown.view.verticalScrollBar()->value(), before);
    RVViewJump(shown.view, shown.jumpList, 10000);  // no such item
    EXPECT_EQ(shown.view.verticalScrollBar()->value(), before);
}

TEST(ContentsJump, ReturnToContentsOnAnEmptyReportDoesNothing)
{
    ReportView view{StandardStyles::RVViewDocument()};
    view.resize(600, 400);
    view.show();
    QApplication::processEvents();
    const int before = view.verticalScrollBar()->value();
    ReturnToContents(view);
    EXPECT_EQ(view.verticalScrollBar()->value(), before);
    RVViewJump(view, {QStringLiteral("一、甲=1")}, 0);
    EXPECT_EQ(view.topItem(), -1);
}
