// matchaccuracy: measures automatic matching on a corpus of company workbooks with answer keys
// (tests/fixtures/import/corpus). For each workbook NAME.xls beside a key NAME.key it runs the
// key's "自动匹配此列" runs offscreen, as the data-setup window does, and prints per organised
// sheet and in total, tab-separated:
//   WORKBOOK  SHEET  right R  wrong W  unmatched U  absent A  held H
//   total  P%  right R  wrong W  unmatched U  absent A  held H
// H counts the standard items the statements hold, P is R of H in percent; then a line
// "- WORKBOOK wrong|unmatched ..." per item matched to the wrong row or left unmatched.
//
//   matchaccuracy [--program DIR] CORPUS_FOLDER
//
// DIR is the program folder whose Formats/$Data, $Data1 and $Synonyms are used; by default
// the program folder of the build. Exit status 1 when a file or a key cannot be read.
#include "corpusscore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString line(const QString &head, const corvanta::SheetScore &s)
{
    return QStringLiteral("%1\tright %2\twrong %3\tunmatched %4\tabsent %5\theld %6")
        .arg(head).arg(s.right).arg(s.wrong).arg(s.unmatched).arg(s.absent).arg(s.held);
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString program = QStringLiteral(CORVANTA_PROGRAM_DIR);
    const int option = int(args.indexOf(QStringLiteral("--program")));
    if (option >= 0 && option + 1 < args.size()) {
        program = args.at(option + 1);
        args.remove(option, 2);
    }
    if (args.size() != 1) {
        err << "usage: matchaccuracy [--program DIR] CORPUS_FOLDER\n";
        return 2;
    }
    const QDir corpus(args[0]);
    const QStringList keys = corpus.entryList({QStringLiteral("*.key")}, QDir::Files, QDir::Name);
    if (keys.isEmpty()) {
        err << args[0] << ": no answer keys\n";
        return 1;
    }
    corvanta::SheetScore total;
    QStringList faults;
    for (const QString &keyFile : keys) {
        corvanta::AnswerKey key;
        QString error;
        const QString name = QFileInfo(keyFile).completeBaseName();
        QList<corvanta::SheetScore> scores;
        if (!corvanta::ReadAnswerKey(corpus.filePath(keyFile), &key, &error)
            || !corvanta::ScoreWorkbook(corpus.filePath(name + QStringLiteral(".xls")), key, program, &scores, &error)) {
            err << error << '\n';
            return 1;
        }
        for (const corvanta::SheetScore &score : scores) {
            out << line(name + QLatin1Char('\t') + score.sheet, score) << '\n';
            for (const QString &fault : score.faults)
                faults << name + QLatin1Char('\t') + fault;
            total += score;
        }
    }
    const double percent = total.held ? 100.0 * total.right / total.held : 100.0;
    out << line(QStringLiteral("total\t%1%").arg(percent, 0, 'f', 2), total) << '\n';
    for (const QString &fault : faults)
        out << "- " << fault << '\n';
    return 0;
}
