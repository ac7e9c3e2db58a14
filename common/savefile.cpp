#include "common/savefile.h"

#include "common/temporarywrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta {

namespace {

// The file a save replaces: a symbolic link is followed, so the link stays a link.
QString targetOf(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
}

// The permissions the saved file gets: those of the file it replaces, else the defaults that
// creating a file would give.
mode_t modeFor(const QByteArray &target)
{
    struct stat old {};
    if (::stat(target.constData(), &old) == 0)
        return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

QString FileErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC: return QStringLiteral("磁盘已满");
    case EFBIG: return QStringLiteral("文件过大，超出了允许的文件大小");
    case EDQUOT: return QStringLiteral("超出了磁盘配额");
    case EROFS: return QStringLiteral("所在位置是只读的");
    case EACCES:
    case EPERM: return QStringLiteral("没有写入权限");
    case ENOENT: return QStringLiteral("文件夹不存在");
    case ENOTDIR: return QStringLiteral("路径中有一段不是文件夹");
    case EISDIR: return QStringLiteral("同名的文件夹已存在");
    case ENAMETOOLONG: return QStringLiteral("文件名过长");
    case EIO: return QStringLiteral("磁盘读写出错");
    default: return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

bool SaveFileWhole(const QString &path, const QByteArray &bytes, QString *reason)
{
    const QByteArray target = QFile::encodeName(targetOf(path));
    const TemporaryWrite temporary = WriteTemporaryBeside(target, bytes, modeFor(target), true);
    int failure = temporary.error;
    if (failure == 0 && ::rename(temporary.name.constData(), target.constData()) != 0) {
        failure = errno;
        ::unlink(temporary.name.constData());
    }
    if (failure != 0 && reason)
        *reason = FileErrorReason(failure);
    return failure == 0;
}

}  // namespace corvanta
