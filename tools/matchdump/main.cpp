// matchdump: runs "自动匹配此列" offscreen, as the data-setup window does, and prints the match
// of every standard item of one organised sheet, tab-separated:
//   organised sheet name, standard item, matched source row (from 0; -1 when unmatched),
//   matched source text, score as the match table shows it
// Tabs, line breaks and backslashes in texts are written \t, \n and \\.
//
//   matchdump SOURCE.xls SOURCE_SHEET NAME_COLUMN ORGANISED_SHEET [--program DIR]
//
// Sheets and the column count from 0. DIR is the program folder whose Formats/$Data (the
// organised-data template), $Data1 (the match table the window starts from) and $Synonyms are
// used; by default the program folder of the build.
#include "import/matchsession.h"

#include <QApplication>
#include <QTextStream>

namespace {

QString escaped(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return text;
}

bool readIndex(const QString &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value >= 0;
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
    int sourceSheet = 0, nameColumn = 0, organisedSheet = 0;
    if (args.size() != 4 || !readIndex(args[1], &sourceSheet) || !readIndex(args[2], &nameColumn)
        || !readIndex(args[3], &organisedSheet)) {
        err << "usage: matchdump SOURCE.xls SOURCE_SHEET NAME_COLUMN ORGANISED_SHEET [--program DIR]\n";
        return 2;
    }
    corvanta::MatchSession session(program);
    if (!session.open(args[0]) || !session.match(sourceSheet, nameColumn, organisedSheet)) {
        err << args[0] << ": " << session.errorString() << '\n';
        return 1;
    }
    const QString sheet = escaped(session.organisedSheetName(organisedSheet));
    for (const corvanta::MatchSession::Record &record : session.records(organisedSheet)) {
        out << sheet << '\t' << escaped(record.item) << '\t' << record.row << '\t' << escaped(record.text)
            << '\t' << escaped(record.score) << '\n';
    }
    return 0;
}
