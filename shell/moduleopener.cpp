/*
 * Opens a module in steps. GetModuleFile maps a tree node id to a file below "Modules/".
 * ExtractModule drops the rule connection and splits that file into the "Formats/" folder.
 * LoadTemplate puts the extracted template into the RvAnlalyse workspace. OpenModule then
 * reconnects the system database, empties both result views and runs the fill, holding an
 * EngineBusy guard throughout. The result views are writable only while the fill runs.
 */
#include "shell/moduleopener.h"

#include "doc/docformat.h"
#include "doc/reportview.h"
#include "engine/enginebusy.h"
#include "engine/enginecontext.h"
#include "engine/systemdb.h"
#include "shell/modulefile.h"
#include "shell/moduletree.h"

namespace corvanta {

namespace {

// Millimetres, set on the workspace page only after the template has loaded and been formatted.
constexpr double kTemplateMarginMM = 20;

}  // namespace

ModuleOpener::ModuleOpener(EngineContext &engine, const ModuleTree &tree, ReportView *RVView,
                           ReportView *RvOutView, ReportView *RvAnlalyse, Fill fill)
    : mEngine(engine), mTree(tree), mRVView(RVView), mRvOutView(RvOutView), mRvAnlalyse(RvAnlalyse),
      mFill(std::move(fill))
{
}

QString ModuleOpener::GetModuleFile(const QString &key) const
{
    // A linear scan where the first match wins, so with duplicate ids the earliest node in
    // depth-first order is used; tag 12 becomes "12", which "012" would not match.
    for (int i = 0; i < mTree.count(); ++i)
        if (mTree.node(i).nodeId == key)
            return mEngine.AppPath + QStringLiteral("Modules/") + mTree.node(i).caption;
    return QString();
}

bool ModuleOpener::ExtractModule(const QString &path, QString *error)
{
    // Closed before the split writes Formats/$system; OpenModule reconnects only after the
    // template has also loaded.
    mEngine.AdoCon.disconnect();
    ModuleFile module;
    if (module.extract(path, mEngine.AppPath + QStringLiteral("Formats/")))
        return true;
    *error = module.errorString();
    return false;
}

bool ModuleOpener::LoadTemplate(QString *error)
{
    Document &workspace = mRvAnlalyse->document();
    if (!DocFormat::loadFile(mEngine.AppPath + QStringLiteral("Formats/$TmpFile"), workspace, error))
        return false;
    mRvAnlalyse->editor().format();
    workspace.pageSetup().setMargins(kTemplateMarginMM);
    return true;
}

bool ModuleOpener::OpenModule(int tag, const QString &caption, QString *error)
{
    EngineBusy busy(mEngine);
    // Another open or fill holding the engine is not an error, so nothing runs and true is
    // reported.
    if (!busy.acquired())
        return true;
    // Short-circuit order: a failed extraction skips loading and reconnecting, and *error holds
    // the message of the step that failed.
    if (!ExtractModule(GetModuleFile(QString::number(tag)), error) || !LoadTemplate(error)
        || !ReconnectSystemDb(mEngine, error))
        return false;
    clearViews();
    // Result views are writable only around the fill; they are made read-only again even when the
    // fill reports failure.
    setViewsReadOnly(false);
    const FillResult result = mFill ? mFill(mEngine, caption) : FillResult{};
    setViewsReadOnly(true);
    // Only the Failed status is an error; any other status counts as a successful open.
    if (result.status == FillResult::Status::Failed) {
        *error = result.error;
        return false;
    }
    return true;
}

void ModuleOpener::clearViews()
{
    // Only the two result views are emptied; the workspace keeps the template just loaded.
    for (ReportView *view : {mRVView, mRvOutView}) {
        view->editor().clear();
        view->editor().format();
    }
}

void ModuleOpener::setViewsReadOnly(bool readOnly)
{
    mRvOutView->setReadOnly(readOnly);
    mRVView->setReadOnly(readOnly);
}

}  // namespace corvanta
