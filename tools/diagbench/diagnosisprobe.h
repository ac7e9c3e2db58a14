#pragma once
// Measures the full diagnosis and module opening in the main window: clocks around the engine's
// hooks (template fill, evaluations, chart step, progress display), the walk's nodes and the
// finishing steps, while the work itself stays the program's own code.

#include "benchclock.h"
#include "engine/fillprogress.h"
#include "report/fulldiagnosis.h"
#include "shell/moduleopener.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace corvanta {
class EngineContext;
class ModuleTree;
class TFrmMain;
}

namespace corvanta::bench {

// What one template fill cost; eval, chart and insert are parts of fill.
struct FillCosts {
    Cost fill;    // the whole FillTemplate
    Cost eval;    // variables, parameters' decimals and rules (outermost calls)
    Cost chart;   // the chart step of charted tables
    Cost insert;  // from the last item to the end: the report into both views
};

struct ModuleCosts {
    QString caption;
    Cost whole;  // the module node, events after it included
    Cost open;   // module file split, template loaded, rule database connected
    FillCosts fill;
};

// Opening one module from its entry.
struct OpenCosts {
    Cost whole;   // the entry triggered until the window has shown the report
    Cost before;  // module file split, template loaded, rule database connected
    FillCosts fill;
    Cost after;   // the report view laid out and painted
};

// The finishing steps after the walk, in their order.
inline constexpr std::array<const char *, 4> kFinishingSteps{"preview pagination", "print pagination",
                                                             "cover pagination", "contents"};

struct DiagnosisCosts {
    Cost total;     // the click until the window has shown the report
    Cost headings;  // heading nodes, events after them included
    std::vector<ModuleCosts> modules;
    std::array<Cost, kFinishingSteps.size()> finishing;
    Cost refresh;  // after the command returned: the report view laid out and painted
    bool ok = true;
    QString error;
    QStringList failed;  // modules that still failed after their last attempt
};

class DiagnosisProbe
{
public:
    DiagnosisProbe();
    ~DiagnosisProbe();
    DiagnosisProbe(const DiagnosisProbe &) = delete;
    DiagnosisProbe &operator=(const DiagnosisProbe &) = delete;

    // The template fill for the main window's commands: FillTemplate, timed.
    ModuleOpener::Fill fill();
    // The overall-analysis command for the main window's commands: the program's full diagnosis
    // on the tree set below, timed. Needs attach().
    std::function<bool(QString *error)> buildFullReport();

    // Hooks the window's engine (evaluations, chart step, progress display).
    void attach(TFrmMain &main);
    void setTree(const ModuleTree *tree) { mTree = tree; }

    // Clicks the overall-analysis button and waits until the window has shown the report.
    DiagnosisCosts runDiagnosis();
    // Triggers the menu entry of a module node and waits until the window has shown its
    // report. False when the entry is missing or an error was reported.
    bool openModule(const QString &nodeId, OpenCosts *costs);

private:
    class TimedProgress;

    Cost *current(Cost FillCosts::*part);
    void nodeStep(int node, bool ended);
    bool walk(QString *error);
    ReportFinishing timedFinishing();

    TFrmMain *mMain = nullptr;
    const ModuleTree *mTree = nullptr;
    std::unique_ptr<TimedProgress> mProgress;
    DiagnosisCosts mRun;
    FillCosts mLoose;             // a fill outside a module node (a module opened from its entry)
    FillCosts *mSink = &mLoose;   // where fill costs go now
    Stamp mNodeStart;
    Stamp mFillStart;             // of the latest fill
    Stamp mFillEnd;
    bool mFillSeen = false;       // the current module node has begun its first fill
    int mDepth = 0;               // nesting of timed evaluations
};

// Waits until no event is pending any more (timers due now included).
void DrainEvents();

}  // namespace corvanta::bench
