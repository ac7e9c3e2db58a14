#pragma once
// The TVariable row of each value of a module: workbook queries, formulas (in pieces of the
// engine's types 5, 7, 8 and 9), constants, ranks and rule outputs.

#include "tools/modpack/itemcatalog.h"
#include "tools/modpack/records.h"
#include "tools/modpack/symboltable.h"

namespace corvanta::modsource {

class VariableWriter
{
public:
    VariableWriter(SymbolTable &symbols, const ItemCatalog &items, Diagnostics &d);

    // The row of a value; parameters and rules have none (nullopt).
    std::optional<VariableRecord> record(const Instance &instance);

private:
    VariableRecord query(const Instance &instance);
    VariableRecord formula(const Instance &instance);
    VariableRecord rank(const Instance &instance);
    void pieces(const Expr &e, int period, int line, class Pieces &out);

    SymbolTable &mSymbols;
    const ItemCatalog &mItems;
    Diagnostics &mDiag;
};

// A number literal as the script reads it as a real: "100" becomes "100.0", so that no
// division in a formula becomes an integer division.
QString RealLiteral(const QString &literal);

}  // namespace corvanta::modsource
