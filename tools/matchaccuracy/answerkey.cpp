#include "answerkey.h"

#include <QFile>
#include <QTextStream>

namespace corvanta {

namespace {

bool integers(const QStringList &fields, const QList<int> &positions, QList<int *> values)
{
    for (int i = 0; i < positions.size(); ++i) {
        bool ok = false;
        *values[i] = fields.value(positions[i]).toInt(&ok);
        if (!ok || *values[i] < 0)
            return false;
    }
    return true;
}

bool readLine(const QStringList &fields, AnswerKey *key)
{
    if (fields.first() == QLatin1String("run") && fields.size() == 4) {
        AnswerKey::Run run;
        key->runs << run;
        AnswerKey::Run &r = key->runs.last();
        return integers(fields, {1, 2, 3}, {&r.sourceSheet, &r.nameColumn, &r.organisedSheet});
    }
    if (fields.first() == QLatin1String("item") && fields.size() == 6 && !fields[2].isEmpty()) {
        AnswerKey::Item item;
        item.name = fields[2];
        key->items << item;
        AnswerKey::Item &i = key->items.last();
        return integers(fields, {1, 3, 4, 5}, {&i.organisedSheet, &i.sheet, &i.row, &i.column});
    }
    return false;
}

}  // namespace

bool ReadAnswerKey(const QString &path, AnswerKey *key, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    *key = AnswerKey();
    QTextStream in(&file);
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!readLine(line.split(QLatin1Char('\t')), key)) {
            *error = QStringLiteral("%1:%2: cannot read \"%3\"").arg(path).arg(number).arg(line);
            return false;
        }
    }
    return true;
}

}  // namespace corvanta
