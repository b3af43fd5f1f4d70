/*
 * Saves a single file as a set of one without an owner, so the commit needs no journal.
 */
#include "files/AtomicWrite.h"

#include "files/AtomicFileSet.h"

namespace platform {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    AtomicFileSet file;
    if (file.Add(path, bytes) && file.Commit())
        return true;
    if (error)
        *error = file.FailureReason();
    return false;
}

} // namespace platform
