#include "import/columnimport.h"

#include "common/numberformat.h"
#include "sheet/workbook.h"

namespace corvanta {

ColumnImport::ColumnImport(const Workbook &source, Workbook &organised, const MatchTable &table)
    : mSource(source)
    , mOrganised(organised)
    , mTable(table)
{
}

int ColumnImport::ImportDataColumn(int sourceSheet, int dataColumn, int organisedSheet, int targetColumn)
{
    const int nameColumn = PairedNameColumn(organisedSheet, sourceSheet, dataColumn);
    const int rows = mOrganised.page(organisedSheet).usedRowCount();
    int written = 0;
    for (int row = 1; row < rows; ++row) {
        mLast = mTable.ReadMatchRecord(row, organisedSheet);
        const double score = mTable.MatchPercent(row, organisedSheet);
        if (mLast.MatchSheet == sourceSheet && score >= MatchTable::kMatchedScore
            && mLast.MatchCol == nameColumn) {
            ImportCell(sourceSheet, dataColumn, mLast.MatchRow, organisedSheet, targetColumn, row);
            ++written;
        }
    }
    return written;
}

int ColumnImport::PairedNameColumn(int organisedSheet, int sourceSheet, int dataColumn) const
{
    return mTable.PairedNameColumn(organisedSheet, sourceSheet, dataColumn);
}

void ColumnImport::ImportCell(int sourceSheet, int dataColumn, int sourceRow, int organisedSheet,
                              int targetColumn, int organisedRow)
{
    Sheet &target = mOrganised.page(organisedSheet);
    if (!Sheet::inRange(targetColumn, organisedRow))
        return;
    const QString text = ImportText(mSource, sourceSheet, dataColumn, sourceRow);
    // A source text that a typed entry would turn into a formula stays a text.
    if (mSource.sheet(sourceSheet) && mSource.sheet(sourceSheet)->value(dataColumn, sourceRow).isText()
        && text.startsWith(u'='))
        target.setValue(targetColumn, organisedRow, CellValue::text(text));
    else
        target.setCellText(targetColumn, organisedRow, text);
    target.setBackgroundColor(targetColumn, organisedRow, kImportMark);
}

QString ColumnImport::ImportText(const Workbook &book, int sheet, int col, int row)
{
    const Sheet *source = book.sheet(sheet);
    if (!source)
        return QString();
    const CellValue value = source->value(col, row);
    switch (value.type()) {
    case CellValue::Type::Empty:
        return QString();
    case CellValue::Type::Number:
        return FormatGeneral(value.toNumber());
    case CellValue::Type::Text:
        return value.toText();
    case CellValue::Type::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellValue::Type::Error:
        return CellErrorText(value.toError());
    }
    return QString();
}

}  // namespace corvanta
