#pragma once
// Compiles one module source into what a module file carries: the rows of its rule database
// and its report template, with every check of the source done on the way. The errors name
// the file and line ("YYZB.module:12: …").

#include "doc/document.h"
#include "tools/modpack/itemcatalog.h"
#include "tools/modpack/records.h"

#include <QPair>

namespace corvanta::modsource {

struct CompiledModule
{
    QString title;
    ModuleRecords records;
    Document templ;
    QList<QPair<QString, QString>> ids;  // "营运资本@1" -> "Var004", "结论" -> "IF002", …

    // The id of a key, or empty.
    QString idOf(const QString &key) const;
};

class ModuleCompiler
{
public:
    explicit ModuleCompiler(const ItemCatalog &items) : mItems(items) {}

    // False with errors() when the source has any error; out is then incomplete.
    bool compile(const QString &fileName, const QString &text, CompiledModule *out);
    bool compileFile(const QString &path, CompiledModule *out);

    QStringList errors() const { return mErrors; }

private:
    const ItemCatalog &mItems;
    QStringList mErrors;
};

}  // namespace corvanta::modsource
