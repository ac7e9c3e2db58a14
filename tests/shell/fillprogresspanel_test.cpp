// The fill's progress panel: over the report while a module is filled, naming it; the bar
// follows the visited items at a pace it can be drawn at, and always shows the end.
#include "shell/fillprogresspanel.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../sheet/qstringprint.h"

using namespace corvanta;

TEST(FillProgressPanel, NamesTheModuleFollowsTheItemsAndShowsTheEnd)
{
    QWidget window;
    window.resize(800, 600);
    auto *caption = new QLabel(&window);
    auto *report = new QWidget(&window);
    report->setGeometry(200, 0, 600, 600);
    FillProgressPanel panel(caption, report, &window);
    window.show();

    panel.begin(QStringLiteral("ZCJG.tqm"), 40);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(caption->text(), QStringLiteral("ZCJG.tqm"));
    EXPECT_EQ(panel.ProgressBar->maximum(), 40);
    EXPECT_EQ(panel.ProgressBar->value(), 0);
    EXPECT_TRUE(report->geometry().contains(panel.geometry()));

    std::this_thread::sleep_for(std::chrono::milliseconds(FillProgressPanel::kStepMs + 5));
    panel.advance(12);
    EXPECT_EQ(panel.ProgressBar->value(), 12);
    panel.advance(13);
    panel.advance(40);
    EXPECT_EQ(panel.ProgressBar->value(), 40);
    panel.end();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(caption->text(), QStringLiteral("ZCJG.tqm"));  // the caption stays
}
