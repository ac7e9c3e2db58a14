#pragma once
// Opening a module: finds its file through the module tree, splits it into the working rule
// database and the working template, loads the template into the template workspace,
// reconnects the rule database and fills the template into both result views.

#include "engine/templatefill.h"

#include <QString>

#include <functional>

namespace corvanta {

class EngineContext;
class ModuleTree;
class ReportView;

class ModuleOpener
{
public:
    using Fill = std::function<FillResult(EngineContext &, const QString &caption)>;

    // The views are RVView, RvOutView and the template workspace RvAnlalyse; fill is the
    // template fill (FillTemplate, or a stand-in in tests). Program folder: engine.AppPath.
    ModuleOpener(EngineContext &engine, const ModuleTree &tree, ReportView *RVView,
                 ReportView *RvOutView, ReportView *RvAnlalyse, Fill fill);

    // AppPath + "Modules/" + the caption of the first node whose NodeId equals key exactly;
    // empty when none does.
    QString GetModuleFile(const QString &key) const;
    // Closes the rule connection and splits the module file into AppPath + "Formats/$system"
    // and "Formats/$TmpFile". The file is checked whole before either is written.
    bool ExtractModule(const QString &path, QString *error);
    // Loads "Formats/$TmpFile" into RvAnlalyse, formats it and sets 20 mm margins. A template
    // that does not load is an error and leaves the workspace as it was.
    bool LoadTemplate(QString *error);

    // The open of the module whose NodeId is tag, from an entry captioned caption. False with
    // *error when a step fails; the later steps do not run, except that the result views are
    // made read-only again once the fill has begun. Another open or a fill already running
    // makes this one do nothing (true).
    bool OpenModule(int tag, const QString &caption, QString *error);

private:
    void clearViews();
    void setViewsReadOnly(bool readOnly);

    EngineContext &mEngine;
    const ModuleTree &mTree;
    ReportView *mRVView;
    ReportView *mRvOutView;
    ReportView *mRvAnlalyse;
    Fill mFill;
};

}  // namespace corvanta
