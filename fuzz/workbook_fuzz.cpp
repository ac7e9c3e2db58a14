// Excel 97-2003 (BIFF8) workbooks, as the data-setup window, the match files and Formats/$Data
// load them: read (formulas stored without results computed), recalculated, saved. Properties:
// what is saved loads again and saves again to the same stream.
#include "fuzzsupport.h"

#include "sheet/ole2storage.h"
#include "sheet/workbook.h"
#include "sheet/xlswriter.h"

using namespace corvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt();
    Workbook book;
    if (!book.load(fuzz::InputFile(fuzz::Bytes(data, size), QStringLiteral("input.xls")))) {
        if (book.errorString().isEmpty())
            fuzz::Violated("a refused workbook says why");
        return 0;
    }
    book.recalculateAll();
    XlsWriter writer;
    const QByteArray stream = writer.workbookStream(book);
    QString detail;
    const QByteArray file = MakeWorkbookFile(stream, &detail);
    if (file.isEmpty())
        fuzz::Violated("a loaded workbook saves", detail);
    Workbook again;
    if (!again.load(fuzz::InputFile(file, QStringLiteral("saved.xls"))))
        fuzz::Violated("a saved workbook loads", again.errorString());
    if (writer.workbookStream(again) != stream)
        fuzz::Violated("a saved workbook saves again unchanged");
    return 0;
}
