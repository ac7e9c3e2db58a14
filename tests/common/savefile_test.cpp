#include "common/savefile.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

// Each failure names its cause; none replaces the old file or leaves a temporary one.
TEST(SaveFileWhole, AFailedSaveSaysWhyAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.xls"));
    ASSERT_TRUE(SaveFileWhole(path, "previous"));

    // A size limit (or a full disk) cuts the write short: the reason, not "Unknown error".
    const auto limited = corvanta::testsupport::RunUnderFileSizeLimit(1000, [&] {
        QString reason;
        return SaveFileWhole(path, QByteArray(5000, 'x'), &reason) ? QStringLiteral("saved") : reason;
    });
    ASSERT_TRUE(limited.exitedNormally) << "ended by signal " << limited.signal;
    EXPECT_TRUE(limited.report.startsWith(QStringLiteral("文件过大"))) << limited.report.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("previous"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.xls")});

    const struct
    {
        QString path;
        const char *reason;
    } refused[] = {
        {dir.filePath(QStringLiteral("no/such/file")), "文件夹不存在"},
        {QStringLiteral("/sys/corvanta.doc"), "没有写入权限"},  // a place nobody writes to, root included
        {path + QStringLiteral("/inside"), "路径中有一段不是文件夹"},
    };
    for (const auto &r : refused) {
        QString reason;
        EXPECT_FALSE(SaveFileWhole(r.path, "x", &reason)) << r.path.toStdString();
        EXPECT_EQ(reason, QString::fromUtf8(r.reason)) << r.path.toStdString();
    }
    EXPECT_EQ(readAll(path), QByteArray("previous"));
}
