#pragma once
// Parses A1 formula text (without the leading "=") into a formula tree: numbers, "texts",
// TRUE/FALSE, error values, array constants {1,2;3,4}, references (B3, $B$3, B3:C7, D:F, 2:4,
// Sheet!B3, 'My sheet'!B3:C7, '[book.xls]Sheet'!A1), operators : % ^ * / + - & = <> < > <=
// >= with Excel's precedence, parentheses (a union inside them: (A1,B2)), function calls and
// names.

#include "sheet/formulanode.h"

#include <QString>

namespace corvanta {

// The formula of cell (col, row): relative references become offsets from it. Null and
// *error ("formula: reason at position N") when the text is no formula.
FormulaPtr ParseFormula(const QString &text, int col, int row, QString *error = nullptr);
// The same for a formula held at A1.
FormulaPtr ParseFormula(const QString &text, QString *error = nullptr);

}  // namespace corvanta
