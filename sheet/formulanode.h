#pragma once
// The parsed form of a cell formula: a tree of constants, references, operators and function
// calls, shared between the A1 text, the BIFF8 tokens and the evaluator.
//
// A tree does not depend on the cell that holds it: the relative parts of its references are
// offsets from that cell, as Excel's shared formulas store them, so that a column of formulas
// like =B1*2, =B2*2, ... shares one tree. The holding cell (the origin) is passed wherever a
// reference is resolved or printed.

#include "sheet/cellvalue.h"

#include <QString>
#include <memory>
#include <vector>

namespace corvanta {

class FormulaNode;
using FormulaPtr = std::shared_ptr<const FormulaNode>;

// One end of a reference: an absolute column or row, or an offset from the origin.
struct RefCorner
{
    int col = 0;
    int row = 0;
    bool absCol = false;
    bool absRow = false;

    // The column and row this corner names for a formula held at (originCol, originRow);
    // relative parts wrap around the sheet as Excel's shared formulas do.
    int columnAt(int originCol) const { return absCol ? col : (originCol + col) & 0xFF; }
    int rowAt(int originRow) const { return absRow ? row : (originRow + row) & 0xFFFF; }
    // The corner naming the absolute cell (col, row) from the origin, keeping the flags.
    static RefCorner at(int col, int row, bool absCol, bool absRow, int originCol, int originRow);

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
        Binary,    // args[0] op args[1]; op also ":" (range), " " (intersection), "," (union)
        Paren,     // ( args[0] )
        Function,  // name ( args )
        Name,      // a defined name of the workbook (or an unknown one: #NAME?)
        Array,     // an array constant {1,2;3,4}: arrayRows x arrayCols values, row by row
    };

    Kind kind = Kind::Missing;
    double number = 0;
    QString text;      // Text value, operator, function or name
    bool boolean = false;
    CellError error = CellError::Ref;
    QString sheet;     // Ref/Area: the sheet named in the reference, empty for the formula's own
    QString book;      // Ref/Area: the other workbook a reference names, empty for this one
    RefCorner first, last;
    std::vector<FormulaPtr> args;
    int arrayRows = 0, arrayCols = 0;
    std::vector<CellValue> array;
    int depth = 1;     // levels of the tree below and including this node
    int function = -1; // Function: index of the evaluator's implementation, -1 when none
    // Whether the evaluator computes the whole tree: false when it calls a function it does
    // not implement or names another workbook.
    bool computable = true;

    static FormulaPtr makeNumber(double value);
    static FormulaPtr makeText(const QString &value);
    static FormulaPtr makeBool(bool value);
    static FormulaPtr makeError(CellError value);
    static FormulaPtr makeMissing();
    static FormulaPtr makeRef(const QString &sheet, const RefCorner &corner, const QString &book = QString());
    static FormulaPtr makeArea(const QString &sheet, const RefCorner &first, const RefCorner &last,
                               const QString &book = QString());
    static FormulaPtr makeOperator(Kind kind, const QString &op, std::vector<FormulaPtr> args);
    static FormulaPtr makeFunction(const QString &name, std::vector<FormulaPtr> args);
    static FormulaPtr makeName(const QString &name);
    static FormulaPtr makeArray(int rows, int cols, std::vector<CellValue> values);
};

// The deepest tree a formula may have: every walk over a tree recurses once per level.
inline constexpr int kMaxFormulaDepth = 3000;

// The A1 text of a formula tree held at (col, row), without the leading "=".
QString FormulaText(const FormulaNode &node, int col = 0, int row = 0);

// Whether a sheet name must be quoted in formula text ('My sheet'!A1).
bool SheetNameNeedsQuotes(const QString &name);
// The name as formula text writes it before "!": quoted where needed.
QString QuotedSheetName(const QString &name);

// Trees that are equal in every part, for sharing one tree between cells.
bool SameFormula(const FormulaNode &a, const FormulaNode &b);
size_t FormulaHash(const FormulaNode &node);

}  // namespace corvanta
