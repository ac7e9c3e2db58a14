// The diagnosis benchmark, run as a user runs it in a copy of the program folder: it reports
// every module of the shipped tree, ends on its summary line and prints the report into a PDF
// whose text holds the contents and every heading.
#include "report/fulldiagnosisheadings.h"
#include "shell/moduletreereader.h"
#include "tests/report/printfixture.h"
#include "tests/support/samplecompany.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

const QString kProgram = QStringLiteral(CORVANTA_PROGRAM_DIR "/");

bool copyProgramFolder(const QString &to)
{
    QDirIterator it(kProgram, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString target = to + from.mid(kProgram.size());
        if (QFileInfo(from).fileName() == QLatin1String("corvanta"))
            continue;
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(from, target))
            return false;
    }
    return true;
}

struct BenchRun {
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

BenchRun diagbench(const QString &folder, const QStringList &args)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(CORVANTA_TOOLS_DIR "/diagbench"), args);
    process.waitForFinished(600000);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    return BenchRun{process.exitCode(), out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                    QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TEST(DiagBench, ReportsEveryModuleAndPrintsTheReportWithItsHeadings)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(copyProgramFolder(folder));
    ModuleTree tree;
    ModuleTreeReader reader;
    ASSERT_TRUE(reader.readFile(folder + QStringLiteral("Tree/AllTree.Tv"), &tree));
    int modules = 0;
    QStringList headings;
    FullDiagnosisHeadings numbering;
    for (int i = 0; i < tree.count(); ++i) {
        modules += tree.isModule(i) ? 1 : 0;
        if (const auto heading = numbering.next(tree.node(i).kindCode, tree.node(i).caption))
            headings << heading->text.trimmed();
    }
    ASSERT_GT(modules, 0);

    const QString pdf = dir.filePath(QStringLiteral("报告.pdf"));
    const BenchRun run = diagbench(folder, {QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString() << run.lines.join(u'\n').toStdString();
    ASSERT_FALSE(run.lines.isEmpty());
    const QRegularExpressionMatch last =
        QRegularExpression(QStringLiteral("^total_ms=(\\d+) modules=(\\d+) pages=(\\d+)$")).match(run.lines.constLast());
    ASSERT_TRUE(last.hasMatch()) << run.lines.constLast().toStdString();
    EXPECT_GT(last.captured(1).toInt(), 0);
    EXPECT_EQ(last.captured(2).toInt(), modules);
    const int pages = last.captured(3).toInt();
    EXPECT_GE(pages, 2);  // the contents and at least one page of the body
    // Every module has its own line of figures, and opening each alone was timed.
    for (int i = 0; i < tree.count(); ++i) {
        if (!tree.isModule(i))
            continue;
        const QString caption = tree.node(i).caption;
        EXPECT_EQ(run.lines.filter(QRegularExpression(QStringLiteral("^\\s+\\d+ ") + QRegularExpression::escape(caption)
                                                      + QStringLiteral("\\s+whole="))).size(), 1) << caption.toStdString();
        EXPECT_EQ(run.lines.filter(QRegularExpression(QStringLiteral("^  ") + QRegularExpression::escape(caption)
                                                      + QStringLiteral("\\s+\\d"))).size(), 1) << caption.toStdString();
    }

    if (!testsupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList sheets = test::pdfPages(pdf);
    // Cover, the report's pages, back cover.
    EXPECT_EQ(sheets.size(), pages + 2);
    const QString text = sheets.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("目录")));
    EXPECT_TRUE(text.contains(testsupport::SampleCompany()));
    for (const QChar ch : text)
        ASSERT_FALSE(ch.unicode() >= 0x2E80 && ch.unicode() <= 0x2FDF)
            << "radical U+" << QString::number(ch.unicode(), 16).toStdString() << " in the PDF's text";
    const QString compact = testsupport::WithoutSpaces(text);
    for (const QString &heading : headings) {
        // Once in the contents and once above its part of the report.
        EXPECT_GE(compact.count(testsupport::WithoutSpaces(heading)), 2) << heading.toStdString();
    }
}
