#include "moduledriver.h"

#include "chartlisting.h"

#include "db/connectionstring.h"
#include "doc/doceditor.h"
#include "doc/docformat.h"
#include "engine/enginecontext.h"
#include "engine/evaluation.h"
#include "engine/systemdb.h"
#include "engine/templatefill.h"
#include "shell/modulefile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace corvanta {

bool ModuleDriver::fail(const QString &message)
{
    mError = message;
    return false;
}

bool ModuleDriver::fill(const FillRequest &request)
{
    QTemporaryDir program;
    if (!program.isValid() || !QDir(program.path()).mkpath(QStringLiteral("Formats")))
        return fail(QStringLiteral("无法建立临时程序目录：%1").arg(program.errorString()));
    const QString formats = program.path() + QStringLiteral("/Formats/");
    ModuleFile module;
    if (!module.extract(request.modulePath, formats))
        return fail(module.errorString());
    Document workspace;
    QString error;
    if (!DocFormat::loadFile(formats + QStringLiteral("$TmpFile"), workspace, &error))
        return fail(error);

    EngineContext ctx;
    ctx.AppPath = program.path() + QLatin1Char('/');
    ctx.ListFx = [&] { return request.analysisPeriods; };
    ctx.ListCz = [&] { return request.referencePeriods; };
    ctx.CompanyName = [&] { return request.companyName; };
    const QString connStr = WorkbookConnStr(QFileInfo(request.workbookPath).absoluteFilePath());
    ctx.DataConnStr = [&] { return connStr; };
    ctx.KeepFillReads = request.keepReads;
    if (!ReconnectSystemDb(ctx, &error))
        return fail(error);

    Document exportCopy;
    mReport = Document(workspace.styles(), workspace.pageSetup());
    exportCopy = mReport;
    DocEditor workspaceEditor(&workspace);
    DocEditor view(&mReport);
    DocEditor exportView(&exportCopy);
    ctx.RvAnlalyse = &workspaceEditor;
    ctx.RVView = &view;
    ctx.RvOutView = &exportView;
    mCharts.clear();
    if (request.listCharts) {
        ctx.ChartFromTable = [this, drawChart = ctx.ChartFromTable](EngineContext &c) {
            mCharts << ListChartData(c.ItemProps.lines(), c.CurItem);
            drawChart(c);
        };
    }
    const FillResult result = FillTemplate(ctx, request.caption);
    mEvaluated.clear();
    for (const QString &id : request.evaluate)
        mEvaluated << EvaluateVariable(ctx, id);
    ctx.AdoCon.disconnect();
    if (!result.ok())
        return fail(QStringLiteral("“%1”填充失败：%2").arg(request.modulePath, result.error));
    return true;
}

}  // namespace corvanta
