// The tree generator: outlines written by treegen read back through the program's tree reader.
#include "shell/moduletreereader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString errors;
};

ToolRun treegen(const QTemporaryDir &dir, const QString &outline)
{
    const QString source = dir.filePath(QStringLiteral("outline.txt"));
    QFile file(source);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(outline.toUtf8());
    file.close();
    QProcess process;
    process.start(QStringLiteral(CORVANTA_TOOLS_DIR "/treegen"), {source, dir.filePath(QStringLiteral("AllTree.Tv"))});
    EXPECT_TRUE(process.waitForFinished(30000));
    return ToolRun{process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TEST(TreeGen, OutlineReadsBackAsTheSameTree)
{
    QTemporaryDir dir;
    const ToolRun run = treegen(dir, QStringLiteral("# comment\n"
                                                "财务 | 1 | 1 | 2\n"
                                                "  结构 | 2 | 11 | 0\n"
                                                "\n"
                                                "    A|B 分析 | 3 | 111 | 4\n"
                                                "      m1.tqm | 4 | 1111 | 5\n"
                                                "  偿债 | 2 | 12 | 0\r\n"
                                                "其他 | 1 | 2 | -1\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ModuleTree tree;
    ModuleTreeReader reader;
    ASSERT_TRUE(reader.readFile(dir.filePath(QStringLiteral("AllTree.Tv")), &tree)) << reader.errorString().toStdString();
    ASSERT_EQ(tree.count(), 6);
    const QStringList captions{"财务", "结构", "A|B 分析", "m1.tqm", "偿债", "其他"};
    const QStringList kinds{"1", "2", "3", "4", "2", "1"};
    const QStringList ids{"1", "11", "111", "1111", "12", "2"};
    const std::vector<int> parents{-1, 0, 1, 2, 0, -1};
    const std::vector<int> images{2, 0, 4, 5, 0, -1};
    for (int i = 0; i < tree.count(); ++i) {
        EXPECT_EQ(tree.node(i).caption, captions[i]);
        EXPECT_EQ(tree.node(i).kindCode, kinds[i]);
        EXPECT_EQ(tree.node(i).nodeId, ids[i]);
        EXPECT_EQ(tree.parentOf(i), parents[size_t(i)]);
        EXPECT_EQ(tree.node(i).imageIndex, images[size_t(i)]);
    }
}

TEST(TreeGen, MalformedOutlinesNameTheirLine)
{
    const struct {
        QString outline;
        QString line;
    } cases[] = {
        {QStringLiteral("A | 1 | 1 | 0\n   B | 2 | 2 | 0\n"), QStringLiteral(":2:")},             // odd indentation
        {QStringLiteral("A | 1 | 1 | 0\n    B | 2 | 2 | 0\n"), QStringLiteral(":2:")},            // skips a level
        {QStringLiteral("A | 1 | 1\n"), QStringLiteral(":1:")},                                  // a field missing
        {QStringLiteral("A | 1 | 1 | x\n"), QStringLiteral(":1:")},                              // image index
        {QString(128, QChar(0x8D22)) + QStringLiteral(" | 1 | 1 | 0\n"), QStringLiteral(":1:")}, // 256 bytes
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const ToolRun run = treegen(dir, c.outline);
        EXPECT_NE(run.exitCode, 0) << c.outline.toStdString();
        EXPECT_TRUE(run.errors.contains(c.line)) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("AllTree.Tv"))));
    }
}
