// xlsbench: loading a large workbook, side by side with python3-xlrd on the same file.
// Then the loads that must stay linear: a 16,000-row running total and 1,000 formulas over the
// whole sheet, both written by python3-xlwt without results (computed as they load).
// Not a test: it prints its measurements. Each load runs in a child process of its own, which
// reports the seconds its load took and its own peak resident set (VmHWM of /proc/self/status:
// the kernel's figure for the process after exec, not counting the parent that spawned it);
// the best time and the highest peak of the runs are shown.
//
//   xlsbench [--cells N] [--runs R] [--keep FILE]
//   xlsbench --load FILE          (child mode: loads FILE once and prints the seconds)
#include "sheet/workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using corvanta::CellValue;

constexpr int kSheets = 3;
constexpr int kColumns = 17;

// kSheets sheets of 17 columns: an item name, 13 amounts, a percentage, a row total as a
// formula and a note, as a company's statements hold them.
void fill(corvanta::Workbook &book, int cells)
{
    const int rows = std::max(1, cells / (kSheets * kColumns));
    book.setAutoRecalculate(false);
    for (int s = 0; s < kSheets; ++s) {
        corvanta::Sheet &sheet = book.addSheet(QStringLiteral("表%1").arg(s + 1));
        for (int r = 0; r < rows; ++r) {
            sheet.setValue(0, r, CellValue::text(QStringLiteral("项目%1").arg(r)));
            for (int c = 1; c < 14; ++c)
                sheet.setValue(c, r, CellValue::number(r * 13.25 + c * (s + 1) + 0.01 * c));
            sheet.setCellText(14, r, QStringLiteral("%1%").arg(r % 100));
            sheet.setFormula(15, r, QStringLiteral("SUM(B%1:N%1)").arg(r + 1));
            sheet.setValue(16, r, CellValue::text(QStringLiteral("备注 %1").arg(r % 50)));
        }
    }
    book.setAutoRecalculate(true);
    book.recalculateAll();
}

int cellCount(const corvanta::Workbook &book)
{
    int n = 0;
    for (int s = 0; s < book.sheetCount(); ++s)
        n += int(book.sheet(s)->cellCount());
    return n;
}

struct ChildRun
{
    double seconds = -1;  // as the child measured its own load
    double peakMB = -1;   // the child's peak resident set, as it reported it
};

// The peak resident set of this process in kilobytes.
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Runs argv as a child process; it prints "<seconds> <peak kilobytes>".
ChildRun runChild(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    ChildRun run;
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    double seconds = -1, kilobytes = -1;
    if (std::sscanf(text.c_str(), "%lf %lf", &seconds, &kilobytes) != 2)
        return run;
    run.seconds = seconds;
    run.peakMB = kilobytes / 1024.0;
    return run;
}

const char *kXlrdScript =
    "import sys, time, xlrd\n"
    "t = time.perf_counter()\n"
    "xlrd.open_workbook(sys.argv[1])\n"
    "t = time.perf_counter() - t\n"
    "peak = [l.split()[1] for l in open('/proc/self/status') if l.startswith('VmHWM:')][0]\n"
    "print(t, peak)\n";

// python3-xlwt workbooks whose formulas the load computes.
const char *kXlwtScript =
    "import sys, xlwt\n"
    "b = xlwt.Workbook(); s = b.add_sheet('S')\n"
    "if sys.argv[2] == 'running':\n"
    "    for r in range(16000):\n"
    "        s.write(r, 0, r + 1)\n"
    "        s.write(r, 1, xlwt.Formula('A1' if r == 0 else 'B%d+A%d' % (r, r + 1)))\n"
    "else:\n"
    "    for r in range(1000):\n"
    "        s.write(r, 0, xlwt.Formula('SUM(A1:IV65536)'))\n"
    "b.save(sys.argv[1])\n";

ChildRun best(const ChildRun &a, const ChildRun &b)
{
    if (a.seconds < 0)
        return b;
    if (b.seconds < 0)
        return a;
    return ChildRun{std::min(a.seconds, b.seconds), std::max(a.peakMB, b.peakMB)};
}

int loadOnce(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    corvanta::Workbook book;
    if (!book.load(path)) {
        std::fprintf(stderr, "%s\n", qPrintable(book.errorString()));
        return 1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%.6f %ld\n", seconds, peakKilobytes());
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return loadOnce(QString::fromLocal8Bit(argv[2]));  // no application object: as lean as a reader can be

    QCoreApplication app(argc, argv);
    int cells = 500000;
    int runs = 3;
    QString keep;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--cells"))
            cells = std::max(100, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--keep"))
            keep = args[i + 1];
    }
    QTemporaryDir dir;
    const QString path = keep.isEmpty() ? dir.filePath(QStringLiteral("bench.xls")) : keep;

    corvanta::Workbook book;
    fill(book, cells);
    QElapsedTimer timer;
    timer.start();
    if (!book.save(path)) {
        std::fprintf(stderr, "%s\n", qPrintable(book.errorString()));
        return 1;
    }
    const double saveSeconds = timer.nsecsElapsed() / 1e9;

    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string file = path.toStdString();
    ChildRun ours, xlrd;
    const bool haveXlrd = QFileInfo::exists(QStringLiteral("/usr/bin/python3"));
    for (int i = 0; i < runs; ++i) {
        ours = best(ours, runChild({self, "--load", file}));
        if (haveXlrd)
            xlrd = best(xlrd, runChild({"/usr/bin/python3", "-c", kXlrdScript, file}));
    }
    if (ours.seconds < 0) {
        std::fprintf(stderr, "loading %s failed\n", file.c_str());
        return 1;
    }
    std::printf("workbook: %d sheets, %d cells, %lld bytes\n", kSheets, cellCount(book), QFileInfo(path).size());
    std::printf("save:            %.3f s\n", saveSeconds);
    std::printf("load (ours):     %.3f s, peak %.1f MB\n", ours.seconds, ours.peakMB);
    if (xlrd.seconds < 0) {
        std::printf("load (xlrd):     not measured (python3-xlrd missing)\n");
        return 0;
    }
    std::printf("load (xlrd):     %.3f s, peak %.1f MB\n", xlrd.seconds, xlrd.peakMB);
    std::printf("speed:  ours is %.1f times as fast as xlrd (wanted: at least 5)\n", xlrd.seconds / ours.seconds);
    std::printf("memory: ours takes %.2f of xlrd's peak (wanted: at most 1)\n", ours.peakMB / xlrd.peakMB);

    for (const char *kind : {"running", "whole"}) {
        const std::string made = dir.filePath(QString::fromLatin1(kind) + QStringLiteral(".xls")).toStdString();
        runChild({"/usr/bin/python3", "-c", kXlwtScript, made, kind});  // prints nothing: only the file counts
        if (!QFileInfo::exists(QString::fromStdString(made)))
            continue;
        ChildRun load;
        for (int i = 0; i < runs; ++i)
            load = best(load, runChild({self, "--load", made}));
        std::printf("%s: %.3f s, peak %.1f MB\n",
                    std::strcmp(kind, "running") == 0 ? "16,000-row running total (xlwt, no results)"
                                                       : "1,000 x SUM(A1:IV65536) (xlwt, no results)  ",
                    load.seconds, load.peakMB);
    }
    return 0;
}
