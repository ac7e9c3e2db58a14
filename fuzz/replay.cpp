// Runs a harness over files instead of fuzzing it: every file named on the command line, every
// file below a folder named there (in name order) and the files that a last path part with "*"
// matches. Used by the test build to replay the seeds and the regression inputs; prints how many
// inputs ran and the slowest of them.
// Usage: replay_<harness> FILE_OR_FOLDER...

#include "fuzzsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

QStringList inputsBelow(const QString &argument)
{
    const QFileInfo info(argument);
    if (info.fileName().contains(QLatin1Char('*'))) {
        QStringList files;
        for (const QFileInfo &match : QDir(info.path()).entryInfoList({info.fileName()}, QDir::Files, QDir::Name))
            files << match.filePath();
        return files;
    }
    if (!info.isDir())
        return {argument};
    QStringList files;
    QDirIterator it(argument, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char **argv)
{
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!argument.contains(QLatin1Char('*')) && !QFileInfo::exists(argument)) {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 2;
        }
        inputs << inputsBelow(argument);
    }
    QString slowest;
    qint64 slowestMs = -1;
    for (const QString &path : inputs) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 2;
        }
        const QByteArray bytes = file.readAll();
        QElapsedTimer timer;
        timer.start();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
        if (timer.elapsed() > slowestMs) {
            slowestMs = timer.elapsed();
            slowest = path;
        }
    }
    std::printf("%lld inputs; slowest %lld ms: %s\n", static_cast<long long>(inputs.size()),
                static_cast<long long>(slowestMs), qPrintable(slowest));
    return inputs.isEmpty() ? 2 : 0;
}
