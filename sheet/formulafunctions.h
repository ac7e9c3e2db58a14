#pragma once
// The table of worksheet functions known to BIFF8: name, function id and argument counts.

#include <QString>

namespace corvanta {

struct FunctionInfo
{
    int id;           // BIFF function index
    const char *name;
    int minArgs;
    int maxArgs;      // equal to minArgs for a fixed-count function (written as tFunc)
    bool refArgs;     // arguments are passed as references (SUM, COUNT, ...)
};

const FunctionInfo *FindFunction(const QString &name);  // letter case ignored; null if unknown
const FunctionInfo *FindFunction(int id);

}  // namespace corvanta
