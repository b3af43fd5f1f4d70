#pragma once

#include <QString>

// File and folder operations of the program. Paths may use either separator.

// True when the existing file can be opened for writing (it is opened
// without being created or changed, and closed at once); false when it does
// not exist, is read-only, is a folder or cannot be opened.
bool CanWriteFile(const QString& path);

// Deletes the folder with everything in it and returns 0 when it is gone
// afterwards (a folder that did not exist counts as gone), -1 when anything
// remains. Every entry that can be deleted is deleted even after a failure.
// Symbolic links are removed, never followed. Refused (-1, nothing touched):
// an empty path, a root, the user's home folder, and a path that is itself
// a link or no folder.
int DeleteFolderTree(const QString& folder);

namespace platform {

// True for the folders that no recursive delete may touch: an empty path,
// the root ("/", "C:\"), and the user's home folder, also when reached
// through a link.
bool IsRootOrHomeFolder(const QString& path);

} // namespace platform
