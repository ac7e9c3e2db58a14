#include "common/savefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using corvanta::SaveFileWhole;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(SaveFileWhole, WritesTheBytesAndReplacesAnOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("报告.doc"));
    ASSERT_TRUE(SaveFileWhole(path, "old"));
    ASSERT_TRUE(SaveFileWhole(path, "new content"));
    EXPECT_EQ(readAll(path), QByteArray("new content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // no temporary file left
}

TEST(SaveFileWhole, AMissingFolderFailsWithAReason)
{
    QTemporaryDir dir;
    QString reason;
    EXPECT_FALSE(SaveFileWhole(dir.filePath(QStringLiteral("no/such/file")), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
}

// A disk that fills up while the file is written: the size limit cuts the write short, the
// buffered tail only fails when it is flushed, and the old file must stay.
TEST(SaveFileWhole, AWriteCutShortLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.xls"));
    ASSERT_TRUE(SaveFileWhole(path, "previous"));

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    const bool ok = SaveFileWhole(path, QByteArray(5000, 'x'), &reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("previous"));
}
