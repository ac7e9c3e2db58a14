#pragma once
// The answer key of one corpus workbook (see tests/fixtures/import/corpus/make_corpus.py): the
// runs of "自动匹配此列" in order, and for each standard item in the statement the source cell
// that holds its name on the row with its values (several when the statement repeats the line).

#include <QList>
#include <QString>

namespace corvanta {

struct AnswerKey {
    struct Run {
        int sourceSheet = 0;
        int nameColumn = 0;
        int organisedSheet = 0;
    };
    struct Item {
        int organisedSheet = 0;
        QString name;  // the standard item
        int sheet = 0;
        int row = 0;
        int column = 0;
    };
    QList<Run> runs;
    QList<Item> items;
};

// Reads a key; false with *error ("file:line: reason") on a line it cannot read.
bool ReadAnswerKey(const QString &path, AnswerKey *key, QString *error);

}  // namespace corvanta
