/*
 * Keeps a table tag's lines, split from text, and looks up a setting's value by name among them.
 */
#include "engine/tablesettings.h"

#include "common/fieldlines.h"
#include "common/namevalue.h"

namespace corvanta {

void TableSettings::setText(const QString &text)
{
    mLines = SplitFieldLines(text);
}

QString TableSettings::value(const QString &name) const
{
    return NameValue(mLines, name);
}

}  // namespace corvanta
