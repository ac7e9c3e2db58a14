#pragma once
// A private copy of the assembled program folder (Formats/, Modules/, Files/, Tree/) for tests
// that run the program's commands: opening a module rewrites Formats/$system and $TmpFile, and
// tests write only into folders of their own.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace corvanta::testsupport {

// Copies every file below from to the same place below to.
inline bool CopyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// Copies the program folder's data folders into target (which ends in "/").
inline bool CopyProgramFolder(const QString &target)
{
    const QString program = QStringLiteral(CORVANTA_PROGRAM_DIR "/");
    for (const char *folder : {"Formats", "Modules", "Files", "Tree"}) {
        if (!CopyTree(program + QLatin1String(folder), target + QLatin1String(folder)))
            return false;
    }
    return true;
}

}  // namespace corvanta::testsupport
