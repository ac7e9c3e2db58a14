#pragma once
// BIFF8 formula tokens (the parsed expressions of FORMULA, SHRFMLA, ARRAY and NAME records)
// to formula trees and back. An expression is its tokens (rgce) and the extra data some of
// them keep after the tokens (array constants, the areas of tMemArea). 3-D references go
// through EXTERNSHEET entries and names through NAME records, which the caller maps.

#include "sheet/formulanode.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace corvanta {

// Where an EXTERNSHEET entry points: a sheet of this workbook (book empty) or of another.
struct ExternTarget
{
    bool valid = false;  // false: the reference reads as #REF!
    QString book;
    QString sheet;
};

struct TokenDecodeContext
{
    std::function<ExternTarget(int ixti)> externSheet;
    // The text of NAME record index (1-based), as formulas write it ("_xlfn.IFERROR" for a
    // later function); empty when there is no such record.
    std::function<QString(int index)> nameOf;
    // The name tNameX points to: a NAME of this workbook or an add-in function's name.
    std::function<QString(int ixti, int index)> externNameOf;
    // The cell holding the formula: origin of its relative references.
    int col = 0;
    int row = 0;
    // Relative parts of 3-D references are offsets (shared formulas, names), as those of
    // tRefN and tAreaN always are.
    bool offsets = false;
};

// Null and *error when the tokens are malformed or use constructs not read here.
FormulaPtr DecodeFormulaTokens(const QByteArray &tokens, const QByteArray &extra, const TokenDecodeContext &context,
                               QString *error);
FormulaPtr DecodeFormulaTokens(const QByteArray &tokens, const TokenDecodeContext &context, QString *error);

struct TokenEncodeContext
{
    // The EXTERNSHEET index of a sheet (book empty for this workbook); -1 when none.
    std::function<int(const QString &book, const QString &sheet)> externIndex;
    // The NAME index (1-based) of a defined name seen from the formula's sheet; 0 when none.
    std::function<int(const QString &name)> nameIndex;
    // The NAME index (1-based) through which a function outside the built-in table is
    // called ("_xlfn." + name for later functions); 0 when none can be given.
    std::function<int(const QString &storedName)> functionIndex;
    int col = 0;              // the formula's cell
    int row = 0;
    bool arrayFormula = false;
    bool definition = false;  // a NAME's definition: references are 3-D, offsets from A1
};

// False and *error (the reason, for a message) when the tree holds something BIFF8 cannot
// store: a text longer than 255 characters, a name the workbook does not define, a sheet it
// does not hold, a function with a wrong number of arguments, more than 1,800 bytes of tokens.
bool EncodeFormulaTokens(const FormulaNode &node, const TokenEncodeContext &context, QByteArray *tokens,
                         QByteArray *extra, QString *error);
bool EncodeFormulaTokens(const FormulaNode &node, const TokenEncodeContext &context, QByteArray *tokens);

// The tokens of a cell's formula with the relative parts of its references made offsets from
// the cell: alike formulas (=B1*2 in C1, =B2*2 in C2) give the same key, so one decoding
// serves them all. False for tokens this quick walk does not know (arrays, tExp, ...).
bool FormulaTokenKey(const QByteArray &tokens, int col, int row, QByteArray *key);

// The name a function outside the built-in table is stored under ("_xlfn.SUMIFS").
QString StoredFunctionName(const QString &function);

}  // namespace corvanta
