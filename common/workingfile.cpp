#include "common/workingfile.h"

#include "common/savefile.h"
#include "common/temporarywrite.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

namespace corvanta {

bool SaveWorkingFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    const QByteArray target = QFile::encodeName(path);
    const TemporaryWrite temporary = WriteTemporaryBeside(target, bytes, 0644, false);
    int failure = temporary.error;
    // The old file goes first: a rename over it would make the file system write the new one
    // to the disk before the rename completes, which is the wait this file is spared. Until
    // the rename, the working file is missing, never cut short.
    if (failure == 0 && std::remove(target.constData()) != 0 && errno != ENOENT)
        failure = errno;
    if (failure == 0 && std::rename(temporary.name.constData(), target.constData()) != 0)
        failure = errno;
    if (failure != 0 && !temporary.name.isEmpty())
        std::remove(temporary.name.constData());
    if (failure != 0 && reason)
        *reason = FileErrorReason(failure);
    return failure == 0;
}

}  // namespace corvanta
