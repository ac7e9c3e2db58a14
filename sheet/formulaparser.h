#pragma once
// Parses A1 formula text (without the leading "=") into a formula tree: numbers, "texts",
// TRUE/FALSE, error values, references (B3, $B$3, B3:C7, D:F, Sheet!B3, 'My sheet'!B3:C7),
// operators : - % ^ * / + - & = <> < > <= >= with Excel's precedence, parentheses and
// function calls.

#include "sheet/formulanode.h"

#include <QString>

namespace corvanta {

// Null and *error ("formula: reason at position N") when the text is no formula.
FormulaPtr ParseFormula(const QString &text, QString *error = nullptr);

}  // namespace corvanta
