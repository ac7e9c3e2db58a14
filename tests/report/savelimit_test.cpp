// Every kind of file the program writes, written under a file-size limit (ulimit -f) in a child
// process: the write fails with its cause and the file's name, the old file stays as it was, no
// temporary file is left and the process lives on (SIGXFSZ does not end it); the same for a tool
// built on the program's code.
#include "doc/textitem.h"
#include "report/headerfiles.h"
#include "report/wordexport.h"
#include "sheet/workbook.h"
#include "shell/modulefile.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>

using namespace corvanta;
using namespace corvanta::testsupport;

namespace {

constexpr qint64 kLimit = 4096;
const QString kProgram = QStringLiteral(CORVANTA_PROGRAM_DIR "/");
const QByteArray kOld = "old content";

// A document whose saved forms (native and RTF) are well past the limit.
Document longDocument()
{
    Document doc = HeaderFiles::emptyDocument(HeaderFiles::Header);
    doc.appendItem(std::make_unique<TextItem>(QStringLiteral("页眉文字").repeated(2000)));
    return doc;
}

// Loads a workbook of the program folder and saves it to target; the error text, empty on success.
QString saveWorkbook(const QString &source, const QString &target)
{
    Workbook book;
    if (!book.load(kProgram + source))
        return QStringLiteral("cannot load ") + source;
    return book.save(target) ? QString() : book.errorString();
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(SaveUnderFileSizeLimit, EveryKindOfFileFailsWithItsCauseAndKeepsTheOldFile)
{
    struct Case {
        const char *what;
        QString file;                                         // relative to the folder
        std::function<QString(const QString &folder)> save;  // the error text
    };
    const Case cases[] = {
        {"working rule database on module open", QStringLiteral("Formats/$system"),
         [](const QString &folder) {
             ModuleFile module;
             return module.extract(kProgram + QStringLiteral("Modules/CZNL.tqm"), folder + QStringLiteral("Formats/"))
                 ? QString() : module.errorString();
         }},
        {"organised-data workbook", QStringLiteral("甲公司.xls"),
         [](const QString &folder) { return saveWorkbook(QStringLiteral("Formats/$Data"), folder + QStringLiteral("甲公司.xls")); }},
        {"match file", QStringLiteral("匹配.TQVX"),
         [](const QString &folder) { return saveWorkbook(QStringLiteral("Formats/$Data1"), folder + QStringLiteral("匹配.TQVX")); }},
        {"page header Files/R1", QStringLiteral("Files/R1"),
         [](const QString &folder) {
             QString error;
             return HeaderFiles::save(folder + QStringLiteral("Files/R1"), longDocument(), &error) ? QString() : error;
         }},
        {"report exported to Word", QStringLiteral("报告.doc"),
         [](const QString &folder) {
             QString error;
             return WordExport::Write(longDocument(), folder + QStringLiteral("报告.doc"), &error) ? QString() : error;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QString path = folder + c.file;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(kOld) == kOld.size());
        old.close();

        const ChildOutcome outcome = RunUnderFileSizeLimit(kLimit, [&] { return c.save(folder); });
        ASSERT_TRUE(outcome.exitedNormally) << "ended by signal " << outcome.signal;
        EXPECT_TRUE(outcome.report.contains(QFileInfo(c.file).fileName())) << outcome.report.toStdString();
        EXPECT_TRUE(outcome.report.contains(QStringLiteral("文件过大"))) << outcome.report.toStdString();
        EXPECT_EQ(contentOf(path), kOld);
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
    }
}

// filldriver opens a module as the program does: its working files do not fit under the limit.
TEST(SaveUnderFileSizeLimit, AToolReportsTheFailureAndEndsNormally)
{
    QProcess driver;
    driver.setChildProcessModifier([] {
        rlimit limit{rlim_t(kLimit), rlim_t(kLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    driver.start(QStringLiteral(CORVANTA_TOOLS_DIR "/filldriver"),
                 {kProgram + QStringLiteral("Modules/CZNL.tqm"), kProgram + QStringLiteral("Formats/$Data")});
    ASSERT_TRUE(driver.waitForFinished(120000));
    EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(driver.exitCode(), 0);
    const QString error = QString::fromUtf8(driver.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("$system")) && error.contains(QStringLiteral("文件过大")))
        << error.toStdString();
}
