#include "common/apppath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(AppPath, IsTheExecutableFolderWithTrailingSlash)
{
    const QString path = corvanta::GetAppPath();
    ASSERT_TRUE(path.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo::exists(path + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}
