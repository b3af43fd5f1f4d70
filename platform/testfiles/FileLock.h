#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Test support: a file that can neither be written nor deleted, for as long
// as the object lives. Root may write and delete anything its permissions
// forbid, so for root the file is marked immutable, which binds root too;
// for anyone else the file and its folder lose their write permission.
// Locked() is false only where the file system keeps no immutable mark.
class FileLock {
public:
    explicit FileLock(const QString& path) : m_path(path)
    {
        if (geteuid() == 0) {
            m_immutable = true;
            m_locked = SetImmutable(path, true);
        } else {
            m_locked = SetWritable(path, false) && SetWritable(QFileInfo(path).path(), false);
        }
    }
    ~FileLock()
    {
        if (m_immutable) {
            SetImmutable(m_path, false);
        } else {
            SetWritable(QFileInfo(m_path).path(), true);
            SetWritable(m_path, true);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return m_locked; }

private:
    static bool SetImmutable(const QString& path, bool on)
    {
        const int file = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return false;
        int flags = 0;
        bool done = ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
        close(file);
        return done;
    }

    static bool SetWritable(const QString& path, bool on)
    {
        return chmod(QFile::encodeName(path).constData(), on ? 0755 : 0555) == 0;
    }

    QString m_path;
    bool m_immutable = false;
    bool m_locked = false;
};
