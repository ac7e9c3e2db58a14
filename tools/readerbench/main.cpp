// readerbench: times the readers on crafted files that once cost minutes or gigabytes, and on
// growing ones, to show time growing at most linearly with the file. Not a test: it prints, for
// each case, the file's size, what the reader did, the time and the process's peak memory so far.
//
//   readerbench
#include "craftedfiles.h"
#include "moduledriver.h"

#include "common/savefile.h"
#include "doc/docformat.h"
#include "doc/docrenderer.h"
#include "doc/fontsubstitutes.h"
#include "engine/scripthost.h"
#include "report/headerfiles.h"
#include "shell/buttonbar.h"
#include "shell/modulemenubuilder.h"
#include "shell/moduletreereader.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace corvanta;

namespace {

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Runs work once and prints its line: what, bytes, outcome, seconds, peak memory.
void measure(const char *what, qint64 bytes, const std::function<QString()> &work)
{
    QElapsedTimer timer;
    timer.start();
    const QString outcome = work();
    std::printf("%-46s %9lld bytes  %8.3f s  %5ld MB  %s\n", what, static_cast<long long>(bytes),
                timer.nsecsElapsed() / 1e9, peakMegabytes(), qPrintable(outcome.left(90)));
    std::fflush(stdout);
}

QString loadDocument(const QByteArray &bytes)
{
    Document doc;
    QString error;
    if (!DocFormat::load(bytes, doc, &error))
        return QStringLiteral("refused: ") + error;
    DocRenderer::render(doc);
    return QStringLiteral("loaded and laid out");
}

QString loadHeader(const QString &path)
{
    Document doc = HeaderFiles::emptyDocument(HeaderFiles::Header);
    QString error;
    if (!HeaderFiles::load(path, doc, &error))
        return QStringLiteral("refused: ") + error;
    DocRenderer::render(doc, 784);  // as the header editor shows it
    return QStringLiteral("loaded and laid out");
}

// Reads the tree and builds the menus and buttons, as start-up does (they live on, as in the
// program, until the caller drops them).
QString readTree(const QByteArray &bytes, QMenuBar &menu, ButtonBar &bar)
{
    QByteArray copy = bytes;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    ModuleTree tree;
    ModuleTreeReader reader;
    if (!reader.read(&device, QStringLiteral("AllTree.Tv"), &tree))
        return QStringLiteral("refused: ") + reader.errorString();
    MenuItemSlots items{};
    QString error;
    ModuleMenuBuilder(tree, &menu, &bar, items, {}).build(&error);
    return QStringLiteral("%1 nodes, menus and buttons built").arg(tree.count());
}

QString fillModule(const QString &path)
{
    FillRequest request;
    request.modulePath = path;
    request.workbookPath = QStringLiteral(CORVANTA_SOURCE_DIR "/tests/fixtures/db/organised.xls");
    request.analysisPeriods = {QStringLiteral("2009年")};
    ModuleDriver driver;
    if (!driver.fill(request))
        return QStringLiteral("failed: ") + driver.errorString();
    return QStringLiteral("filled, %1 items").arg(driver.report().itemCount());
}

QString write(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!SaveFileWhole(path, bytes, &reason))
        qFatal("%s: %s", qPrintable(path), qPrintable(reason));
    return path;
}

}  // namespace

int main(int argc, char **argv)
{
    IgnoreFileSizeSignal();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    InstallFontSubstitutes(QString());  // the installed serif: readers need no print fonts
    QTemporaryDir dir;

    const QByteArray tables = bench::EmptyTablesDocument(300, 10000, 20);
    measure("document: 300 empty 10000 x 20 tables", tables.size(), [&] { return loadDocument(tables); });
    for (int rows : {100, 400, 1600}) {
        const QByteArray allowed = bench::EmptyTablesDocument(1, rows, 20, rows * 20 * 16);
        measure(qPrintable(QStringLiteral("document: an empty %1 x 20 table, padded").arg(rows)), allowed.size(),
                [&] { return loadDocument(allowed); });
    }
    for (const char *run : {"x", "中", "word "}) {
        const QByteArray text = "<corvanta-document version=\"1\"><items><text text=\""
            + QByteArray(run).repeated(4096 * 64 / QByteArray(run).size()) + "\"/></items></corvanta-document>";
        measure(qPrintable(QStringLiteral("document: a text of \"%1\" x %2").arg(QString::fromUtf8(run)).arg(4096 * 64 / QByteArray(run).size())),
                text.size(), [&] { return loadDocument(text); });
    }
    const QString r1 = write(dir.filePath(QStringLiteral("R1")), bench::EmptyTablesDocument(1, 10000, 20));
    measure("Files/R1: one empty 10000 x 20 table", QFileInfo(r1).size(), [&] { return loadHeader(r1); });

    for (int nodes : {1000, 4000, 20000}) {
        const QByteArray tree = bench::ModuleTreeFile(nodes);
        QMenuBar menu;
        ButtonBar bar;
        measure(qPrintable(QStringLiteral("module tree: %1 modules").arg(nodes)), tree.size(),
                [&] { return readTree(tree, menu, bar); });
    }
    for (int variables : {1000, 4000, 16000}) {
        const QString module = write(dir.filePath(QStringLiteral("m%1.tqm").arg(variables)),
                                     bench::ConstantsModule(variables, false));
        measure(qPrintable(QStringLiteral("module fill: %1 variables").arg(variables)), QFileInfo(module).size(),
                [&] { return fillModule(module); });
    }
    const QString ranked = write(dir.filePath(QStringLiteral("rank.tqm")), bench::ConstantsModule(10000, true));
    measure("module fill: a rank of 10000 variables", QFileInfo(ranked).size(), [&] { return fillModule(ranked); });

    for (int conditions : {2000, 20000}) {
        const QString program = bench::RuleProgram(conditions);
        measure(qPrintable(QStringLiteral("script: rule program of %1 conditions").arg(conditions)),
                program.toUtf8().size(), [&] {
                    return QStringLiteral("%1 characters written").arg(RunScript(program).size());
                });
    }
    return 0;
}
