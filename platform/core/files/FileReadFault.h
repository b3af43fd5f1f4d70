#pragma once

#include <QString>

namespace platform {

// Why a file could not be read, from what the file system shows now rather
// than the system's (English) error text; each program words it.
enum class FileReadFault {
    Missing,   // there is no such file
    Folder,    // the path names a folder
    Denied,    // the user may not read it
    NotOpened, // it is there and readable, yet did not open
};

FileReadFault FileReadFaultOf(const QString& path);

} // namespace platform
