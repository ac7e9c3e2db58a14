#pragma once
// Test helper: the text a report holds under one heading of the full diagnosis.

#include "doc/document.h"
#include "doc/tablecell.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "report/contentsjump.h"

#include <QString>

namespace corvanta::testsupport {

// Appends the texts of the items, table cells included, in reading order.
inline void AppendReportText(const ItemList &items, QString *out)
{
    for (const auto &item : items) {
        if (const TextItem *text = item->asText())
            *out += text->text();
        else if (const TableItem *table = item->asTable()) {
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (const TableCell *cell = table->cell(r, c))
                        AppendReportText(cell->items(), out);
        }
    }
}

// The text of the items after the heading tagged id up to the next heading (a numeric tag).
inline QString ReportSection(const Document &doc, const QString &id)
{
    const int heading = FindItemByTag(doc, id);
    if (heading < 0)
        return QStringLiteral("<no heading %1>").arg(id);
    ItemList items;
    for (int i = heading + 1; i < doc.itemCount(); ++i) {
        bool numeric = false;
        doc.item(i)->tag().toInt(&numeric);
        if (numeric)
            break;
        items.push_back(doc.item(i)->clone());
    }
    QString text;
    AppendReportText(items, &text);
    return text;
}

}  // namespace corvanta::testsupport
