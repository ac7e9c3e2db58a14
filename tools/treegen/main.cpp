// treegen: writes the module tree file Tree/AllTree.Tv from its readable outline.
// Usage: treegen OUTLINE.txt OUTPUT.Tv
#include "treeoutline.h"
#include "common/savefile.h"
#include "treestreamwriter.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    corvanta::IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // The argument list includes the program name, so three entries mean exactly the outline and
    // output paths; a wrong count exits with 2, parse and save failures with 1.
    if (args.size() != 3) {
        err << "usage: treegen OUTLINE OUTPUT\n";
        return 2;
    }
    corvanta::TreeOutline outline;
    if (!outline.parseFile(args[1])) {
        err << outline.errorString() << '\n';
        return 1;
    }
    QString reason;
    // The whole stream is built in memory before saving, and the reason is printed after the
    // output path.
    if (!corvanta::SaveFileWhole(args[2], corvanta::TreeStreamWriter::write(outline.roots()), &reason)) {
        err << args[2] << ": " << reason << '\n';
        return 1;
    }
    return 0;
}
