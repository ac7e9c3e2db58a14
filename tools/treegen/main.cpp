// treegen: writes the module tree file Tree/AllTree.Tv from its readable outline.
// Usage: treegen OUTLINE.txt OUTPUT.Tv
#include "treeoutline.h"
#include "treestreamwriter.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: treegen OUTLINE OUTPUT\n";
        return 2;
    }
    corvanta::TreeOutline outline;
    if (!outline.parseFile(args[1])) {
        err << outline.errorString() << '\n';
        return 1;
    }
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly)
        || out.write(corvanta::TreeStreamWriter::write(outline.roots())) < 0 || !out.commit()) {
        err << args[2] << ": " << out.errorString() << '\n';
        return 1;
    }
    return 0;
}
