#pragma once

#include <QString>

class QFile;

// A file that came from someone else (a received project, its pattern
// files, a host project's list, a catalogue, a picture) is read only when it
// is a regular file. A named pipe would block the reader until someone
// writes into it, a device such as /dev/zero never ends, and neither a
// socket nor a folder holds a file's content: each is refused at once,
// before any byte is read, with the kind named.
namespace platform {

enum class FileKind {
    Regular,
    Missing,  // nothing of that name (also a link that leads nowhere)
    Folder,
    Pipe,     // a named pipe (FIFO)
    Device,   // a character or block device
    Socket,
    Denied,   // the reader may not open it
    Unopened, // it could not be opened for another reason
};

// What the path names once its links are followed, without opening it: for
// a reader that takes a path itself (SQLite) and must not meet anything but
// a regular file. Denied and Unopened are never given.
FileKind KindOfFile(const QString& path);

// Opens the path for reading without blocking: Regular with file open (a
// blocking descriptor, closed with file), else why not, with file closed.
// The kind is checked on the descriptor itself (fstat), so a name swapped
// between the look and the open is still caught.
FileKind OpenRegularFile(const QString& path, QFile& file);

} // namespace platform
