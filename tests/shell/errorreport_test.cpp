// The default error report: a modal message box captioned "Corvanta" with a stop icon.
#include "shell/errorreport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvanta;

TEST(ErrorReport, ShowsAStopBoxCaptionedWithTheApplicationTitle)
{
    QString title;
    QString text;
    bool stopIcon = false;
    QTimer::singleShot(50, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            stopIcon = box->icon() == QMessageBox::Critical;
            box->accept();
        }
    });
    ErrorReport::show(QStringLiteral("Stream read error"));
    EXPECT_EQ(title, QStringLiteral("Corvanta"));
    EXPECT_EQ(text, QStringLiteral("Stream read error"));
    EXPECT_TRUE(stopIcon);
}
