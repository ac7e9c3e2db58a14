#pragma once
// The full diagnosis ("智能整体分析诊断"): one report over the whole module tree, with a numbered
// heading for every chapter, section and subsection and the filled report of every module,
// written into RVView and its export copy RvOutView; then paginated and given its contents.

#include "shell/moduleopener.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace corvanta {

class EngineContext;
class ModuleTree;
class ReportView;
class TFrmMain;
class TFrmPrintView;

// What follows the walk, in this order: the print-preview form's pagination of the body, its
// pagination with header and footer, the cover's pagination and the contents at the top of the
// report. An unset step is skipped; a step that throws ends the run with its message.
struct ReportFinishing {
    std::function<void()> PrepareReportPreview;
    std::function<void()> PrepareReportPrint;
    std::function<void()> PrepareCoverPrint;
    std::function<void()> BuildContents;

    // The steps of the print-preview window; none without one.
    static ReportFinishing of(TFrmPrintView *view);
};

// Attempts a module gets (each one opening the module file afresh) before the report goes on
// without it; the report then says in its place that the module failed and why.
inline constexpr int kModuleAttempts = 3;

class FullDiagnosis
{
public:
    // The parts the run works on; the main window owns them in the program.
    struct Parts {
        EngineContext &engine;
        const ModuleTree &tree;
        ModuleOpener &opener;
        ReportView &RVView;
        ReportView &RvOutView;
        QStringList &JumpList;
        int &PageOffset;
        ModuleOpener::Fill fill;  // FillTemplate, or a stand-in in tests
        ReportFinishing finishing;
    };

    explicit FullDiagnosis(Parts parts);

    // Runs the whole diagnosis. The caller makes both views writable before and read-only after.
    // False with *error when a heading could not be written or a finishing step failed: the
    // report keeps what was written so far. Does nothing (true) while another command holds the
    // engine. Never throws.
    bool BuildFullReport(QString *error);

    // The module nodes that still failed after their last attempt, as "caption: reason".
    const QStringList &failedModules() const { return mFailed; }

    // Told as the walk begins a node (ended false) and once the node is written and pending
    // events are processed (ended true); node is the index in the tree. For measuring.
    using NodeObserver = std::function<void(int node, bool ended)>;
    void setNodeObserver(NodeObserver observer) { mObserver = std::move(observer); }

private:
    bool walk(QString *error);
    bool writeHeading(const QString &text, int textStyle, const QString &nodeId, QString *error);
    void writeModule(const QString &nodeId, const QString &caption);
    bool attemptModule(const QString &nodeId, const QString &caption, QString *reason);
    void writeFailureNote(const QString &caption, const QString &reason);
    bool finish(QString *error);

    Parts mParts;
    QStringList mFailed;
    NodeObserver mObserver;
};

// The command of the main window's overall-analysis button: the diagnosis over tree on the
// main window's views, contents list and engine, filling with FillTemplate.
bool BuildFullReport(TFrmMain &main, const ModuleTree &tree, const ReportFinishing &finishing, QString *error);

}  // namespace corvanta
