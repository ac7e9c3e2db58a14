/*
 * Looks up entries of a fixed table of BIFF8 worksheet functions, either by name with letter case
 * ignored or by function index. Both lookups scan the table from the start and return a pointer
 * into it, or null when nothing matches.
 */
#include "sheet/formulafunctions.h"

#include <array>

namespace corvanta {

namespace {

// BIFF8 function indexes (a selection: those we evaluate and those common in statements).
constexpr std::array<FunctionInfo, 47> kFunctions = {{
    {0, "COUNT", 0, 30, true},     {1, "IF", 2, 3, false},        {2, "ISNA", 1, 1, false},
    {3, "ISERROR", 1, 1, false},   {4, "SUM", 0, 30, true},       {5, "AVERAGE", 1, 30, true},
    {6, "MIN", 1, 30, true},       {7, "MAX", 1, 30, true},       {8, "ROW", 0, 1, true},
    {9, "COLUMN", 0, 1, true},     {10, "NA", 0, 0, false},       {12, "STDEV", 1, 30, true},
    {15, "SIN", 1, 1, false},      {16, "COS", 1, 1, false},      {19, "PI", 0, 0, false},
    {20, "SQRT", 1, 1, false},     {21, "EXP", 1, 1, false},      {22, "LN", 1, 1, false},
    {23, "LOG10", 1, 1, false},    {24, "ABS", 1, 1, false},      {25, "INT", 1, 1, false},
    {26, "SIGN", 1, 1, false},     {27, "ROUND", 2, 2, false},    {28, "LOOKUP", 2, 3, false},
    {29, "INDEX", 2, 4, true},     {32, "LEN", 1, 1, false},      {33, "VALUE", 1, 1, false},
    {34, "TRUE", 0, 0, false},     {35, "FALSE", 0, 0, false},    {36, "AND", 1, 30, true},
    {37, "OR", 1, 30, true},       {38, "NOT", 1, 1, false},      {39, "MOD", 2, 2, false},
    {48, "TEXT", 2, 2, false},     {64, "MATCH", 2, 3, false},    {102, "VLOOKUP", 3, 4, false},
    {109, "LOG", 1, 2, false},     {126, "ISERR", 1, 1, false},   {127, "ISTEXT", 1, 1, false},
    {128, "ISNUMBER", 1, 1, false}, {129, "ISBLANK", 1, 1, false}, {169, "COUNTA", 0, 30, true},
    {183, "PRODUCT", 0, 30, true}, {212, "ROUNDUP", 2, 2, false}, {213, "ROUNDDOWN", 2, 2, false},
    {337, "POWER", 2, 2, false},   {345, "SUMIF", 2, 3, true},
}};

}  // namespace

// The pointer points into a static table, so it stays valid for the whole run; "sum", "Sum" and
// "SUM" all find the same entry.
const FunctionInfo *FindFunction(const QString &name)
{
    for (const FunctionInfo &f : kFunctions) {
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// The indexes have gaps (there is no 11, 13 or 14), so an index cannot serve as a position in the
// table and the lookup scans instead; an unlisted index such as 11 gives null.
const FunctionInfo *FindFunction(int id)
{
    for (const FunctionInfo &f : kFunctions) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

}  // namespace corvanta
