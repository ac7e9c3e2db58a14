#include "corpusscore.h"

#include "import/matchsession.h"

#include <QSet>

namespace corvanta {

SheetScore &SheetScore::operator+=(const SheetScore &other)
{
    right += other.right;
    wrong += other.wrong;
    unmatched += other.unmatched;
    absent += other.absent;
    held += other.held;
    faults += other.faults;
    return *this;
}

namespace {

QString position(int sheet, int row, int column)
{
    return QStringLiteral("%1:%2:%3").arg(sheet).arg(row).arg(column);
}

// Scores one organised sheet; false with *error for a key item the sheet does not hold.
bool scoreSheet(const MatchSession &session, const AnswerKey &key, int organisedSheet, SheetScore *score,
                QString *error)
{
    const QList<MatchSession::Record> records = session.records(organisedSheet);
    QSet<QString> items;
    for (const MatchSession::Record &record : records)
        items << record.item;
    for (const AnswerKey::Item &item : key.items) {
        if (item.organisedSheet == organisedSheet && !items.contains(item.name)) {
            *error = QStringLiteral("key item %1 is no standard item of %2").arg(item.name, session.organisedSheetName(organisedSheet));
            return false;
        }
    }
    score->sheet = session.organisedSheetName(organisedSheet);
    for (const MatchSession::Record &record : records) {
        QStringList wanted;
        for (const AnswerKey::Item &item : key.items) {
            if (item.organisedSheet == organisedSheet && item.name == record.item)
                wanted << position(item.sheet, item.row, item.column);
        }
        const bool expected = !wanted.isEmpty();
        const bool matched = record.row >= 0;
        score->held += expected ? 1 : 0;
        const QString got = matched ? position(record.sheet, record.row, record.column) : QString();
        const QString want = wanted.join(QStringLiteral(" or "));
        if (matched && wanted.contains(got)) {
            ++score->right;
        } else if (matched) {
            ++score->wrong;
            score->faults << QStringLiteral("wrong\t%1\t%2\texpected %3\tgot %4 %5 (%6)")
                                 .arg(score->sheet, record.item, want.isEmpty() ? QStringLiteral("none") : want, got,
                                      record.text, record.score);
        } else if (expected) {
            ++score->unmatched;
            score->faults << QStringLiteral("unmatched\t%1\t%2\texpected %3\tbest %4")
                                 .arg(score->sheet, record.item, want, record.score);
        } else {
            ++score->absent;
        }
    }
    return true;
}

}  // namespace

bool ScoreWorkbook(const QString &workbook, const AnswerKey &key, const QString &programFolder,
                   QList<SheetScore> *scores, QString *error)
{
    MatchSession session(programFolder);
    if (!session.open(workbook)) {
        *error = workbook + QStringLiteral(": ") + session.errorString();
        return false;
    }
    QList<int> sheets;
    for (const AnswerKey::Run &run : key.runs) {
        if (!session.match(run.sourceSheet, run.nameColumn, run.organisedSheet)) {
            *error = workbook + QStringLiteral(": ") + session.errorString();
            return false;
        }
        if (!sheets.contains(run.organisedSheet))
            sheets << run.organisedSheet;
    }
    for (const int sheet : sheets) {
        SheetScore score;
        if (!scoreSheet(session, key, sheet, &score, error))
            return false;
        *scores << score;
    }
    return true;
}

}  // namespace corvanta
