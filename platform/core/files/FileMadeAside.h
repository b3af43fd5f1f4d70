#pragma once

#include "files/RegularFile.h"

#include <QString>

namespace platform {

// A file that another writer (a library, the print system) fills for a
// target before it takes the target's place as a whole: named as the
// target's own temporary files are (AtomicWrite.h), beside the file the
// target's links lead to, and locked for as long as the object lives. One
// that a killed process left is no longer locked, and the next write of the
// same target removes it, as it removes every temporary file of a killed
// save. The object removes its file when it goes. Only a regular file is
// a target: a folder, a pipe, a socket or a device in its place (also where
// a link leads) is refused before anything is made.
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
    // What the target names when it was refused for its kind; Regular for
    // every other failure.
    FileKind FailedKind() const { return m_failedKind; }

private:
    QString m_path;
    int m_fd = -1;
    int m_failureCode = 0;
    FileKind m_failedKind = FileKind::Regular;
};

} // namespace platform
