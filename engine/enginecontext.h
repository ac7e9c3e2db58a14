#pragma once
// Everything one module's evaluation and template fill works on: the state that the main
// window and the shared data module own in the running program (period lists, company name,
// workbook connection string, rule connection and queries, result cache, documents, progress
// display), gathered here so that the engine never reaches into the windows. The main window
// owns one context for the whole run and fills in the hooks; tests fill in their own.

#include "db/connection.h"
#include "db/query.h"
#include "engine/fillreads.h"
#include "engine/resultcache.h"
#include "engine/tablesettings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvanta {

class DocEditor;
class EngineContext;
class FillProgress;
class TableItem;

// The evaluations a template fill calls, each with an item's tag as id. standard() gives the
// engine's own; tests may put counting or scripted ones in their place.
struct FillEvaluations {
    std::function<QString(EngineContext &, const QString &)> variable;
    std::function<std::optional<QString>(EngineContext &, const QString &)> decimals;
    std::function<QString(EngineContext &, const QString &)> rule;

    static FillEvaluations standard();
};

class EngineContext
{
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext &) = delete;
    EngineContext &operator=(const EngineContext &) = delete;

    // Program folder, ending in "/"; the rule database is AppPath + "Formats/$system".
    QString AppPath;

    // Read from the main window whenever needed (each answers the current state; unset
    // answers empty): the analysis period list (entry 0 is the analysis period), the ordered
    // reference periods, the company name and the organised-data workbook's connection string.
    std::function<QStringList()> ListFx;
    std::function<QStringList()> ListCz;
    std::function<QString()> CompanyName;
    std::function<QString()> DataConnStr;

    // The rule connection and the engine's shared queries on it. Each user of a query sets its
    // statement and parameters, opens it and reads at once; a nested evaluation may reuse it.
    Connection AdoCon;
    Query QryTmp;     // scratch: a parameter's TCs row, a variable's TCon row and FFormat
    Query QryGetVar;  // a variable's TVariable row
    Query QryIfCds;   // the FIfEx rows of a rule evaluated for a template
    // The workbook query of a variable, on a connection of its own made from DataConnStr.
    Query QryGetVarValue;

    // The per-fill result cache.
    ResultCache Cds;
    // Rule database reads kept while a fill runs (emptied with Cds); unused outside a fill.
    FillReads Reads;
    // False: a fill reads the rule database afresh at every use, statement by statement, as
    // code outside a fill does (to compare the two).
    bool KeepFillReads = true;

    // Set when the main window closes; never reset. Ends the fill and the full diagnosis.
    bool StopRequested = false;
    // Tables removed from the template workspace in the current fill.
    int DeletedTableCount = 0;
    // The settings of the table being filled, and that table while its chart is built.
    TableSettings ItemProps;
    TableItem *CurItem = nullptr;

    // Editors over the template workspace RvAnlalyse, the visible result view RVView and the
    // export copy RvOutView (not owned). The fill inserts at the carets of the two views.
    DocEditor *RvAnlalyse = nullptr;
    DocEditor *RVView = nullptr;
    DocEditor *RvOutView = nullptr;

    // Progress display of a fill (not owned; none: nothing shown).
    FillProgress *Progress = nullptr;

    FillEvaluations Evaluations;

    // The chart step, called for every top-level table with a non-empty tag once its cells are
    // filled; reads ItemProps and CurItem and may put a picture into RvAnlalyse. The chart
    // library's chart step (chart/chartfromtable.h) by default; unset: none.
    std::function<void(EngineContext &)> ChartFromTable;

    // Period state read through the hooks above, empty where a hook is unset.
    QStringList analysisPeriods() const;
    QStringList referencePeriods() const;
    QString companyName() const;
    QString dataConnStr() const;

    // True while FillTemplate runs; an operation that would change the template workspace,
    // the rule connection or the result cache must not start then.
    bool fillRunning() const { return mFillRunning; }
    // True while a fill runs that keeps its rule database reads.
    bool keepingReads() const { return mFillRunning && KeepFillReads; }
    // True while a command holds EngineBusy.
    bool busy() const { return mBusy; }

private:
    friend class EngineBusy;
    friend class FillRunningMark;
    bool mFillRunning = false;
    bool mBusy = false;
};

}  // namespace corvanta
