// Module file: the split into rule database and template, the template's load, and the fill of
// the template against the rule database (no workbook connected, as before "数据连接"), as
// opening a module does it. Properties: a module that checks out splits into its two parts
// whole; the fill ends, filled or failed with a reason.
#include "fuzzsupport.h"

#include "doc/doceditor.h"
#include "doc/docformat.h"
#include "engine/enginecontext.h"
#include "engine/systemdb.h"
#include "engine/templatefill.h"
#include "shell/modulefile.h"

using namespace corvanta;

namespace {

void fill(Document &workspace)
{
    EngineContext ctx;
    ctx.AppPath = fuzz::WorkFolder();
    ctx.ListFx = [] { return QStringList{QStringLiteral("2009年")}; };
    ctx.ListCz = [] { return QStringList{QStringLiteral("2008年"), QStringLiteral("2007年")}; };
    ctx.CompanyName = [] { return QStringLiteral("甲公司"); };
    ctx.DataConnStr = [] { return QString(); };
    if (!ReconnectSystemDb(ctx))
        return;  // no SQLite database: the open stops here with the error report
    Document report(workspace.styles(), workspace.pageSetup());
    Document exportCopy = report;
    DocEditor workspaceEditor(&workspace);
    DocEditor view(&report);
    DocEditor exportView(&exportCopy);
    ctx.RvAnlalyse = &workspaceEditor;
    ctx.RVView = &view;
    ctx.RvOutView = &exportView;
    const FillResult result = FillTemplate(ctx, QStringLiteral("模块"));
    ctx.AdoCon.disconnect();
    if (!result.ok() && result.error.isEmpty())
        fuzz::Violated("a failed fill says why");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt();
    const QByteArray bytes = fuzz::Bytes(data, size);
    ModuleFile module;
    if (!module.parse(bytes, QStringLiteral("Modules/模块"))) {
        if (module.errorString().isEmpty())
            fuzz::Violated("a refused module says why");
        return 0;
    }
    if (module.database().size() + module.templateBytes().size() + ModuleFile::kTrailerSize != bytes.size())
        fuzz::Violated("the two parts make up the module");
    fuzz::InputFile(module.database(), QStringLiteral("Formats/$system"));
    Document workspace;
    if (!DocFormat::load(module.templateBytes(), workspace))
        return 0;
    fill(workspace);
    return 0;
}
