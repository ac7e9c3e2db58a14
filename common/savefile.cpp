#include "common/savefile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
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

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min<qint64>(left, 1 << 30)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {  // nothing taken and no error: no room
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Writes, syncs and closes the temporary file; errno tells why when it fails. A file system
// that cannot sync (EINVAL) has nothing to report there.
bool fillAndClose(int fd, const QByteArray &bytes, mode_t mode)
{
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && (::fsync(fd) == 0 || errno == EINVAL);
    const int failure = errno;
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = failure;  // the first failure is the cause
    return written && closed;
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
    IgnoreFileSizeSignal();
    const QByteArray target = QFile::encodeName(targetOf(path));
    QByteArray temporary = target + ".XXXXXX";
    errno = 0;
    const int fd = target.isEmpty() ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        if (reason)
            *reason = FileErrorReason(target.isEmpty() ? ENOENT : errno);
        return false;
    }
    if (!fillAndClose(fd, bytes, modeFor(target)) || ::rename(temporary.constData(), target.constData()) != 0) {
        const int failure = errno;
        ::unlink(temporary.constData());
        if (reason)
            *reason = FileErrorReason(failure);
        return false;
    }
    return true;
}

}  // namespace corvanta
