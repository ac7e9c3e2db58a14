#pragma once
// The worksheet functions BIFF8 knows: the built-in function table (index, name, argument
// counts and the class each argument is passed in), and the functions of later Excel versions,
// which an Excel 97-2003 file stores as calls through a name "_xlfn." + name.

#include <QString>
#include <vector>

namespace corvanta {

struct FunctionInfo
{
    int id;            // BIFF function index; -1 for a function stored through a name
    const char *name;
    int minArgs;
    int maxArgs;       // equal to minArgs for a fixed-count function (written as tFunc)
    // The class of each argument: 'R' reference, 'V' value, 'A' array; the last letter stands
    // for every further argument.
    const char *classes;
    bool macroOnly;    // a macro-sheet command, never met in a worksheet formula

    bool fixedArgs() const { return minArgs == maxArgs; }
    char argumentClass(int index) const;
    // Whether the function's result may be a reference (INDEX, OFFSET, CHOOSE, IF, ...).
    bool returnsReference() const;
};

// A function by name, letter case ignored: the built-in table first, then the later ones;
// null for a name neither holds.
const FunctionInfo *FindFunction(const QString &name);
const FunctionInfo *FindFunction(int id);  // built-in table only

// Every entry: the built-in table in index order, then the later functions.
std::vector<const FunctionInfo *> AllFunctions();

// The prefix Excel writes before the name of a later function ("_xlfn.").
QString FutureFunctionPrefix();

}  // namespace corvanta
