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
    // POSIX rename replaces the old file in one step (QFile::rename would refuse to).
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    file.setAutoRemove(false);  // it is the working file now
    return true;
}

}  // namespace corvanta
