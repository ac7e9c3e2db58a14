#pragma once
// The crafted files readerbench times: each small for what it asks of a reader.

#include <QByteArray>
#include <QString>

namespace corvanta::bench {

// A native document of count empty tables of rows x cols (no cell written), and a paragraph of
// padding characters.
QByteArray EmptyTablesDocument(int count, int rows, int cols, int padding = 0);

// A module tree of one chapter holding modules module nodes.
QByteArray ModuleTreeFile(int modules);

// A module file whose template shows variables constant variables, each in its own paragraph,
// and, with a rank, one more variable ranking all of them.
QByteArray ConstantsModule(int variables, bool rank);

// A rule program of count conditions, each appending to the memo.
QString RuleProgram(int count);

}  // namespace corvanta::bench
