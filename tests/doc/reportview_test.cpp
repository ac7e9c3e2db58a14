// The report view: pages on screen, scrolling to an item, following links, no typing.
#include "doc/docrenderer.h"
#include "doc/reportview.h"
#include "samplereport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// A viewport point over the link of the item, found by scanning the rows under its top.
QPoint findLink(ReportView &view, int item)
{
    view.scrollToItem(item);
    for (int y = 2; y < 40; y += 2)
        for (int x = 0; x < view.viewport()->width(); x += 4)
            if (DocRenderer::itemFromLink(view.linkAt(QPoint(x, y))) == item)
                return QPoint(x, y);
    return QPoint(-1, -1);
}

void click(ReportView &view, const QPoint &at, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(view.viewport(), &press);
}

struct ShownReport {
    ShownReport() : view(sample::report(40))
    {
        view.resize(900, 700);
        view.show();
        QApplication::processEvents();
    }
    ReportView view;
};

}  // namespace

TEST(ReportView, ShowsPagesAndLeavesAScreenshot)
{
    ShownReport shown;
    ReportView &view = shown.view;
    view.setReadOnly(true);
    ASSERT_GE(view.pageCount(), 3);
    // The foot of page 2 and the head of page 3, with the desk between them.
    view.verticalScrollBar()->setValue(2 * (1123 + 16) - 300);
    const QImage shot = view.grab().toImage();
    ASSERT_TRUE(shot.save(sample::outputDir() + QStringLiteral("/report-view.png")));
    // The grey desk around a white sheet.
    EXPECT_EQ(shot.pixelColor(3, shot.height() / 2), QColor(128, 128, 128));
    EXPECT_EQ(shot.pixelColor(shot.width() / 2 - 300, shot.height() / 2), QColor(Qt::white));
}

TEST(ReportView, ScrollsAnItemToTheTop)
{
    ShownReport shown;
    ReportView &view = shown.view;
    const Document &doc = view.document();
    int heading = -1;
    for (int i = 0; i < doc.itemCount(); ++i)
        if (doc.item(i)->tag() == QStringLiteral("12"))
            heading = i;
    ASSERT_GT(heading, 0);
    ASSERT_TRUE(view.scrollToItem(heading));
    EXPECT_GT(view.verticalScrollBar()->value(), 2 * 1123);
    EXPECT_LT(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    EXPECT_EQ(view.topItem(), heading);
    EXPECT_EQ(view.itemAt(QPoint(view.viewport()->width() / 2, 10)), heading);
    ASSERT_TRUE(view.scrollToItem(0));
    EXPECT_EQ(view.topItem(), 0);
    EXPECT_FALSE(view.scrollToItem(doc.itemCount()));
}

TEST(ReportView, FollowsLinksByClickWhileReadOnlyAndByCtrlClickWhileWritable)
{
    ShownReport shown;
    ReportView &view = shown.view;
    std::vector<int> jumps;
    QObject::connect(&view, &ReportView::jump, [&](int item) { jumps.push_back(item); });
    const QPoint link = findLink(view, 2);
    ASSERT_GE(link.x(), 0);

    view.setReadOnly(false);
    click(view, link, Qt::NoModifier);
    EXPECT_TRUE(jumps.empty());
    click(view, link, Qt::ControlModifier);
    view.setReadOnly(true);
    click(view, link, Qt::NoModifier);
    EXPECT_EQ(jumps, (std::vector<int>{2, 2}));
}

TEST(ReportView, TypingDoesNotReachTheReportAndEditsShowAfterTheEventLoop)
{
    ShownReport shown;
    ReportView &view = shown.view;
    view.setReadOnly(true);
    const int items = view.document().itemCount();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&view, &key);
    EXPECT_EQ(view.document().itemCount(), items);
    EXPECT_FALSE(view.editor().insertText(QStringLiteral("不应写入")));

    const int pages = view.pageCount();
    view.setReadOnly(false);
    view.editor().moveCaretToEnd();
    view.editor().insertPageBreak();
    view.editor().insertText(QStringLiteral("附录"));
    QApplication::processEvents();
    EXPECT_EQ(view.pageCount(), pages + 1);
}

// While the program writes the report into the disabled view, the view neither lays it out nor
// shows sheets; enabled again, it shows what was written after the event loop turns.
TEST(ReportView, DisabledViewLaysOutOnlyOnceEnabled)
{
    ShownReport shown;
    ReportView &view = shown.view;
    const int range = view.verticalScrollBar()->maximum();
    const QPoint middle(view.viewport()->width() / 2 - 360, 300);  // in the first sheet's margin
    ASSERT_EQ(view.viewport()->grab().toImage().pixelColor(middle), QColor(Qt::white));

    view.setEnabled(false);
    view.editor().moveCaretToEnd();
    for (int i = 0; i < 3; ++i) {
        view.editor().insertPageBreak();
        view.editor().insertText(QStringLiteral("附录"));
        QApplication::processEvents();
    }
    EXPECT_EQ(view.verticalScrollBar()->maximum(), range);
    EXPECT_EQ(view.viewport()->grab().toImage().pixelColor(middle), QColor(128, 128, 128));

    view.setEnabled(true);
    QApplication::processEvents();
    EXPECT_GT(view.verticalScrollBar()->maximum(), range);
    EXPECT_EQ(view.viewport()->grab().toImage().pixelColor(middle), QColor(Qt::white));
}
