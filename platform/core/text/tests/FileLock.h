#pragma once

#include <QString>

// Makes a file that can neither be written nor deleted, for as long as the
// object lives. Root may write and delete anything, so for root the file is
// marked immutable; for anyone else the file and its folder lose their write
// permission. Locked() is false where neither works (the test then skips).
class FileLock {
public:
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return m_locked; }

private:
    QString m_path;
    bool m_immutable = false;
    bool m_locked = false;
};
