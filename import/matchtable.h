#pragma once
// The match table: a workbook with one sheet per organised sheet, index for index, and one
// match record per organised row (row r of sheet i for organised row r of sheet i; row 0 is the
// header). Record columns: 0 matched source text, 1 left as the file holds it, 2 score text
// ("83.33%"), 3 source sheet, 4 source row, 5 source name column.
//
// The accessors address the workbook afresh on every call. Those that need the sheet throw
// WorkbookError("非法页码") when the table has no sheet of that index; ReadMatchRecord never does.

#include <QString>

namespace corvanta {

class Workbook;

// Where a record's source lies: sheet, row and name column of the source workbook.
struct MatchRecord {
    int MatchSheet = 0;
    int MatchRow = 0;
    int MatchCol = 0;
};

class MatchTable
{
public:
    explicit MatchTable(Workbook &book) : mBook(book) {}

    Workbook &book() const { return mBook; }

    // The stored score: the score text without its trailing "%", 0 when that is no number.
    double MatchPercent(int row, int sheet) const;
    // Stores the score as two decimals and "%" (83.33%, 100.00%, 7.50%).
    void SetMatchPercent(int row, int sheet, double score);
    // Stores the source position of a match in columns 3 to 5.
    void SetMatchSource(int row, int sheet, int sourceSheet, int sourceRow, int nameColumn);
    // Stores the matched source text in column 0 as it stands.
    void SetMatchText(int row, int sheet, const QString &text);
    // Columns 3 to 5 as integers; all three 0 when any of them is no integer or the sheet is missing.
    MatchRecord ReadMatchRecord(int row, int sheet) const;

    // A match made by hand: the picked text, "100%" and the picked cell's position.
    void SetManualMatch(int row, int sheet, const QString &text, int sourceSheet, int sourceRow,
                        int sourceColumn);
    // Clears a record: " ", "0%" and "0" three times; column 1 stays.
    void ClearMatch(int row, int sheet);
    // Hides columns 3 to 5 (D to F) of sheets 0, 1 and 2; throws at the first missing sheet.
    void HideRecordColumns();

    // The right-most name column left of dataColumn that a record of organisedSheet points to on
    // sourceSheet; 0 when there is none. Reads the records of the rows of the table's shown sheet.
    int PairedNameColumn(int organisedSheet, int sourceSheet, int dataColumn) const;

    // The score as SetMatchPercent writes it ("83.33%") and as it then reads back (83.33).
    static QString ScoreText(double score);
    static double StoredScore(double score);
    static constexpr double kMatchedScore = 80.0;   // a record at this score or above is matched
    static constexpr double kSettledScore = 100.0;  // a record at this score or above is settled

private:
    Workbook &mBook;
};

}  // namespace corvanta
