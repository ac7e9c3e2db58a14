#pragma once
// BIFF8 formula tokens (the "parsed expression" of FORMULA and SHRFMLA records) to formula
// trees and back. 3-D references go through EXTERNSHEET entries, which the caller maps.

#include "sheet/formulanode.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace corvanta {

struct TokenDecodeContext
{
    // The sheet name an EXTERNSHEET index refers to; empty when it names no sheet of this
    // workbook (the reference then reads as #REF!).
    std::function<QString(int ixti)> sheetOfExternIndex;
    // The cell holding the formula: base of the relative references of shared formulas.
    int col = 0;
    int row = 0;
};

// Null and *error when the tokens are malformed or use constructs we do not read (arrays,
// unknown fixed-argument functions).
FormulaPtr DecodeFormulaTokens(const QByteArray &tokens, const TokenDecodeContext &context, QString *error);

struct TokenEncodeContext
{
    // The EXTERNSHEET index of a sheet name, -1 when the workbook has no such sheet.
    std::function<int(const QString &sheet)> externIndexOfSheet;
};

// False when the tree holds something BIFF8 cannot store (an unknown function or name, a text
// longer than 255 characters).
bool EncodeFormulaTokens(const FormulaNode &node, const TokenEncodeContext &context, QByteArray *tokens);

}  // namespace corvanta
