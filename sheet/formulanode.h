#pragma once
// The parsed form of a cell formula: a tree of constants, references, operators and function
// calls, shared between the A1 text, the BIFF8 tokens and the evaluator.

#include "sheet/cellvalue.h"

#include <QString>
#include <memory>
#include <vector>

namespace corvanta {

class FormulaNode;
using FormulaPtr = std::shared_ptr<const FormulaNode>;

// One end of a reference: column and row from 0, each absolute ("$") or relative.
struct RefCorner
{
    int col = 0;
    int row = 0;
    bool absCol = false;
    bool absRow = false;
    bool operator==(const RefCorner &) const = default;
};

class FormulaNode
{
public:
    enum class Kind {
        Number,    // number
        Text,      // text
        Bool,      // boolean
        Error,     // error (also a reference that was deleted: #REF!)
        Missing,   // an omitted function argument
        Ref,       // first
        Area,      // first:last
        Unary,     // op ("-" or "+") args[0]
        Percent,   // args[0] %
        Binary,    // args[0] op args[1]
        Paren,     // ( args[0] )
        Function,  // name ( args )
        Name,      // an unknown name: evaluates to #NAME?
    };

    Kind kind = Kind::Missing;
    double number = 0;
    QString text;      // Text value, operator, function or name
    bool boolean = false;
    CellError error = CellError::Ref;
    QString sheet;     // Ref/Area: the sheet named in the reference, empty for the formula's own
    RefCorner first, last;
    std::vector<FormulaPtr> args;
    int depth = 1;     // levels of the tree below and including this node

    static FormulaPtr makeNumber(double value);
    static FormulaPtr makeText(const QString &value);
    static FormulaPtr makeBool(bool value);
    static FormulaPtr makeError(CellError value);
    static FormulaPtr makeMissing();
    static FormulaPtr makeRef(const QString &sheet, const RefCorner &corner);
    static FormulaPtr makeArea(const QString &sheet, const RefCorner &first, const RefCorner &last);
    static FormulaPtr makeOperator(Kind kind, const QString &op, std::vector<FormulaPtr> args);
    static FormulaPtr makeFunction(const QString &name, std::vector<FormulaPtr> args);
    static FormulaPtr makeName(const QString &name);
};

// The deepest tree a formula may have: every walk over a tree recurses once per level.
inline constexpr int kMaxFormulaDepth = 3000;

// The A1 text of a formula tree (without the leading "=").
QString FormulaText(const FormulaNode &node);

}  // namespace corvanta
