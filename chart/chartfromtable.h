#pragma once
// The chart step of the template fill: draws a table as the chart its settings describe and
// puts the picture into the template workspace, into the picture tagged with the "ImagTag"
// setting or, when there is none, into a new picture at the caret.

#include <QString>
#include <QStringList>

namespace corvanta {

class DocEditor;
class PictureItem;
class TableItem;

// itemProps: the name=value lines of the table's tag; table: the table being filled (none
// gives the stock picture). A chart that cannot be made (a setting that is no Integer, a
// missing cell, a value that is no number) shows the stock picture; nothing is reported. A
// picture that cannot be placed (no workspace, a read-only one) throws std::runtime_error,
// which ends the fill's attempt.
void ChartFromTable(const QStringList &itemProps, const TableItem *table, DocEditor *workspace);

// The first top-level plain picture of the workspace whose tag equals imagTag exactly (an
// empty imagTag finds the first picture without a tag); nullptr when there is none.
PictureItem *FindTaggedPicture(DocEditor *workspace, const QString &imagTag);

}  // namespace corvanta
