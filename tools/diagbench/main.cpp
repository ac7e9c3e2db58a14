// diagbench: times the full diagnosis of the program folder's module tree on its sample
// company, in the program's own windows and offscreen, as a click on "智能整体分析诊断" runs it:
// every phase and every module, the total and the pages made; then opening each module alone,
// the first page of the print preview and, with --pdf, printing the report into a PDF.
// Start it in a program folder. The last line reads: total_ms=… modules=… pages=…
//
// Usage: diagbench [--runs N] [--repeat N] [--scaling] [--pdf FILE] [--workbook FILE]
//   --runs N      measured runs of each step (default 5), after one cold run; medians shown
//   --repeat N    diagnose the module tree repeated N times over (default 1)
//   --scaling     also diagnose the tree three times over and show how each phase grew
//   --shot FILE   at the end, a picture of the main window (1366 x 768) showing the first module
#include "benchclock.h"
#include "benchrun.h"
#include "diagnosisprobe.h"
#include "repeatedtree.h"
#include "common/savefile.h"
#include "shell/corvantaapplication.h"
#include "doc/reportview.h"
#include "shell/tfrmmain.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <functional>

using namespace corvanta;
using namespace corvanta::bench;

namespace {

struct Options {
    int runs = 5;
    int repeat = 1;
    bool scaling = false;
    QString pdf;
    QString workbook;
    QString shot;
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

bool parse(const QStringList &args, Options *options, QString *error)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--scaling")) {
            options->scaling = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("unknown or incomplete option %1").arg(arg);
            return false;
        }
        const QString value = args.at(++i);
        bool number = false;
        if (arg == QLatin1String("--runs"))
            options->runs = value.toInt(&number);
        else if (arg == QLatin1String("--repeat"))
            options->repeat = value.toInt(&number);
        else if (arg == QLatin1String("--pdf"))
            options->pdf = QFileInfo(value).absoluteFilePath(), number = true;
        else if (arg == QLatin1String("--shot"))
            options->shot = QFileInfo(value).absoluteFilePath(), number = true;
        else if (arg == QLatin1String("--workbook"))
            options->workbook = QFileInfo(value).absoluteFilePath(), number = true;
        if (!number || options->runs < 1 || options->repeat < 1) {
            *error = QStringLiteral("bad value for %1: %2").arg(arg, value);
            return false;
        }
    }
    return true;
}

QString ms(double value) { return QString::number(value, 'f', 1); }

// The phases of one diagnosis, named, adding up to its total.
std::vector<std::pair<QString, Cost>> phases(const DiagnosisCosts &run)
{
    Cost open, eval, chart, insert, fillOther, moduleOther;
    for (const ModuleCosts &m : run.modules) {
        open += m.open;
        eval += m.fill.eval;
        chart += m.fill.chart;
        insert += m.fill.insert;
        fillOther += m.fill.fill - m.fill.eval - m.fill.chart - m.fill.insert;
        moduleOther += m.whole - m.open - m.fill.fill;
    }
    std::vector<std::pair<QString, Cost>> list{
        {QStringLiteral("headings"), run.headings},
        {QStringLiteral("module open"), open},
        {QStringLiteral("evaluation"), eval},
        {QStringLiteral("charts"), chart},
        {QStringLiteral("fill document work"), fillOther},
        {QStringLiteral("insertion into views"), insert},
        {QStringLiteral("module rest"), moduleOther},
    };
    for (size_t k = 0; k < kFinishingSteps.size(); ++k)
        list.emplace_back(QString::fromLatin1(kFinishingSteps[k]), run.finishing[k]);
    list.emplace_back(QStringLiteral("view refresh"), run.refresh);
    Cost rest = run.total;
    for (const auto &[name, cost] : list)
        rest -= cost;
    list.emplace_back(QStringLiteral("other"), rest);
    return list;
}

// Per phase, the medians over runs.
std::vector<std::pair<QString, Cost>> medianPhases(const std::vector<DiagnosisCosts> &runs)
{
    std::vector<std::pair<QString, Cost>> result = phases(runs.front());
    for (size_t p = 0; p < result.size(); ++p) {
        std::vector<Cost> costs;
        for (const DiagnosisCosts &run : runs)
            costs.push_back(phases(run)[p].second);
        result[p].second = Median(costs);
    }
    return result;
}

Cost medianOf(const std::vector<DiagnosisCosts> &runs, const std::function<Cost(const DiagnosisCosts &)> &pick)
{
    std::vector<Cost> costs;
    for (const DiagnosisCosts &run : runs)
        costs.push_back(pick(run));
    return Median(costs);
}

// One cold run and runs measured ones of the tree; false when a run failed.
bool diagnose(BenchProgram &program, DiagnosisProbe &probe, const ModuleTree &tree, int runs, DiagnosisCosts *cold,
              std::vector<DiagnosisCosts> *measured)
{
    program.setTree(tree);
    for (int i = 0; i <= runs; ++i) {
        DiagnosisCosts run = probe.runDiagnosis();
        if (!run.ok || !run.failed.isEmpty()) {
            out() << "diagnosis failed: " << run.error << run.failed.join(QStringLiteral("; ")) << Qt::endl;
            return false;
        }
        if (i == 0)
            *cold = run;
        else
            measured->push_back(run);
    }
    return true;
}

void printDiagnosis(const DiagnosisCosts &cold, const std::vector<DiagnosisCosts> &runs)
{
    out() << "cold run: wall " << ms(cold.total.wall) << " ms, cpu " << ms(cold.total.cpu) << " ms\n";
    out() << "phases (median of " << runs.size() << " runs, wall / cpu ms):\n";
    for (const auto &[name, cost] : medianPhases(runs))
        out() << "  " << name.leftJustified(24) << ms(cost.wall).rightJustified(8) << ms(cost.cpu).rightJustified(8)
              << '\n';
    out() << "modules (median wall ms: whole, open, fill, evaluation, charts, insertion):\n";
    for (size_t m = 0; m < runs.front().modules.size(); ++m) {
        const auto pick = [&](Cost ModuleCosts::*part) {
            return medianOf(runs, [&](const DiagnosisCosts &r) { return r.modules[m].*part; }).wall;
        };
        const auto pickFill = [&](Cost FillCosts::*part) {
            return medianOf(runs, [&](const DiagnosisCosts &r) { return r.modules[m].fill.*part; }).wall;
        };
        out() << "  " << QString::number(m + 1).rightJustified(3) << ' '
              << runs.front().modules[m].caption.leftJustified(16) << " whole=" << ms(pick(&ModuleCosts::whole))
              << " open=" << ms(pick(&ModuleCosts::open)) << " fill=" << ms(pickFill(&FillCosts::fill))
              << " eval=" << ms(pickFill(&FillCosts::eval)) << " chart=" << ms(pickFill(&FillCosts::chart))
              << " insert=" << ms(pickFill(&FillCosts::insert)) << '\n';
    }
    std::vector<double> walls;
    for (const DiagnosisCosts &run : runs)
        walls.push_back(run.total.wall);
    std::sort(walls.begin(), walls.end());
    const Cost total = medianOf(runs, [](const DiagnosisCosts &r) { return r.total; });
    out() << "full diagnosis: wall median " << ms(total.wall) << " ms (min " << ms(walls.front()) << ", max "
          << ms(walls.back()) << "), cpu median " << ms(total.cpu) << " ms" << Qt::endl;
}

// Each phase at the tree and at the tree three times over, and how much it grew. Growth is
// judged on CPU time, which a machine shared with other work disturbs less than wall time.
void printScaling(const std::vector<DiagnosisCosts> &once, const std::vector<DiagnosisCosts> &thrice)
{
    out() << "scaling: the tree three times over (median ms: wall once, wall three times, cpu once, "
             "cpu three times, cpu growth):\n";
    auto a = medianPhases(once);
    auto b = medianPhases(thrice);
    a.emplace_back(QStringLiteral("total"), medianOf(once, [](const DiagnosisCosts &r) { return r.total; }));
    b.emplace_back(QStringLiteral("total"), medianOf(thrice, [](const DiagnosisCosts &r) { return r.total; }));
    for (size_t p = 0; p < a.size(); ++p) {
        const Cost x = a[p].second;
        const Cost y = b[p].second;
        const double growth = x.cpu > 0.05 ? y.cpu / x.cpu : 0;
        const bool faster = growth > 3.6 && y.cpu > 3.0;
        out() << "  " << a[p].first.leftJustified(24) << ms(x.wall).rightJustified(8) << ms(y.wall).rightJustified(8)
              << ms(x.cpu).rightJustified(8) << ms(y.cpu).rightJustified(8) << "  x" << QString::number(growth, 'f', 2)
              << (faster ? "  grows faster than linearly" : "") << '\n';
    }
    out().flush();
}

// Opening each module of the program's tree from its menu entry.
void printOpens(DiagnosisProbe &probe, const ModuleTree &tree, int runs, bool *ok)
{
    out() << "open each module from its entry (median ms: wall, cpu; wall of: before the fill, fill, "
             "evaluation, charts, view after it):\n";
    double worst = 0;
    for (int i = 0; i < tree.count(); ++i) {
        if (!tree.isModule(i))
            continue;
        std::vector<OpenCosts> opens;
        for (int r = 0; r <= runs; ++r) {
            OpenCosts costs;
            if (!probe.openModule(tree.node(i).nodeId, &costs)) {
                out() << "  " << tree.node(i).caption << ": open failed\n";
                *ok = false;
                break;
            }
            if (r > 0)
                opens.push_back(costs);
        }
        if (opens.empty())
            continue;
        const auto median = [&](const std::function<Cost(const OpenCosts &)> &pick) {
            std::vector<Cost> costs;
            for (const OpenCosts &o : opens)
                costs.push_back(pick(o));
            return Median(costs);
        };
        const Cost whole = median([](const OpenCosts &o) { return o.whole; });
        worst = std::max(worst, whole.wall);
        out() << "  " << tree.node(i).caption.leftJustified(16) << ms(whole.wall).rightJustified(8)
              << ms(whole.cpu).rightJustified(8) << "  before=" << ms(median([](const OpenCosts &o) { return o.before; }).wall)
              << " fill=" << ms(median([](const OpenCosts &o) { return o.fill.fill; }).wall)
              << " eval=" << ms(median([](const OpenCosts &o) { return o.fill.eval; }).wall)
              << " chart=" << ms(median([](const OpenCosts &o) { return o.fill.chart; }).wall)
              << " view=" << ms(median([](const OpenCosts &o) { return o.after; }).wall) << '\n';
    }
    out() << "slowest module open: " << ms(worst) << " ms" << Qt::endl;
}

// The main window on a common laptop screen, showing the first module of the tree as opened
// from its entry and scrolled to its first table and chart, saved as a picture.
bool saveShot(DiagnosisProbe &probe, const ModuleTree &tree, const QString &file)
{
    FrmMain->showNormal();
    FrmMain->resize(1366, 768);
    DrainEvents();
    OpenCosts unused;
    for (int i = 0; i < tree.count(); ++i) {
        if (!tree.isModule(i))
            continue;
        if (!probe.openModule(tree.node(i).nodeId, &unused))
            return false;
        // Down to the module's first table and chart, past its opening lines.
        for (ReportView *view : FrmMain->findChildren<ReportView *>()) {
            if (view->isVisible()) {
                view->refresh();
                view->verticalScrollBar()->setValue(330);
            }
        }
        DrainEvents();
        return FrmMain->grab().save(file);
    }
    return false;
}

// The offscreen platform says at every window that it cannot do what only a screen does.
void quietPlatform(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char **argv)
{
    corvanta::IgnoreFileSizeSignal();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    qInstallMessageHandler(quietPlatform);
    CorvantaApplication app(argc, argv);
    Options options;
    QString error;
    if (!parse(app.arguments(), &options, &error)) {
        fprintf(stderr, "%s\nusage: diagbench [--runs N] [--repeat N] [--scaling] [--pdf FILE] [--shot FILE] [--workbook FILE]\n",
                qPrintable(error));
        return 2;
    }
    const QString folder = QDir::currentPath() + QLatin1Char('/');
    if (options.workbook.isEmpty())
        options.workbook = FindWorkbook(folder);
    DiagnosisProbe probe;
    BenchProgram program;
    if (options.workbook.isEmpty()) {
        fprintf(stderr, "no single .xls workbook in %s: name one with --workbook\n", qPrintable(folder));
        return 1;
    }
    if (!program.start(folder, probe, &error) || !program.connect(options.workbook, &error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const ModuleTree original = program.tree();
    const ModuleTree tree = RepeatedTree(original, options.repeat);
    out() << "diagbench: " << folder << ", company " << program.companyName() << ", tree x" << options.repeat
          << ": " << ModuleCount(tree) << " modules in " << tree.count() << " nodes; "
          << QThread::idealThreadCount() << " cpus" << Qt::endl;

    DiagnosisCosts cold;
    std::vector<DiagnosisCosts> runs;
    if (!diagnose(program, probe, tree, options.runs, &cold, &runs))
        return 1;
    printDiagnosis(cold, runs);

    if (options.scaling) {
        const ModuleTree thrice = RepeatedTree(original, options.repeat * 3);
        DiagnosisCosts coldThrice;
        std::vector<DiagnosisCosts> runsThrice;
        // The three-times report is made last but one: the preview and the PDF show the tree's.
        if (!diagnose(program, probe, thrice, options.runs, &coldThrice, &runsThrice))
            return 1;
        printScaling(runs, runsThrice);
        DiagnosisCosts again;
        std::vector<DiagnosisCosts> unused;
        if (!diagnose(program, probe, tree, 0, &again, &unused))
            return 1;
    }

    // Right after the diagnosis the preview paginates the report with its contents; shown
    // again, it finds that pagination made.
    std::vector<Cost> previews;
    int pages = 0;
    Cost first;
    for (int r = 0; r <= options.runs; ++r) {
        const Cost preview = program.previewFirstPage(&pages);
        if (r == 0)
            first = preview;
        else
            previews.push_back(preview);
    }
    out() << "preview first page: after the diagnosis " << ms(first.wall) << " ms wall, " << ms(first.cpu)
          << " ms cpu; shown again, median " << ms(Median(previews).wall) << " ms wall; " << pages << " pages"
          << Qt::endl;

    bool ok = true;
    if (!options.pdf.isEmpty()) {
        Cost cost;
        int sheets = 0;
        if (program.printPdf(options.pdf, &cost, &sheets, &error)) {
            out() << "pdf: " << options.pdf << ", " << sheets << " sheets in " << ms(cost.wall) << " ms" << Qt::endl;
        } else {
            out() << "pdf failed: " << error << Qt::endl;
            ok = false;
        }
    }

    program.setTree(original);  // the menu entries are the tree's
    printOpens(probe, original, options.runs, &ok);

    if (!options.shot.isEmpty() && !saveShot(probe, original, options.shot)) {
        out() << "picture failed: " << options.shot << Qt::endl;
        ok = false;
    }

    const Cost total = medianOf(runs, [](const DiagnosisCosts &r) { return r.total; });
    out() << "total_ms=" << qRound(total.wall) << " modules=" << ModuleCount(tree) << " pages=" << pages << Qt::endl;
    return ok ? 0 : 1;
}
