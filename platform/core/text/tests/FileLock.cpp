/*
 * Locks a file for a test and unlocks it in the destructor, by the same way the constructor chose
 * from the effective user.
 */
#include "FileLock.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SetImmutable(const QString& path, bool on)
{
    // Reading is enough for the flag calls, and an immutable file can still be opened so to clear
    // the flag.
    const int file = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    // The present flags are read first so that only the immutable bit changes.
    int flags = 0;
    bool done = ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    close(file);
    return done;
}

bool SetWritable(const QString& path, bool on)
{
    return chmod(QFile::encodeName(path).constData(), on ? 0755 : 0555) == 0;
}

} // namespace

FileLock::FileLock(const QString& path) : m_path(path)
{
    if (geteuid() == 0) {
        m_immutable = true;
        m_locked = SetImmutable(path, true);
    } else {
        // Deleting a file needs write permission on its folder, so both are changed.
        m_locked = SetWritable(path, false) && SetWritable(QFileInfo(path).path(), false);
    }
}

FileLock::~FileLock()
{
    if (m_immutable) {
        SetImmutable(m_path, false);
    } else {
        SetWritable(QFileInfo(m_path).path(), true);
        SetWritable(m_path, true);
    }
}
