#include "report/fulldiagnosis.h"

#include "doc/doceditor.h"
#include "doc/reportview.h"
#include "doc/standardstyles.h"
#include "engine/enginebusy.h"
#include "engine/enginecontext.h"
#include "engine/systemdb.h"
#include "report/fulldiagnosisheadings.h"
#include "report/tfrmprintview.h"
#include "shell/moduletree.h"
#include "shell/tfrmmain.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

namespace corvanta {

namespace {

const QString kParagraphBreak = QStringLiteral("\r");

// A view's document and caret as they stood before a module attempt, put back when the attempt
// fails, so that a retry does not find half a report of the failed one in front of it. An
// attempt writes only at the caret, so the items in front of the caret's item stay as they
// are: only the items from there on and the style sheet are kept, not the report so far.
class ViewSnapshot
{
public:
    explicit ViewSnapshot(ReportView &view)
        : mView(view), mStyles(view.document().styles()), mCaretItem(view.editor().caretItem()),
          mCaretOffset(view.editor().caretOffset()), mTextStyle(view.editor().currentTextStyle()),
          mParaStyle(view.editor().currentParaStyle())
    {
        const ItemList &items = view.document().items();
        for (size_t i = size_t(mCaretItem); i < items.size(); ++i)
            mTail.push_back(items[i]->clone());
    }

    void restore()
    {
        Document &doc = mView.document();
        ItemList &items = doc.items();
        items.erase(items.begin() + std::min(size_t(mCaretItem), items.size()), items.end());
        for (const auto &item : mTail)
            items.push_back(item->clone());
        doc.styles() = mStyles;
        DocEditor &editor = mView.editor();
        editor.format();  // tells the view that its document changed
        editor.setCaret(mCaretItem, mCaretOffset);
        editor.setCurrentTextStyle(mTextStyle);
        editor.setCurrentParaStyle(mParaStyle);
    }

private:
    ReportView &mView;
    StyleSheet mStyles;
    ItemList mTail;
    int mCaretItem;
    int mCaretOffset;
    int mTextStyle;
    int mParaStyle;
};

// Keeps RVView disabled while the report is built and enables it however the run ends.
class DisabledWhileBuilding
{
public:
    explicit DisabledWhileBuilding(ReportView &view) : mView(view) { mView.setEnabled(false); }
    ~DisabledWhileBuilding() { mView.setEnabled(true); }
    DisabledWhileBuilding(const DisabledWhileBuilding &) = delete;
    DisabledWhileBuilding &operator=(const DisabledWhileBuilding &) = delete;

private:
    ReportView &mView;
};

void clearView(ReportView &view)
{
    view.editor().clear();
    view.editor().format();
}

// One heading paragraph in view: the heading text item tagged with the node id, then a new
// empty paragraph at the caret. addLine runs between writing the text and tagging it.
bool writeHeadingInto(ReportView &view, const QString &text, int textStyle, const QString &nodeId,
                      const std::function<void()> &addLine)
{
    DocEditor &editor = view.editor();
    editor.setCurrentTextStyle(textStyle);
    editor.setCurrentParaStyle(StandardStyles::ParagraphStyle);
    if (!editor.insertText(text))
        return false;
    if (addLine)
        addLine();
    return editor.setCaretItemTag(nodeId) && editor.insertText(kParagraphBreak);
}

bool runStep(const char *name, const std::function<void()> &step, QString *error)
{
    if (!step)
        return true;
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        *error = QStringLiteral("整体分析报告的%1失败：%2").arg(QString::fromUtf8(name), QString::fromUtf8(e.what()));
    } catch (...) {
        *error = QStringLiteral("整体分析报告的%1失败").arg(QString::fromUtf8(name));
    }
    return false;
}

}  // namespace

ReportFinishing ReportFinishing::of(TFrmPrintView *view)
{
    ReportFinishing steps;
    if (!view)
        return steps;
    steps.PrepareReportPreview = [view] { view->PrepareReportPreview(); };
    steps.PrepareReportPrint = [view] { view->PrepareReportPrint(); };
    steps.PrepareCoverPrint = [view] { view->PrepareCoverPrint(); };
    steps.BuildContents = [view] { view->BuildContents(); };
    return steps;
}

FullDiagnosis::FullDiagnosis(Parts parts) : mParts(std::move(parts))
{
}

bool FullDiagnosis::BuildFullReport(QString *error)
{
    EngineBusy busy(mParts.engine);
    if (!busy.acquired())
        return true;
    mFailed.clear();
    mParts.JumpList.clear();
    clearView(mParts.RVView);
    clearView(mParts.RvOutView);
    DisabledWhileBuilding disabled(mParts.RVView);
    mParts.PageOffset = 1;
    try {
        return walk(error) && finish(error);
    } catch (const std::exception &e) {
        *error = QStringLiteral("整体分析诊断失败：") + QString::fromUtf8(e.what());
    } catch (...) {
        *error = QStringLiteral("整体分析诊断失败");
    }
    return false;
}

// Visits the nodes in stored depth-first order; the stop flag is read before every node.
bool FullDiagnosis::walk(QString *error)
{
    FullDiagnosisHeadings headings;
    for (int i = 0; i < mParts.tree.count(); ++i) {
        if (mParts.engine.StopRequested)
            break;
        if (mObserver)
            mObserver(i, false);
        const ModuleTreeNode &node = mParts.tree.node(i);
        if (const auto heading = headings.next(node.kindCode, node.caption)) {
            if (!writeHeading(heading->text, heading->textStyle, node.nodeId, error))
                return false;
        } else if (node.kindCode == QLatin1String(ModuleTree::kModuleKind)) {
            writeModule(node.nodeId, node.caption);
        }
        QCoreApplication::processEvents();
        if (mObserver)
            mObserver(i, true);
    }
    return true;
}

bool FullDiagnosis::writeHeading(const QString &text, int textStyle, const QString &nodeId, QString *error)
{
    const auto addLine = [&] { mParts.JumpList << text + QLatin1Char('=') + nodeId; };
    if (writeHeadingInto(mParts.RVView, text, textStyle, nodeId, addLine)
        && writeHeadingInto(mParts.RvOutView, text, textStyle, nodeId, {}))
        return true;
    *error = QStringLiteral("无法在整体分析报告中写入标题“%1”：结果视图为只读").arg(text.trimmed());
    return false;
}

void FullDiagnosis::writeModule(const QString &nodeId, const QString &caption)
{
    QString reason;
    for (int attempt = 0; attempt < kModuleAttempts; ++attempt) {
        if (attemptModule(nodeId, caption, &reason))
            return;
        if (mParts.engine.StopRequested)
            break;
    }
    mFailed << caption + QStringLiteral(": ") + reason;
    writeFailureNote(caption, reason);
}

// Opens the module afresh and fills it into both views, each followed by a paragraph break.
// A failed attempt leaves both views as they were before it.
bool FullDiagnosis::attemptModule(const QString &nodeId, const QString &caption, QString *reason)
{
    ViewSnapshot visible(mParts.RVView);
    ViewSnapshot exportCopy(mParts.RvOutView);
    bool ok = false;
    try {
        ModuleOpener &opener = mParts.opener;
        ok = opener.ExtractModule(opener.GetModuleFile(nodeId), reason) && opener.LoadTemplate(reason)
            && ReconnectSystemDb(mParts.engine, reason);
        if (ok) {
            const FillResult result = mParts.fill ? mParts.fill(mParts.engine, caption) : FillResult{};
            ok = result.ok();
            if (!ok)
                *reason = result.error.isEmpty() ? QStringLiteral("模板填充未能进行") : result.error;
        }
        if (ok && !(mParts.RVView.editor().insertText(kParagraphBreak)
                    && mParts.RvOutView.editor().insertText(kParagraphBreak))) {
            ok = false;
            *reason = QStringLiteral("结果视图为只读");
        }
    } catch (const std::exception &e) {
        *reason = QString::fromUtf8(e.what());
    } catch (...) {
        *reason = QStringLiteral("未知错误");
    }
    if (!ok) {
        visible.restore();
        exportCopy.restore();
    }
    return ok;
}

// In place of a module that could not be filled: one paragraph saying so, in both views.
void FullDiagnosis::writeFailureNote(const QString &caption, const QString &reason)
{
    const QString note = QStringLiteral("（模块“%1”未能生成报告：%2）").arg(caption, reason);
    for (ReportView *view : {&mParts.RVView, &mParts.RvOutView}) {
        DocEditor &editor = view->editor();
        editor.setCurrentTextStyle(StandardStyles::NormalText);
        editor.setCurrentParaStyle(StandardStyles::ParagraphStyle);
        editor.insertText(note + kParagraphBreak);
    }
}

bool FullDiagnosis::finish(QString *error)
{
    const ReportFinishing &f = mParts.finishing;
    if (!runStep("分页预览", f.PrepareReportPreview, error) || !runStep("分页打印", f.PrepareReportPrint, error)
        || !runStep("封面分页", f.PrepareCoverPrint, error) || !runStep("目录生成", f.BuildContents, error))
        return false;
    mParts.RVView.editor().format();
    return true;
}

bool BuildFullReport(TFrmMain &main, const ModuleTree &tree, const ReportFinishing &finishing, QString *error)
{
    FullDiagnosis run({main.Engine(), tree, main.Modules(), *main.RVView, *main.RvOutView, main.JumpList,
                       main.PageOffset, FillTemplate, finishing});
    return run.BuildFullReport(error);
}

}  // namespace corvanta
