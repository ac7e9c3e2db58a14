#pragma once
// How automatic matching fares on one corpus workbook: for each organised sheet that the key
// runs on, every standard item is right (matched to the key's row), wrong (matched to another
// row, or to any row when the statement has no such item), unmatched (the row exists, no match)
// or absent (no such item in the statement, and no match).

#include "answerkey.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvanta {

struct SheetScore {
    QString sheet;  // the organised sheet's name
    int right = 0;
    int wrong = 0;
    int unmatched = 0;
    int absent = 0;
    int held = 0;  // items the statement holds: right, unmatched and some wrong ones
    QStringList faults;  // one line per wrong or unmatched item

    SheetScore &operator+=(const SheetScore &other);
};

// Opens the workbook in a MatchSession on programFolder, runs the key's runs and scores every
// organised sheet they touched. False with *error when a file or a key item cannot be found in
// the template (a key written for other standard items).
bool ScoreWorkbook(const QString &workbook, const AnswerKey &key, const QString &programFolder,
                   QList<SheetScore> *scores, QString *error);

}  // namespace corvanta
