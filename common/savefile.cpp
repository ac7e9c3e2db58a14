#include "common/savefile.h"

#include <QSaveFile>

namespace corvanta {

bool SaveFileWhole(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    // Flushed before the commit: commit() ignores an error of the flush it makes itself (a full
    // disk) and would put the cut file in place of the old one.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
                    && file.flush() && file.commit();
    if (!ok && reason)
        *reason = file.errorString();
    return ok;
}

}  // namespace corvanta
