// xlsdump: prints the sheets and cells of an Excel 97-2003 workbook as text
// (format in sheet/workbooktext.h).
#include "sheet/workbook.h"
#include "sheet/workbooktext.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: xlsdump <workbook.xls>\n");
        return 2;
    }
    corvanta::Workbook book;
    if (!book.load(args[1])) {  // as the program loads it: results the file lacks are computed
        std::fprintf(stderr, "%s\n", qPrintable(book.errorString()));
        return 1;
    }
    const QByteArray text = corvanta::DescribeWorkbook(book).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}
