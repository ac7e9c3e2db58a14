/*
 * Maps a built-in name code to its English text by its position in the table, so code 0 is
 * Consolidate_Area and 13 is _FilterDatabase.
 */
#include "sheet/definedname.h"

namespace corvanta {

QString BuiltinNameText(int code)
{
    static const char *const names[] = {
        "Consolidate_Area", "Auto_Open", "Auto_Close", "Extract", "Database", "Criteria", "Print_Area",
        "Print_Titles", "Recorder", "Data_Form", "Auto_Activate", "Auto_Deactivate", "Sheet_Title",
        "_FilterDatabase",
    };
    return code >= 0 && code < int(std::size(names)) ? QLatin1String(names[code]) : QString();
}

}  // namespace corvanta
