/*
 * Sorts a failed read into its cause by querying the path; the first matching check wins.
 */
#include "files/FileReadFault.h"

#include <QFileInfo>

namespace platform {

FileReadFault FileReadFaultOf(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return FileReadFault::Missing;
    // Precedes the readability check, or a readable folder would give NotOpened.
    if (file.isDir())
        return FileReadFault::Folder;
    if (!file.isReadable())
        return FileReadFault::Denied;
    return FileReadFault::NotOpened;
}

} // namespace platform
