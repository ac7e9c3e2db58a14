#pragma once
// Contents jumps in the visible report RVView: a click on a contents line scrolls to the
// heading it names, found through JumpList and the node ids that the headings carry as tags;
// "返回目录" scrolls back to the top of the report.

#include <QString>
#include <QStringList>

namespace corvanta {

class Document;
class ReportView;

// The value of the first "name=value" line of jumpList whose non-empty name occurs anywhere in
// text; empty when none does.
QString FindJumpTarget(const QStringList &jumpList, const QString &text);

// The first top-level item of doc whose tag equals tag exactly (an empty tag: the first item
// without one); -1 when none does.
int FindItemByTag(const Document &doc, const QString &tag);

// RVViewJump: the hyperlink of RVView's top-level item was followed; scrolls RVView to the
// heading that the item's text names. Nothing happens when no item carries the target.
void RVViewJump(ReportView &RVView, const QStringList &jumpList, int item);

// N5 "返回目录": scrolls RVView to its first item; nothing happens in an empty report.
void ReturnToContents(ReportView &RVView);

}  // namespace corvanta
