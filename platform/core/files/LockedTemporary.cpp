/*
 * Creates files only under unused names, and locks an open file while checking that its path still
 * names it.
 */
#include "files/LockedTemporary.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace platform {

QString RandomLetters(int count)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString letters;
    // sizeof counts the closing NUL, so the index runs from 0 to 61.
    for (int i = 0; i < count; ++i)
        letters += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return letters;
}

bool LockAsNamed(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    // flock may wait while the file is renamed or removed, so identity is compared only once the
    // lock is held.
    return ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0
           && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
}

int CreateNew(const QByteArray& path)
{
    // O_EXCL fails with EEXIST on a taken name, even a dangling link.
    return ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

} // namespace platform
