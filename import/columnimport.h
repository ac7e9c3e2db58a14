#pragma once
// Column import: the values of one data column of a source sheet copied into a target column of
// an organised sheet, on the rows whose match records point to that source sheet and to the
// name column paired with the data column, at a score of 80 % or more. Imported cells are
// marked with palette colour 3 (bright green).

#include "import/matchtable.h"

namespace corvanta {

class Workbook;

class ColumnImport
{
public:
    static constexpr int kImportMark = 3;  // bright green of the Excel 97 palette

    // The workbooks are read afresh at every call; none is kept beyond the object's life.
    ColumnImport(const Workbook &source, Workbook &organised, const MatchTable &table);

    // Imports dataColumn of source sheet sourceSheet into targetColumn of organised sheet
    // organisedSheet; the number of cells written. Throws WorkbookError ("非法页码") when the
    // match table has no sheet organisedSheet; the rows imported before stay.
    int ImportDataColumn(int sourceSheet, int dataColumn, int organisedSheet, int targetColumn);

    // The right-most name column left of dataColumn that a record of organisedSheet points to
    // on sourceSheet; 0 when there is none.
    int PairedNameColumn(int organisedSheet, int sourceSheet, int dataColumn) const;

    // Copies the value of (dataColumn, sourceRow) of source sheet sourceSheet into
    // (targetColumn, organisedRow) of organised sheet organisedSheet, as typed text, and marks it.
    void ImportCell(int sourceSheet, int dataColumn, int sourceRow, int organisedSheet,
                    int targetColumn, int organisedRow);

    // The record read last by ImportDataColumn.
    MatchRecord lastRecord() const { return mLast; }

    // A source value as the text that goes into the target cell: a number in the general
    // number format, a formula as its result, a text unchanged, an empty cell as "".
    static QString ImportText(const Workbook &book, int sheet, int col, int row);

private:
    const Workbook &mSource;
    Workbook &mOrganised;
    const MatchTable &mTable;
    MatchRecord mLast;
};

}  // namespace corvanta
