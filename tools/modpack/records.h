#pragma once
// The rows a module's rule database holds, as the compiler makes them: one per variable
// (table TVariable) and one per rule node (table FIfEx). Multi-line columns join their lines
// with "\n".

#include <QString>

#include <optional>
#include <vector>

namespace corvanta::modsource {

struct VariableRecord
{
    QString id;             // FVarID
    QString tbName;         // FTbName
    int type = 0;           // FType: 0 query, 1 formula, 2 constant, 3 rule output, 4 rank
    QString formula;        // FVarFormual
    QString display;        // FVarFormualDesplay
    QString typeStr;        // FTypeStr
    QString pmStr;          // FpmStr
    int valueType = 0;      // FValueType
    QString format;         // FFormat
    double hsl = 1;         // FHsl
    bool pm = false;        // Fpm
    QString valueField;     // FValueField
};

struct RuleRecord
{
    QString ifId;                      // FIfId
    QString fullId;                    // FFullId
    std::optional<QString> parentId;   // FIfParentId (none: a root)
    int sx = 0;                        // FSx
    QString name;                      // FIfName
    QString formula;                   // FIfFormula
    QString formulaDisplay;            // FIfFormulaDisplay
    QString typStr;                    // FTypStr
    QString pmStr;                     // FpmStr
    QString result;                    // FIfResult
    QString resultTyp;                 // FIfResultTyp
    QString resultDisplay;             // FIfResultDisplay
    QString color = QStringLiteral("clBlack");  // FIfColor
};

struct ModuleRecords
{
    std::vector<VariableRecord> variables;
    std::vector<RuleRecord> rules;
};

}  // namespace corvanta::modsource
