#pragma once
// The template fill: turns the opened module's report template in the template workspace into
// the module's report and inserts it at the carets of the visible result view and the export
// copy.

#include <QString>

#include <optional>

namespace corvanta {

class EngineContext;
class TableItem;

struct FillResult {
    enum class Status {
        Filled,   // the document was inserted into both views (also after a stop)
        Failed,   // every attempt failed; error says why
        Refused,  // a fill was already running; nothing was done
    };
    Status status = Status::Filled;
    int attempts = 0;
    bool stopped = false;  // StopRequested ended the item loop early
    QString error;

    bool ok() const { return status == Status::Filled; }
};

// Attempts made before FillTemplate gives up.
inline constexpr int kFillAttempts = 3;

// Fills ctx.RvAnlalyse and inserts the result at the carets of ctx.RVView and ctx.RvOutView.
// Callers make both views writable before and read-only after. caption is only displayed.
// An attempt that fails outside the evaluations' own handling starts again on the workspace as
// it then stands, up to kFillAttempts times; the last failure is returned, never thrown.
FillResult FillTemplate(EngineContext &ctx, const QString &caption);

// Fills the tagged items directly inside the cells of table, then reformats the workspace.
void FillTable(EngineContext &ctx, TableItem &table);

// The text an item tagged with a variable shows for the variable's result r: r grouped with
// "," + the decimal pattern of fformat when r is number text, else r unchanged; "N/A" stays.
QString VariableDisplayText(const QString &r, const std::optional<QString> &fformat);

}  // namespace corvanta
