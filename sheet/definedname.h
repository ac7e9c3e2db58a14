#pragma once
// A name defined in a workbook ("税率" for 参数!$B$2, Print_Area, ...), as formulas use it.

#include "sheet/formulanode.h"

#include <QString>

namespace corvanta {

struct DefinedName
{
    QString name;            // as formulas write it; a built-in name by its English text
    int scope = -1;          // the sheet of a sheet-level name; -1 for the whole workbook
    FormulaPtr formula;      // the definition, references relative to A1; null when none
    quint16 options = 0;     // the flags of the file's NAME record, written back as read
    quint8 builtin = 0;      // the code of a built-in name (6 Print_Area, ...); 0 for others
};

// The English text of a built-in name code ("Print_Area" for 6); empty for an unknown code.
QString BuiltinNameText(int code);

}  // namespace corvanta
