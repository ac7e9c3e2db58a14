// xlsdump: prints the sheets and cells of an Excel 97-2003 workbook as text
// (format in sheet/workbooktext.h).
#include "sheet/workbook.h"
#include "sheet/workbooktext.h"
#include "sheet/xlsreader.h"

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
    corvanta::XlsReader reader;
    if (!reader.read(args[1], book)) {
        std::fprintf(stderr, "%s (%s)\n", qPrintable(reader.errorString()), qPrintable(reader.detail()));
        return 1;
    }
    const QByteArray text = corvanta::DescribeWorkbook(book).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}
