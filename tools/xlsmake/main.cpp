// xlsmake: writes an Excel 97-2003 workbook from a text description (see README.md).
#include "sheet/workbook.h"
#include "sheet/workbooktext.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

// Reads the whole description as UTF-8, lets BuildWorkbook fill the workbook and report an error,
// then saves it; a wrong argument count exits with 2, and any read, build or save failure with 1,
// with read and build messages prefixed by the input path.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: xlsmake <description.txt> <output.xls>\n");
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(in.errorString()));
        return 1;
    }
    corvanta::Workbook book;
    QString error;
    if (!corvanta::BuildWorkbook(QString::fromUtf8(in.readAll()), book, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    if (!book.save(args[2])) {
        std::fprintf(stderr, "%s\n", qPrintable(book.errorString()));
        return 1;
    }
    return 0;
}
