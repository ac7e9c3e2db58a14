/*
 * Turns a clicked contents line in the report view into a scroll to its heading. A JumpList
 * "name=value" line whose name occurs in the item's text yields a tag, and the view scrolls to the
 * first item carrying that tag. Returning to the contents scrolls to item 0.
 */
#include "report/contentsjump.h"

#include "doc/document.h"
#include "doc/reportview.h"

namespace corvanta {

QString FindJumpTarget(const QStringList &jumpList, const QString &text)
{
    for (const QString &line : jumpList) {
        // A line without "=" has no name.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Matching is by substring: "Ch 1=n7" matches text "Ch 1 Scope" and yields "n7". A line
        // that starts with "=" is skipped.
        if (equals > 0 && text.contains(QStringView(line).left(equals)))
            return line.mid(equals + 1);
    }
    return QString();
}

int FindItemByTag(const Document &doc, const QString &tag)
{
    for (int i = 0; i < doc.itemCount(); ++i) {
        if (doc.item(i)->tag() == tag)
            return i;
    }
    return -1;
}

void RVViewJump(ReportView &RVView, const QStringList &jumpList, int item)
{
    const DocItem *clicked = RVView.document().item(item);
    if (!clicked)
        return;
    const QString target = FindJumpTarget(jumpList, RVView.document().itemText(item));
    const int heading = FindItemByTag(RVView.document(), target);
    if (heading >= 0)
        RVView.scrollToItem(heading);
}

void ReturnToContents(ReportView &RVView)
{
    if (!RVView.document().isEmpty())
        RVView.scrollToItem(0);
}

}  // namespace corvanta
