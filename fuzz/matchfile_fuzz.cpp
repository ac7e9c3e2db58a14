// Match files (*.TQVX, Formats/$Data1, $Data2): a match table loaded as "打开匹配文件" loads it,
// its record columns hidden, its records read and a column imported through it, as the
// data-setup window imports the periods of a source workbook into the organised one.
// Properties: an import writes only into the organised rows that exist.
#include "fuzzsupport.h"

#include "import/columnimport.h"
#include "import/matchtable.h"
#include "sheet/workbook.h"

#include <algorithm>

using namespace corvanta;

namespace {

constexpr int kOrganisedRows = 40;

// Three sheets of names in column 0 and numbers in columns 1 to 3.
void fillBook(Workbook &book, const QString &prefix)
{
    for (int s = 0; s < 3; ++s) {
        Sheet &sheet = book.addSheet(prefix + QString::number(s));
        for (int row = 0; row < kOrganisedRows; ++row) {
            sheet.setCellText(0, row, QStringLiteral("项目%1").arg(row));
            for (int col = 1; col <= 3; ++col)
                sheet.setCellText(col, row, QString::number(row * 10 + col));
        }
    }
}

void importThrough(MatchTable &table)
{
    Workbook source;
    Workbook organised;
    fillBook(source, QStringLiteral("源"));
    fillBook(organised, QStringLiteral("表"));
    ColumnImport import(source, organised, table);
    for (int s = 0; s < 3; ++s) {
        const int written = import.ImportDataColumn(s, 2, s, 3);
        if (written < 0 || written >= kOrganisedRows)
            fuzz::Violated("an import writes only organised rows below the header");
        if (organised.page(s).usedRowCount() > kOrganisedRows)
            fuzz::Violated("an import adds no rows");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt();
    Workbook book;
    if (!book.load(fuzz::InputFile(fuzz::Bytes(data, size), QStringLiteral("match.TQVX"))))
        return 0;
    MatchTable table(book);
    try {
        table.HideRecordColumns();
        importThrough(table);
    } catch (const WorkbookError &) {
        // a table with fewer than three sheets: "非法页码", as the window reports it
    }
    for (int s = 0; s < book.sheetCount(); ++s) {
        for (int row = 0; row < std::min(book.page(s).usedRowCount(), 1000); ++row)
            table.MatchPercent(row, s);
    }
    return 0;
}
