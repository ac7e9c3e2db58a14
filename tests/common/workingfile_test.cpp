// Working files: written whole beside the old one, which they then replace; a write cut short
// leaves the old file and no stray temporary file.
#include "common/workingfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using corvanta::SaveWorkingFile;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(SaveWorkingFile, ReplacesTheOldFileAndLeavesNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("$system"));
    ASSERT_TRUE(SaveWorkingFile(path, "old"));
    ASSERT_TRUE(SaveWorkingFile(path, "new content"));
    EXPECT_EQ(readAll(path), QByteArray("new content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("$system")});
    QString reason;
    EXPECT_FALSE(SaveWorkingFile(dir.filePath(QStringLiteral("no/such/$TmpFile")), "x", &reason));
    EXPECT_EQ(reason, QStringLiteral("文件夹不存在"));
}

// A full disk met while writing: the size limit cuts the write short.
TEST(SaveWorkingFile, AWriteCutShortLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("$TmpFile"));
    ASSERT_TRUE(SaveWorkingFile(path, "previous"));

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    const bool ok = SaveWorkingFile(path, QByteArray(5000, 'x'), &reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("文件过大"))) << reason.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("previous"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("$TmpFile")});
}
