#pragma once
// Copies the sheets of a workbook into tables of an SQLite database, as the workbook
// connection presents them: one table per sheet named sheet name + "$", the fields named by
// the texts of row 0 (one per column up to the last one holding a cell), one record for every
// later row that holds a cell. A row holding no cell gives no record, so the tables cost what
// the workbook holds; the statements the program sends (a column, its sum, average or count,
// with or without a condition) answer as they would with empty records.
//
// Field names: the text shown in the header cell (a numeric header reads as its shown number,
// 2009 as "2009"), with "[" and "]" turned into "(" and ")" so that it can be written in
// brackets. An empty header, or one equal (ignoring letter case) to an earlier field's name,
// is named "F" + its column number counted from 1 (F1, F2, ...). A sheet without cells has
// the one field F1 and no records.
//
// Records: numbers are stored as numbers, texts as texts, Booleans as "TRUE"/"FALSE"; empty
// cells and error values are null. A formula cell gives its last result.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace corvanta {

class Sheet;
class Workbook;

// The field names of a sheet's table, one per column of its used range.
QStringList WorkbookFieldNames(const Sheet &sheet);

// Creates the tables of every sheet of book in db. False with *error when a table cannot be
// made; *tables receives the table names in sheet order.
bool LoadWorkbookTables(const Workbook &book, QSqlDatabase &db, QStringList *tables, QString *error);

}  // namespace corvanta
