#include "engine/templatefill.h"

#include "common/evaluationid.h"
#include "common/numberformat.h"
#include "common/numbertext.h"
#include "doc/doceditor.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "engine/enginecontext.h"
#include "engine/fillprogress.h"
#include "engine/parameter.h"

#include <QCoreApplication>
#include <QSqlDatabase>

#include <stdexcept>

namespace corvanta {

// Marks ctx as filling for the lifetime of one FillTemplate call.
class FillRunningMark
{
public:
    explicit FillRunningMark(EngineContext &ctx) : mCtx(ctx) { mCtx.mFillRunning = true; }
    ~FillRunningMark() { mCtx.mFillRunning = false; }
    FillRunningMark(const FillRunningMark &) = delete;
    FillRunningMark &operator=(const FillRunningMark &) = delete;

private:
    EngineContext &mCtx;
};

namespace {

const QString kNotAvailable = QStringLiteral("N/A");
constexpr int kCharsetGb2312 = 134;
constexpr int kCharsetDefault = 1;

// A failure of a document operation during an attempt; ends the attempt.
class FillError : public std::runtime_error
{
public:
    explicit FillError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Shows the progress panel for one attempt and hides it however the attempt ends.
class ProgressPanel
{
public:
    ProgressPanel(FillProgress *progress, const QString &caption, int maximum)
        : mProgress(progress)
    {
        if (mProgress)
            mProgress->begin(caption, maximum);
    }
    ~ProgressPanel()
    {
        if (mProgress)
            mProgress->end();
    }
    ProgressPanel(const ProgressPanel &) = delete;
    ProgressPanel &operator=(const ProgressPanel &) = delete;

    void advance(int position)
    {
        if (mProgress)
            mProgress->advance(position);
    }

private:
    FillProgress *mProgress;
};

// One read transaction on the rule connection for the whole fill. Without it every statement
// takes and drops the database's file lock and checks the file again, which cost more than the
// hundreds of look-ups themselves; the rule database does not change while a fill runs.
class RuleDatabaseRead
{
public:
    explicit RuleDatabaseRead(EngineContext &ctx) : mCtx(ctx)
    {
        QSqlDatabase db = mCtx.AdoCon.database();
        mOpen = mCtx.KeepFillReads && db.isValid() && db.transaction();
    }
    ~RuleDatabaseRead()
    {
        QSqlDatabase db = mCtx.AdoCon.database();
        if (mOpen && db.isValid())
            db.commit();
    }
    RuleDatabaseRead(const RuleDatabaseRead &) = delete;
    RuleDatabaseRead &operator=(const RuleDatabaseRead &) = delete;

private:
    EngineContext &mCtx;
    bool mOpen = false;
};

// Which view received the filled document in this FillTemplate call: a later attempt must not
// insert it a second time.
struct Insertions {
    bool visible = false;
    bool exportCopy = false;
};

Document &workspace(EngineContext &ctx)
{
    return ctx.RvAnlalyse->document();
}

// VariableDecimals as the fill uses it: any failure, thrown or answered, means "unreadable".
std::optional<QString> variableDecimals(EngineContext &ctx, const QString &id)
{
    try {
        return ctx.Evaluations.decimals(ctx, id);
    } catch (...) {
        return std::nullopt;
    }
}

QString variableText(EngineContext &ctx, const QString &id, bool inCell)
{
    QString r = ctx.Evaluations.variable(ctx, id);
    // A cell asks twice; the second answer (the cached copy, trimmed) is the one shown.
    if (inCell)
        r = ctx.Evaluations.variable(ctx, id);
    if (r == kNotAvailable)
        return r;
    return VariableDisplayText(r, variableDecimals(ctx, id));
}

// The text an item tagged t receives; nullopt when t names no evaluation.
std::optional<QString> tagText(EngineContext &ctx, const QString &t, bool inCell)
{
    switch (ClassifyEvaluationId(t)) {
    case EvaluationKind::Variable:
        return variableText(ctx, t, inCell);
    case EvaluationKind::Parameter:
        return ResolveParameter(ctx, t);
    case EvaluationKind::Rule:
        return ctx.Evaluations.rule(ctx, t);
    case EvaluationKind::None:
        break;
    }
    return std::nullopt;
}

// A cell item's text; an error while a parameter or rule is filled leaves the text as it was,
// any other error ends the work on the cell.
std::optional<QString> cellItemText(EngineContext &ctx, const QString &t)
{
    if (ClassifyEvaluationId(t) == EvaluationKind::Variable)
        return tagText(ctx, t, true);
    try {
        return tagText(ctx, t, true);
    } catch (...) {
        return std::nullopt;
    }
}

void fillCell(EngineContext &ctx, TableCell &cell)
{
    const int count = cell.itemCount();
    for (int j = 0; j < count; ++j) {
        DocItem *item = cell.item(j);
        if (!item)
            throw FillError(QStringLiteral("表格单元格的第 %1 项不存在").arg(j));
        const QString t = item->tag();
        if (t.isEmpty())
            continue;
        TextStyle &style = workspace(ctx).styles().textStyle(item->textStyleNo());
        style.backColor = QColor();
        style.unicode = true;
        const std::optional<QString> text = cellItemText(ctx, t);
        if (TextItem *textItem = item->asText(); text && textItem)
            textItem->setText(*text);
    }
}

// The index of item in the workspace, searched from k on (the chart step may have put a
// picture in front of it).
int locateItem(EngineContext &ctx, const DocItem *item, int k)
{
    const ItemList &items = workspace(ctx).items();
    for (int at = qMax(k, 0); at < int(items.size()); ++at) {
        if (items[at].get() == item)
            return at;
    }
    for (int at = 0; at < qMin(k, int(items.size())); ++at) {
        if (items[at].get() == item)
            return at;
    }
    throw FillError(QStringLiteral("图表生成后找不到模板中的表格"));
}

// Visits the table at k; answers how many items the chart step put in front of it.
int visitTable(EngineContext &ctx, TableItem &table, int k)
{
    FillTable(ctx, table);
    if (table.tag().isEmpty())
        return 0;
    ctx.ItemProps.setText(table.tag());
    ctx.CurItem = &table;
    if (ctx.ChartFromTable)
        ctx.ChartFromTable(ctx);
    const int at = locateItem(ctx, &table, k);
    if (ctx.ItemProps.value(QStringLiteral("Visible")) == QStringLiteral("0")) {
        ctx.CurItem = nullptr;  // the table is gone; nothing may point at it
        workspace(ctx).deleteItems(at, 1);
        ctx.RvAnlalyse->format();
        ++ctx.DeletedTableCount;
    }
    return at - k;
}

void visitText(EngineContext &ctx, DocItem &item, int k)
{
    const QString t = item.tag();
    if (t.isEmpty())
        return;
    workspace(ctx).styles().textStyle(item.textStyleNo()).backColor = QColor();
    const std::optional<QString> text = tagText(ctx, t, false);
    if (!text || !item.isText())
        return;
    if (!ctx.RvAnlalyse->setItemText(k, *text))
        throw FillError(QStringLiteral("无法替换模板第 %1 项的文字").arg(k));
}

// Visits workspace item k; answers how many items were put in front of it meanwhile.
int visitItem(EngineContext &ctx, int k)
{
    DocItem *item = workspace(ctx).item(k);
    if (!item)
        throw FillError(QStringLiteral("模板第 %1 项不存在").arg(k));
    TextStyle &style = workspace(ctx).styles().textStyle(item->textStyleNo());
    style.unicode = true;
    style.charset = kCharsetGb2312;
    if (TableItem *table = item->asTable())
        return visitTable(ctx, *table, k);
    visitText(ctx, *item, k);
    return 0;
}

void switchToDefaultCharset(Document &doc)
{
    for (const auto &item : doc.items()) {
        TextStyle &style = doc.styles().textStyle(item->textStyleNo());
        style.unicode = false;
        style.charset = kCharsetDefault;
    }
}

// Inserts the workspace at the caret of view, once per FillTemplate call: its items with their
// styles, as a copy of the whole document saved and read back would bring them, but without
// encoding its pictures. A read-only view takes nothing, as an insertion into it does nothing.
void insertInto(DocEditor *view, const Document &doc, bool &done)
{
    if (!view || done)
        return;
    done = true;
    if (view->isReadOnly())
        return;
    if (!view->insertDocument(doc)) {
        done = false;
        throw FillError(QStringLiteral("无法把报告插入结果视图"));
    }
}

// One attempt: visit every item of the workspace as it stands now, then insert the workspace
// into both views. Throws when a document operation fails.
void runAttempt(EngineContext &ctx, const QString &caption, FillResult &result,
                Insertions &insertions)
{
    ctx.Cds.reset();
    ctx.Reads.clear();
    ctx.DeletedTableCount = 0;
    const int n = workspace(ctx).itemCount();
    ProgressPanel progress(ctx.Progress, caption, n - 1);
    int inserted = 0;  // items the chart step put in front of the visited ones
    result.stopped = false;
    for (int i = 0; i < n; ++i) {
        if (ctx.StopRequested) {
            result.stopped = true;
            break;
        }
        inserted += visitItem(ctx, i - ctx.DeletedTableCount + inserted);
        progress.advance(i + 1);
        QCoreApplication::processEvents();
    }
    insertInto(ctx.RVView, workspace(ctx), insertions.visible);
    switchToDefaultCharset(workspace(ctx));
    insertInto(ctx.RvOutView, workspace(ctx), insertions.exportCopy);
}

QString failureMessage(const QString &caption, const QString &reason)
{
    return QStringLiteral("“%1”的报告模板填充失败（已尝试 %2 次）：%3")
        .arg(caption)
        .arg(kFillAttempts)
        .arg(reason);
}

}  // namespace

QString VariableDisplayText(const QString &r, const std::optional<QString> &fformat)
{
    double value = 0;
    if (r == kNotAvailable || !fformat || !IsNumberText(r, &value))
        return r;
    return FormatNumber(value, GroupedPattern(*fformat));
}

void FillTable(EngineContext &ctx, TableItem &table)
{
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            TableCell *cell = table.cell(r, c);
            if (!cell)
                continue;  // covered by a merged cell
            try {
                fillCell(ctx, *cell);
            } catch (...) {
                // The rest of this cell stays as it is; the fill goes on with the next cell.
            }
        }
    }
    ctx.RvAnlalyse->format();
}

FillResult FillTemplate(EngineContext &ctx, const QString &caption)
{
    FillResult result;
    if (ctx.fillRunning()) {
        result.status = FillResult::Status::Refused;
        return result;
    }
    if (!ctx.RvAnlalyse) {
        result.status = FillResult::Status::Failed;
        result.error = failureMessage(caption, QStringLiteral("没有模板工作区"));
        return result;
    }
    FillRunningMark running(ctx);
    const RuleDatabaseRead read(ctx);
    Insertions insertions;
    QString reason;
    while (result.attempts < kFillAttempts) {
        ++result.attempts;
        try {
            runAttempt(ctx, caption, result, insertions);
            return result;
        } catch (const std::exception &e) {
            reason = QString::fromStdString(e.what());
        } catch (...) {
            reason = QStringLiteral("未知错误");
        }
    }
    result.status = FillResult::Status::Failed;
    result.error = failureMessage(caption, reason);
    return result;
}

}  // namespace corvanta
