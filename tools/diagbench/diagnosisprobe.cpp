#include "diagnosisprobe.h"

#include "doc/reportview.h"
#include "engine/enginecontext.h"
#include "report/tfrmprintview.h"
#include "shell/errorreport.h"
#include "shell/moduletree.h"
#include "shell/tfrmmain.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>

namespace corvanta::bench {

// Forwards to the window's progress panel and notes when the last item was visited, so that
// the insertion into the views that follows can be told apart.
class DiagnosisProbe::TimedProgress : public FillProgress
{
public:
    TimedProgress(DiagnosisProbe &probe, FillProgress *inner) : mProbe(probe), mInner(inner) {}

    void begin(const QString &caption, int maximum) override
    {
        if (mInner)
            mInner->begin(caption, maximum);
        mLastItem = Stamp::now();
    }
    void advance(int position) override
    {
        if (mInner)
            mInner->advance(position);
        mLastItem = Stamp::now();
    }
    void end() override
    {
        *mProbe.current(&FillCosts::insert) += Stamp::now() - mLastItem;
        if (mInner)
            mInner->end();
    }

private:
    DiagnosisProbe &mProbe;
    FillProgress *mInner;
    Stamp mLastItem;
};

void DrainEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

DiagnosisProbe::DiagnosisProbe() = default;
DiagnosisProbe::~DiagnosisProbe() = default;

Cost *DiagnosisProbe::current(Cost FillCosts::*part)
{
    return &(mSink->*part);
}

ModuleOpener::Fill DiagnosisProbe::fill()
{
    return [this](EngineContext &ctx, const QString &caption) {
        mFillSeen = true;
        FillCosts *sink = mSink;
        if (sink != &mLoose && sink->fill.wall == 0) {
            ModuleCosts &module = mRun.modules.back();
            module.open = Stamp::now() - mNodeStart;
        }
        mFillStart = Stamp::now();
        const FillResult result = FillTemplate(ctx, caption);
        mFillEnd = Stamp::now();
        sink->fill += mFillEnd - mFillStart;
        return result;
    };
}

// Times an engine hook at its outermost call only, into part of the current fill's costs.
template <typename Result, typename... Args>
static std::function<Result(Args...)> timedHook(std::function<Result(Args...)> inner, int &depth,
                                                std::function<Cost *()> target)
{
    return [inner, &depth, target](Args... args) -> Result {
        struct Level {
            int &depth;
            explicit Level(int &d) : depth(d) { ++depth; }
            ~Level() { --depth; }
        };
        if (depth > 0) {
            Level level(depth);
            return inner(args...);
        }
        const Stamp start = Stamp::now();
        Cost *into = target();
        struct Charge {
            Cost *into;
            Stamp start;
            ~Charge() { *into += Stamp::now() - start; }
        } charge{into, start};
        Level level(depth);
        return inner(args...);
    };
}

void DiagnosisProbe::attach(TFrmMain &main)
{
    mMain = &main;
    EngineContext &engine = main.Engine();
    const auto eval = [this] { return current(&FillCosts::eval); };
    engine.Evaluations.variable = timedHook(engine.Evaluations.variable, mDepth, eval);
    engine.Evaluations.decimals = timedHook(engine.Evaluations.decimals, mDepth, eval);
    engine.Evaluations.rule = timedHook(engine.Evaluations.rule, mDepth, eval);
    if (engine.ChartFromTable)
        engine.ChartFromTable = timedHook(engine.ChartFromTable, mDepth, [this] { return current(&FillCosts::chart); });
    mProgress = std::make_unique<TimedProgress>(*this, engine.Progress);
    engine.Progress = mProgress.get();
}

std::function<bool(QString *)> DiagnosisProbe::buildFullReport()
{
    return [this](QString *error) { return walk(error); };
}

ReportFinishing DiagnosisProbe::timedFinishing()
{
    const ReportFinishing steps = ReportFinishing::of(FrmPrintView);
    const std::array<std::function<void()>, kFinishingSteps.size()> plain{
        steps.PrepareReportPreview, steps.PrepareReportPrint, steps.PrepareCoverPrint, steps.BuildContents};
    std::array<std::function<void()>, kFinishingSteps.size()> timed;
    for (size_t k = 0; k < plain.size(); ++k) {
        if (!plain[k])
            continue;
        timed[k] = [this, k, step = plain[k]] {
            const Stamp start = Stamp::now();
            step();
            mRun.finishing[k] += Stamp::now() - start;
        };
    }
    return {timed[0], timed[1], timed[2], timed[3]};
}

void DiagnosisProbe::nodeStep(int node, bool ended)
{
    const bool module = mTree->isModule(node);
    if (!ended) {
        mNodeStart = Stamp::now();
        mFillSeen = false;
        if (module) {
            mRun.modules.push_back(ModuleCosts{mTree->node(node).caption, {}, {}, {}});
            mSink = &mRun.modules.back().fill;
        }
        return;
    }
    const Cost whole = Stamp::now() - mNodeStart;
    if (module) {
        mRun.modules.back().whole = whole;
        mSink = &mLoose;
    } else {
        mRun.headings += whole;
    }
}

// The program's own overall-analysis command (BuildFullReport on the main window), with the
// fill, the finishing steps and the walk's nodes timed.
bool DiagnosisProbe::walk(QString *error)
{
    TFrmMain &w = *mMain;
    FullDiagnosis run({w.Engine(), *mTree, w.Modules(), *w.RVView, *w.RvOutView, w.JumpList, w.PageOffset,
                       fill(), timedFinishing()});
    run.setNodeObserver([this](int node, bool ended) { nodeStep(node, ended); });
    const bool ok = run.BuildFullReport(error);
    mRun.failed = run.failedModules();
    return ok;
}

DiagnosisCosts DiagnosisProbe::runDiagnosis()
{
    mRun = DiagnosisCosts();
    mRun.modules.reserve(size_t(mTree->count()));
    QString reported;
    ErrorReport::setHandler([&reported](const QString &text) { reported += text; });
    const Stamp start = Stamp::now();
    mMain->bsSkinSpeedButton3->click();
    const Stamp returned = Stamp::now();
    DrainEvents();
    const Stamp shown = Stamp::now();
    ErrorReport::setHandler({});
    mRun.total = shown - start;
    mRun.refresh = shown - returned;
    mRun.ok = reported.isEmpty();
    mRun.error = reported;
    return mRun;
}

bool DiagnosisProbe::openModule(const QString &nodeId, OpenCosts *costs)
{
    QAction *entry = mMain->FindMenuItemByTag(nodeId);
    if (!entry)
        return false;
    mLoose = FillCosts();
    mSink = &mLoose;
    QString reported;
    ErrorReport::setHandler([&reported](const QString &text) { reported += text; });
    const Stamp start = Stamp::now();
    mFillStart = mFillEnd = start;
    entry->trigger();
    DrainEvents();
    const Stamp shown = Stamp::now();
    ErrorReport::setHandler({});
    costs->whole = shown - start;
    costs->before = mFillStart - start;
    costs->fill = mLoose;
    costs->after = shown - mFillEnd;
    return reported.isEmpty();
}

}  // namespace corvanta::bench
