#include "import/matchtable.h"

#include "common/numberformat.h"
#include "common/numbertext.h"
#include "sheet/workbook.h"

namespace corvanta {

namespace {

constexpr int kTextColumn = 0;
constexpr int kScoreColumn = 2;
constexpr int kSheetColumn = 3;
constexpr int kRowColumn = 4;
constexpr int kNameColumn = 5;
constexpr int kRecordSheets = 3;

QString number(int value)
{
    return QString::number(value);
}

}  // namespace

// The score cell may hold a text ("83.33%") or, as the text entry stores it, a number shown as
// a percentage; both read through the cell's shown text.
double MatchTable::MatchPercent(int row, int sheet) const
{
    QString text = mBook.page(sheet).text(kScoreColumn, row);
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    double value = 0.0;
    return IsNumberText(text, &value) ? value : 0.0;
}

void MatchTable::SetMatchPercent(int row, int sheet, double score)
{
    mBook.page(sheet).setCellText(kScoreColumn, row, ScoreText(score));
}

void MatchTable::SetMatchSource(int row, int sheet, int sourceSheet, int sourceRow, int nameColumn)
{
    Sheet &page = mBook.page(sheet);
    page.setCellText(kSheetColumn, row, number(sourceSheet));
    page.setCellText(kRowColumn, row, number(sourceRow));
    page.setCellText(kNameColumn, row, number(nameColumn));
}

// A text cell, so that a source name that looks like a number or a formula stays as it was.
void MatchTable::SetMatchText(int row, int sheet, const QString &text)
{
    Sheet &page = mBook.page(sheet);
    if (text.isEmpty())
        page.clearCell(kTextColumn, row);
    else
        page.setValue(kTextColumn, row, CellValue::text(text));
}

MatchRecord MatchTable::ReadMatchRecord(int row, int sheet) const
{
    const Sheet *page = mBook.sheet(sheet);
    MatchRecord record;
    if (!page)
        return record;
    const bool ok = IsIntegerText(page->text(kSheetColumn, row), &record.MatchSheet)
                    && IsIntegerText(page->text(kRowColumn, row), &record.MatchRow)
                    && IsIntegerText(page->text(kNameColumn, row), &record.MatchCol);
    return ok ? record : MatchRecord();
}

void MatchTable::SetManualMatch(int row, int sheet, const QString &text, int sourceSheet,
                                int sourceRow, int sourceColumn)
{
    SetMatchText(row, sheet, text);
    mBook.page(sheet).setCellText(kScoreColumn, row, QStringLiteral("100%"));
    SetMatchSource(row, sheet, sourceSheet, sourceRow, sourceColumn);
}

void MatchTable::ClearMatch(int row, int sheet)
{
    SetMatchText(row, sheet, QStringLiteral(" "));
    mBook.page(sheet).setCellText(kScoreColumn, row, QStringLiteral("0%"));
    SetMatchSource(row, sheet, 0, 0, 0);
}

void MatchTable::HideRecordColumns()
{
    for (int sheet = 0; sheet < kRecordSheets; ++sheet)
        mBook.page(sheet).hideColumns(kSheetColumn, kNameColumn);
}

int MatchTable::PairedNameColumn(int organisedSheet, int sourceSheet, int dataColumn) const
{
    const Sheet *shown = mBook.sheet(mBook.activeSheet());
    const int rows = shown ? shown->usedRowCount() : 0;
    int result = 0;
    for (int row = 1; row < rows; ++row) {
        const MatchRecord record = ReadMatchRecord(row, organisedSheet);
        if (record.MatchCol < dataColumn && record.MatchSheet == sourceSheet && record.MatchCol > result)
            result = record.MatchCol;
    }
    return result;
}

QString MatchTable::ScoreText(double score)
{
    return FormatNumber(score, QStringLiteral("0.00")) + QLatin1Char('%');
}

double MatchTable::StoredScore(double score)
{
    double value = 0.0;
    IsNumberText(FormatNumber(score, QStringLiteral("0.00")), &value);
    return value;
}

}  // namespace corvanta
