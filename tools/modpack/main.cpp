// modpack: compiles a module source (data/modules/<CODE>.module) into a module file: checks
// it, makes its rule database and report template and packs them with the length trailer.
// Usage: modpack --items Data.txt --schema schema.sql [--ids] SOURCE.module [OUTPUT.tqm]
// Without OUTPUT it only checks; --ids lists every name of the module with its id.
#include "common/savefile.h"
#include "doc/docformat.h"
#include "shell/modulefile.h"
#include "tools/modpack/modulecompiler.h"
#include "tools/modpack/rulesdatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

struct Arguments
{
    QString items, schema, source, output;
    bool ids = false;
};

bool parseArguments(const QStringList &args, Arguments *a)
{
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--ids"))
            a->ids = true;
        else if (args.at(i) == QLatin1String("--items") && i + 1 < args.size())
            a->items = args.at(++i);
        else if (args.at(i) == QLatin1String("--schema") && i + 1 < args.size())
            a->schema = args.at(++i);
        else
            positional << args.at(i);
    }
    if (positional.isEmpty() || positional.size() > 2 || a->items.isEmpty() || a->schema.isEmpty())
        return false;
    a->source = positional.at(0);
    a->output = positional.value(1);
    return true;
}

bool readText(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    using namespace corvanta;
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    Arguments a;
    if (!parseArguments(app.arguments(), &a)) {
        err << "usage: modpack --items Data.txt --schema schema.sql [--ids] SOURCE.module [OUTPUT.tqm]\n";
        return 2;
    }
    modsource::ItemCatalog items;
    QString schema, error;
    if (!items.loadFile(a.items) || !readText(a.schema, &schema, &error)) {
        err << (error.isEmpty() ? items.errorString() : error) << '\n';
        return 1;
    }
    modsource::ModuleCompiler compiler(items);
    modsource::CompiledModule module;
    if (!compiler.compileFile(a.source, &module)) {
        for (const QString &e : compiler.errors())
            err << e << '\n';
        return 1;
    }
    if (a.ids) {
        for (const auto &[key, id] : module.ids)
            out << key << '\t' << id << '\n';
    }
    if (a.output.isEmpty())
        return 0;
    modsource::RulesDatabase database;
    QByteArray bytes;
    if (!database.build(schema, module.records, &bytes)) {
        err << a.source << ": " << database.errorString() << '\n';
        return 1;
    }
    if (!SaveFileWhole(a.output, ModuleFile::compose(bytes, DocFormat::save(module.templ)), &error)) {
        err << a.output << ": " << error << '\n';
        return 1;
    }
    return 0;
}
