#pragma once
// One row of a rule (table FIfEx) as the rule builder reads it; a null column is std::nullopt.

#include <QString>
#include <optional>

namespace corvanta {

struct RuleRow
{
    QString id;
    std::optional<QString> fullId;
    std::optional<QString> parentId;
    std::optional<QString> formulaDisplay;  // FIfFormulaDisplay: its line count is the piece count
    std::optional<QString> formula;         // FIfFormula: condition pieces, one a line
    std::optional<QString> typStr;          // FTypStr: piece types
    std::optional<QString> pmStr;           // FpmStr: parameter modes
    std::optional<QString> result;          // FIfResult: output lines
    std::optional<QString> resultTyp;       // FIfResultTyp: "1" marks an output line to resolve
};

}  // namespace corvanta
