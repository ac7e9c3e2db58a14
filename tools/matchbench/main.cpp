// matchbench: times "自动匹配此列" from the click to the filled match table, offscreen in the
// data-setup window, on a source column of 3,000 statement lines against the balance sheet's
// standard items; beside it the same run by the rules as first written (unmendedrun.h). Not a
// test: it prints the measurements, each the best of its runs.
//
//   matchbench [--program DIR] [--rows N] [RUNS]
#include "import/matchsession.h"
#include "import/matchtable.h"
#include "import/tfrmpp.h"
#include "import/tfrmzl.h"
#include "sheet/gridwidget.h"
#include "sheet/workbook.h"
#include "unmendedrun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

using corvanta::Workbook;

// Statement lines as source workbooks hold them: the standard items of every sheet, numbered,
// prefixed, padded or bracketed, among lines of the company's own.
QStringList sourceLines(const Workbook &organised, int count)
{
    QStringList items;
    for (int s = 0; s < organised.sheetCount(); ++s) {
        for (int row = 1; row < organised.sheet(s)->usedRowCount(); ++row)
            items << organised.sheet(s)->text(0, row);
    }
    const QStringList forms = {QStringLiteral("%1"), QStringLiteral("  %1"), QStringLiteral("一、%1"),
                               QStringLiteral("减：%1"), QStringLiteral("其中：%1"), QStringLiteral("%1（附注五）"),
                               QStringLiteral("%1净额"), QStringLiteral("%1：")};
    const QStringList own = {QStringLiteral("原材料"), QStringLiteral("库存商品"), QStringLiteral("待摊费用"),
                             QStringLiteral("应付福利费"), QStringLiteral("其他应交款"), QStringLiteral("备注")};
    QRandomGenerator random(15);
    QStringList lines;
    while (lines.size() < count) {
        if (random.bounded(5) == 0)
            lines << own[random.bounded(int(own.size()))] + QString::number(lines.size());
        else
            lines << forms[random.bounded(int(forms.size()))].arg(items[random.bounded(int(items.size()))]);
    }
    return lines;
}

double bestSeconds(int runs, const std::function<void()> &prepare, const std::function<void()> &run)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);
    QString program = QStringLiteral(CORVANTA_PROGRAM_DIR);
    int rows = 3000;
    for (const QString &option : {QStringLiteral("--program"), QStringLiteral("--rows")}) {
        const int at = int(args.indexOf(option));
        if (at >= 0 && at + 1 < args.size()) {
            if (option == QLatin1String("--program"))
                program = args.at(at + 1);
            else
                rows = std::max(1, args.at(at + 1).toInt());
            args.remove(at, 2);
        }
    }
    const int runs = args.isEmpty() ? 5 : std::max(1, args.first().toInt());

    corvanta::MatchSession session(program);
    Workbook organised;
    if (!organised.load(session.window().TemplatePath())) {
        QTextStream(stderr) << organised.errorString() << '\n';
        return 1;
    }
    QTemporaryDir dir;
    const QString sourcePath = dir.filePath(QStringLiteral("source.xls"));
    Workbook source;
    corvanta::Sheet &sheet = source.addSheet(QStringLiteral("资产负债表"));
    const QStringList lines = sourceLines(organised, rows);
    for (int r = 0; r < lines.size(); ++r) {
        sheet.setValue(0, r, corvanta::CellValue::text(lines[r]));
        sheet.setValue(1, r, corvanta::CellValue::number(r * 1000.5));
    }
    if (!source.save(sourcePath) || !session.open(sourcePath)) {
        QTextStream(stderr) << session.errorString() << '\n';
        return 1;
    }
    corvanta::GridWidget &table = *session.status().GridPP;
    const auto blankTable = [&] { table.load(session.status().MatchTablePath()); };
    const int items = organised.sheet(0)->usedRowCount() - 1;
    out << "source rows " << rows << ", balance-sheet items " << items << " (" << qint64(rows) * items
        << " comparisons)\n";

    const double mended = bestSeconds(runs, blankTable, [&] { session.match(0, 0, 0); });
    out << "mended rules, from the click: " << QString::number(mended, 'f', 3) << " s (best of " << runs << ")\n";
    out.flush();

    corvanta::TFrmZl &window = session.window();
    corvanta::MatchTable reader(table.workbook());
    const double unmended = bestSeconds(1, blankTable, [&] {
        corvanta::UnmendedAutoMatchColumn(window.GridData->workbook(), window.GridTmp->workbook(), reader, 0,
                                          *window.ProgressBar);
    });
    out << "unmended rules, from the click: " << QString::number(unmended, 'f', 3) << " s (best of 1)\n";
    return 0;
}
