#pragma once

#include <QString>

namespace platform {

// A file that another writer (a library, the print system) fills for a
// target before it takes the target's place as a whole: named as the
// target's own temporary files are (AtomicWrite.h), beside the file the
// target's links lead to, and locked for as long as the object lives. One
// that a killed process left is no longer locked, and the next write of the
// same target removes it, as it removes every temporary file of a killed
// save. The object removes its file when it goes.
class FileMadeAside
{
public:
    explicit FileMadeAside(const QString& target);
    ~FileMadeAside();
    FileMadeAside(const FileMadeAside&) = delete;
    FileMadeAside& operator=(const FileMadeAside&) = delete;

    // The file, empty; an empty path when it could not be made.
    const QString& Path() const { return m_path; }
    // Why it could not be made: the system's error number (errno); 0 once made.
    int FailureCode() const { return m_failureCode; }

private:
    QString m_path;
    int m_fd = -1;
    int m_failureCode = 0;
};

} // namespace platform
