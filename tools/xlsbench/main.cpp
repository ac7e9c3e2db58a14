// xlsbench: times loading and saving a three-sheet workbook of 50,000 cells, and the same
// load by python3-xlrd when it is installed. Not a test: it prints the measurements, each the
// best of its runs, which other work on the machine disturbs least.
//
//   xlsbench [runs]
#include "sheet/workbook.h"
#include "sheet/xlsreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using corvanta::CellValue;

// 3 sheets x 1,000 rows x 16-17 columns (50,000 cells): item names, numbers, percentages,
// formulas and notes.
void fill(corvanta::Workbook &book)
{
    const int rows = 1000;
    for (int s = 0; s < 3; ++s) {
        corvanta::Sheet &sheet = book.addSheet(QStringLiteral("表%1").arg(s + 1));
        for (int r = 0; r < rows; ++r) {
            sheet.setValue(0, r, CellValue::text(QStringLiteral("项目%1").arg(r)));
            for (int c = 1; c < 14; ++c)
                sheet.setValue(c, r, CellValue::number(r * 13.25 + c * (s + 1)));
            sheet.setCellText(14, r, QStringLiteral("%1%").arg(r % 100));
            sheet.setFormula(15, r, QStringLiteral("SUM(B%1:N%1)").arg(r + 1));
            if (s == 0 || r % 2 == 0)
                sheet.setValue(16, r, CellValue::text(QStringLiteral("备注 %1").arg(r % 50)));
        }
    }
}

int cellCount(const corvanta::Workbook &book)
{
    int n = 0;
    for (int s = 0; s < book.sheetCount(); ++s)
        n += int(book.sheet(s)->cells().size());
    return n;
}

double xlrdSeconds(const QString &path, int runs)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, time, xlrd\n"
                            "best = None\n"
                            "for _ in range(int(sys.argv[2])):\n"
                            "    t = time.perf_counter()\n"
                            "    xlrd.open_workbook(sys.argv[1])\n"
                            "    t = time.perf_counter() - t\n"
                            "    best = t if best is None else min(best, t)\n"
                            "print(best)\n"),
             path, QString::number(runs)});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    return p.readAllStandardOutput().trimmed().toDouble();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xls"));

    corvanta::Workbook book;
    fill(book);
    double saveSeconds = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!book.save(path)) {
            std::fprintf(stderr, "%s\n", qPrintable(book.errorString()));
            return 1;
        }
        saveSeconds = std::min(saveSeconds, timer.nsecsElapsed() / 1e9);
    }

    double loadSeconds = 1e9;
    corvanta::Workbook loaded;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!loaded.load(path)) {
            std::fprintf(stderr, "%s\n", qPrintable(loaded.errorString()));
            return 1;
        }
        loadSeconds = std::min(loadSeconds, timer.nsecsElapsed() / 1e9);
    }
    const double xlrd = xlrdSeconds(path, runs);

    std::printf("workbook: 3 sheets, %d cells, %lld bytes\n", cellCount(loaded), QFileInfo(path).size());
    std::printf("save:  %.4f s\n", saveSeconds);
    std::printf("load:  %.4f s\n", loadSeconds);
    if (xlrd > 0)
        std::printf("xlrd load: %.4f s (ours is %.1f times faster)\n", xlrd, xlrd / loadSeconds);
    else
        std::printf("xlrd load: not measured (python3-xlrd missing)\n");
    return 0;
}
