// Excel 97-2003 (BIFF8) workbooks, as the data-setup window, the match files and Formats/$Data
// load them: read (formulas stored without results computed), recalculated, saved. Properties:
// a workbook saves or the writer says why (a formula read from a damaged file, such as a function
// given arguments it does not take, is refused by its cell), what is saved loads again, and from
// then on saving and loading changes nothing. (The first save may drop what the model holds but
// the format cannot: an empty cell without format.)
#include "fuzzsupport.h"

#include "sheet/ole2storage.h"
#include "sheet/workbook.h"
#include "sheet/xlswriter.h"

using namespace corvanta;

namespace {

// The stream of book saved, after loading that file back into again; empty when the writer
// refused the workbook.
QByteArray saveAndLoad(const Workbook &book, Workbook &again, const QString &name)
{
    XlsWriter writer;
    const QByteArray stream = writer.workbookStream(book);
    if (stream.isEmpty()) {
        if (writer.errorString().isEmpty())
            fuzz::Violated("a refused save says why");
        return stream;
    }
    QString detail;
    const QByteArray file = MakeWorkbookFile(stream, &detail);
    if (file.isEmpty())
        fuzz::Violated("a loaded workbook saves", detail);
    if (!again.load(fuzz::InputFile(file, name)))
        fuzz::Violated("a saved workbook loads", again.errorString() + QLatin1Char(' ') + fuzz::WorkFolder() + name);
    return stream;
}

}  // namespace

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
    Workbook saved;
    Workbook savedTwice;
    Workbook savedThrice;
    if (saveAndLoad(book, saved, QStringLiteral("saved.xls")).isEmpty())
        return 0;
    const QByteArray second = saveAndLoad(saved, savedTwice, QStringLiteral("saved-twice.xls"));
    if (second.isEmpty())
        fuzz::Violated("a saved workbook saves again", fuzz::WorkFolder());
    if (saveAndLoad(savedTwice, savedThrice, QStringLiteral("saved-thrice.xls")) != second)
        fuzz::Violated("a saved workbook saves again unchanged", fuzz::WorkFolder());
    return 0;
}
