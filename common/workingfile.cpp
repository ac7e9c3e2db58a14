#include "common/workingfile.h"

#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace corvanta {

bool SaveWorkingFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    const bool written = file.open() && file.write(bytes) == bytes.size() && file.flush()
                         && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::ReadOther);
    if (!written) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    file.close();
    // The old file goes first: a rename over it would make the file system write the new one
    // to the disk before the rename completes, which is the wait this file is spared. Until
    // the rename, the working file is missing, never cut short.
    const QByteArray target = QFile::encodeName(path);
    if (std::remove(target.constData()) != 0 && errno != ENOENT) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (std::rename(QFile::encodeName(file.fileName()).constData(), target.constData()) != 0) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    file.setAutoRemove(false);  // it is the working file now
    return true;
}

}  // namespace corvanta
