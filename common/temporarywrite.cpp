#include "common/temporarywrite.h"

#include "common/savefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta {

namespace {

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

// Writes, syncs when asked and closes; errno tells why when it fails. A file system that cannot
// sync (EINVAL) has nothing to report there.
bool fillAndClose(int fd, const QByteArray &bytes, mode_t mode, bool sync)
{
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes)
                         && (!sync || ::fsync(fd) == 0 || errno == EINVAL);
    const int failure = errno;
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = failure;  // the first failure is the cause
    return written && closed;
}

}  // namespace

TemporaryWrite WriteTemporaryBeside(const QByteArray &target, const QByteArray &bytes, mode_t mode, bool sync)
{
    IgnoreFileSizeSignal();
    if (target.isEmpty())
        return {{}, ENOENT};
    QByteArray temporary = target + ".XXXXXX";
    errno = 0;
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return {{}, errno};
    if (!fillAndClose(fd, bytes, mode, sync)) {
        const int failure = errno;
        ::unlink(temporary.constData());
        return {{}, failure};
    }
    return {temporary, 0};
}

}  // namespace corvanta
