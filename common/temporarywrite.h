#pragma once
// The first step of every save: the bytes written whole to a new temporary file beside the
// target, which the caller then moves into the target's place.

#include <QByteArray>

#include <sys/types.h>

namespace corvanta {

// What became of the temporary file: its name once written, else the errno value that stopped it
// (the file is then gone again).
struct TemporaryWrite {
    QByteArray name;
    int error = 0;
};

// Creates target + ".XXXXXX" with mode, writes bytes to it, syncs it when sync is set and closes
// it. SIGXFSZ is ignored first, so a size limit fails the write with EFBIG.
TemporaryWrite WriteTemporaryBeside(const QByteArray &target, const QByteArray &bytes, mode_t mode, bool sync);

}  // namespace corvanta
