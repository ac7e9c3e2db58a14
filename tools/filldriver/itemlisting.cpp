#include "itemlisting.h"

#include "doc/document.h"
#include "doc/pictureitem.h"
#include "doc/tablecell.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"

namespace corvanta {

QString EscapeListedText(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

namespace {

QStringList listItems(const ItemList &items, const QString &indent);

QStringList tableLines(const TableItem &table, const QString &indent)
{
    QStringList lines{indent + QStringLiteral("table\t%1x%2\t").arg(table.rowCount()).arg(table.columnCount())
                      + EscapeListedText(table.tag())};
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            if (const TableCell *cell = table.cell(r, c))
                lines += listItems(cell->items(), indent + QStringLiteral("  cell %1,%2: ").arg(r).arg(c));
        }
    }
    return lines;
}

QStringList listItems(const ItemList &items, const QString &indent)
{
    QStringList lines;
    for (const std::unique_ptr<DocItem> &item : items) {
        const QString tag = EscapeListedText(item->tag());
        switch (item->kind()) {
        case ItemKind::Text:
            lines << indent + QStringLiteral("text\t%1\t").arg(item->textStyleNo()) + tag + QLatin1Char('\t')
                    + EscapeListedText(item->asText()->text());
            break;
        case ItemKind::Picture:
            lines << indent + QStringLiteral("picture\t%1x%2\t").arg(item->asPicture()->image().width())
                                .arg(item->asPicture()->image().height()) + tag;
            break;
        case ItemKind::Table:
            lines += tableLines(*item->asTable(), indent);
            break;
        case ItemKind::PageBreak:
            lines << indent + QStringLiteral("pagebreak");
            break;
        }
    }
    return lines;
}

}  // namespace

QStringList ListDocumentItems(const Document &doc)
{
    return listItems(doc.items(), QString());
}

}  // namespace corvanta
