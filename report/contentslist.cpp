#include "report/contentslist.h"

#include "common/gbk.h"
#include "common/texttrim.h"
#include "doc/document.h"
#include "doc/standardstyles.h"

#include <QFontDatabase>

#include <algorithm>

namespace corvanta {

QString ContentsList::LineFont()
{
    // The serif that stands in for 宋体 has proportional Latin letters, so leaders would run past
    // the line's end and wrap. The program's own monospaced face reads back from a PDF as written.
    const QStringList families = QFontDatabase::families();
    for (const QString &mono : {QStringLiteral("Corvanta Sans Mono CJK SC"), QStringLiteral("Noto Sans Mono CJK SC")})
        if (families.contains(mono))
            return mono;
    return QString();
}

QString ContentsList::Indent(int textStyle)
{
    switch (textStyle) {
    case StandardStyles::Heading:
        return QStringLiteral("");  // empty, not null: a heading without indent
    case StandardStyles::Subheading:
        return QStringLiteral("    ");
    case StandardStyles::Subheading1:
        return QStringLiteral("        ");
    default:
        return QString();
    }
}

QStringList ContentsList::Collect(const Document &report, const std::function<int(int item)> &pageOfItem,
                                  int pageOffset)
{
    QStringList entries;
    for (int item = 0; item < report.itemCount(); ++item) {
        const QString indent = Indent(report.item(item)->textStyleNo());
        const QString text = report.itemText(item);
        if (indent.isNull() || TrimBlanksAndControls(text).isEmpty())
            continue;
        const int page = pageOfItem(item) - pageOffset + 1;
        entries << indent + text + QLatin1Char('=') + QString::number(page);
    }
    return entries;
}

QString ContentsList::Line(const QString &name, const QString &page)
{
    const int fill = LineBytes - gbkLength(name) - gbkLength(page);
    return name + QString(std::max(0, fill), QLatin1Char('_')) + page;
}

QString ContentsList::Line(const QString &entry)
{
    const qsizetype eq = entry.lastIndexOf(QLatin1Char('='));
    if (eq < 0)
        return Line(entry, QString());
    bool ok = false;
    const int page = entry.mid(eq + 1).toInt(&ok);
    return Line(entry.left(eq), ok ? QString::number(page) : entry.mid(eq + 1));
}

}  // namespace corvanta
