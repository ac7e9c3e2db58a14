// modpack: packs a module file: the rule database built from SQL scripts, the report template
// (checked to load as a document) and the length trailer.
// Usage: modpack OUTPUT TEMPLATE SCRIPT.sql...
#include "rulesdatabase.h"
#include "common/savefile.h"

#include "doc/docformat.h"
#include "shell/modulefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

bool readTemplate(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    corvanta::Document check;
    return corvanta::DocFormat::load(*bytes, check, error);
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QString reason;
    if (corvanta::SaveFileWhole(path, bytes, &reason))
        return true;
    *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        err << "usage: modpack OUTPUT TEMPLATE SCRIPT.sql...\n";
        return 2;
    }
    QString error;
    QByteArray templateBytes;
    if (!readTemplate(args[2], &templateBytes, &error)) {
        err << args[2] << ": " << error << '\n';
        return 1;
    }
    corvanta::RulesDatabase rules;
    QByteArray database;
    if (!rules.build(args.mid(3), &database)) {
        err << rules.errorString() << '\n';
        return 1;
    }
    if (!writeFile(args[1], corvanta::ModuleFile::compose(database, templateBytes), &error)) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
