#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>

#include <unistd.h>

// The temporary files written beside a target (a save's new content, the
// second name of an old file, a drawing a library fills): named as the
// target's temporary files are (AtomicWriteTemporaryPrefix, then unique
// letters) and locked while their writer lives, so that the next write of
// the same target removes only what a killed writer left.
namespace platform {

// Letters and digits, drawn at random.
QString RandomLetters(int count);

// Whether the lock on the descriptor was taken and the name still leads to
// it. The lock is taken before the file is known to be ours for good: a
// cleaner of another process may have seen it unlocked and removed it in
// between.
bool LockAsNamed(int fd, const QByteArray& path);

// Creates the file, which must not exist, and opens it for reading and
// writing: the descriptor, or -1 with errno.
int CreateNew(const QByteArray& path);

inline constexpr int kTemporaryNameAttempts = 100;

// A new temporary name of the target fileName in folder, whose unique
// letters begin with tag, made by `make` (which creates the file under that
// name and opens it, or fails with errno) and locked: the open descriptor,
// the caller's to close (which lets the lock go), and its name in
// temporaryPath; -1 with the system's error in failure.
template <typename Make>
int MakeLockedTemporary(const QString& folder, const QString& fileName, const QString& tag,
                        QByteArray& temporaryPath, int& failure, Make make);

} // namespace platform

#include "files/AtomicWrite.h"

#include <QFile>

namespace platform {

template <typename Make>
int MakeLockedTemporary(const QString& folder, const QString& fileName, const QString& tag,
                        QByteArray& temporaryPath, int& failure, Make make)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporaryPath = QFile::encodeName(folder + QLatin1Char('/') + AtomicWriteTemporaryPrefix(fileName) + tag
                                          + RandomLetters(kAtomicWriteUniqueLength - int(tag.size())));
        const int fd = make(temporaryPath);
        if (fd < 0) {
            failure = errno;
            if (failure == EEXIST)
                continue;
            return -1;
        }
        if (LockAsNamed(fd, temporaryPath))
            return fd;
        failure = errno;
        ::close(fd);
    }
    return -1;
}

} // namespace platform
