#pragma once
// A readable text form of workbooks: BuildWorkbook makes a workbook from a description (the
// input of the xlsmake tool), DescribeWorkbook lists a workbook's sheets and cells (the output
// of xlsdump). The description language is documented in tools/xlsmake/README.md.

#include <QString>

namespace corvanta {

class Workbook;

// Replaces book's content with the described workbook. False and *error ("line N: reason")
// on a line it cannot read. Formula results are computed at the end.
bool BuildWorkbook(const QString &description, Workbook &book, QString *error);

// One line per sheet ("sheet <index> <name>"), its hidden columns ("hidden D E F"), used rows
// and then one line per cell, tab-separated:
//   <A1> <type> <edit text> <display text> <background index>
// type is empty, number, text, bool, error, formula:<result type> or, for a formula whose
// result this program does not compute (it shows the stored one), formula-stored:<result
// type>. Tabs and line breaks
// inside texts are written as \t and \n, a backslash as \\.
QString DescribeWorkbook(const Workbook &book);

}  // namespace corvanta
