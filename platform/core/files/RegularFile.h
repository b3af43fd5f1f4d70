#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class QFile;

// A file that came from someone else (a received project, its pattern
// files, a host project's list, a catalogue, a picture, a crash journal) is
// read only when it is a regular file. A named pipe would block the reader
// until someone writes into it, a device such as /dev/zero never ends, and
// neither a socket nor a folder holds a file's content: each is refused at
// once, before any byte is read, with the kind named for the caller to word
// in the user's language. The name is first held without opening what it
// names (O_PATH), what is held is looked at through that descriptor, and
// only that very file, once seen to be a regular file, is opened: a
// device, a pipe or a link swapped into the place at any moment is never
// opened, not even for an instant. The path's bytes are the ones acted on:
// nothing in a path is converted ("\" is a letter of a name like any
// other), and a text whose encoding would alter it is refused.
namespace platform {

enum class FileKind {
    Regular,
    Missing,  // nothing of that name (also a link that leads nowhere)
    Folder,
    Pipe,     // a named pipe (FIFO)
    Device,   // a character or block device
    Socket,
    Link,     // a symbolic link where the reader reads the name itself
    Denied,   // the reader may not open it
    Unopened, // it could not be opened for another reason
};

// What the path names once its links are followed, without opening it: for
// a reader that takes a path itself (SQLite) and must not meet anything but
// a regular file. Denied, Link and Unopened are never given.
FileKind KindOfFile(const QString& path);

// The kind of a file of the mode (st_mode) that stat gave.
FileKind KindOfMode(unsigned mode);

// What is at the path itself, a last link not followed (Link): for a
// writer that replaces only a regular file. Regular also when nothing is
// there yet or the place cannot be looked at (the write then tells why).
FileKind KindInPlace(const QString& path);
// The same for an encoded path, looked at by exactly these bytes.
FileKind KindInPlace(const QByteArray& path);

// The system's error number that goes with refusing a file for its kind,
// for a log and for callers that keep only the number: EISDIR for a
// folder, ELOOP for a link, EINVAL for a pipe, a socket or a device.
int ErrorOfKind(FileKind kind);

// Opens the path for reading without blocking: Regular with file open (a
// blocking descriptor, closed with file), else why not, with file closed
// and the system's error number behind it in error when one is given (0
// for a kind refused).
FileKind OpenRegularFile(const QString& path, QFile& file, int* error = nullptr);

enum class LinkRule { Follow, Refuse };

// A descriptor open for reading and writing on the path (encoded), through
// the same gate: a regular file already there is emptied, else a new file
// is made (0666 less the umask); -1 with errno otherwise. A link in the
// place is never followed (ELOOP), and nothing but a regular file is
// opened: a node that comes into the place while a new file is made makes
// the make fail (EEXIST), never opens the node.
int OpenRegularFileToWrite(const QByteArray& path);

// A regular file read through its descriptor, with a bound on what is
// read: for a file whose size must be judged before it is read whole (a
// crash journal).
class RegularFile
{
public:
    // Opens path (encoded, QFile::encodeName) for reading.
    explicit RegularFile(const QByteArray& path, LinkRule links = LinkRule::Follow);
    // Opens the name in the folder held open (a FolderHandle's descriptor),
    // a link in its place refused.
    RegularFile(int folder, const QByteArray& name);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // The open descriptor, which stays this object's; -1 after a refusal.
    int Descriptor() const { return m_fd; }
    // The open descriptor, now the caller's to close; -1 when none.
    int Release() { return std::exchange(m_fd, -1); }
    // Regular while open; else what the name is or why it did not open.
    FileKind Kind() const { return m_kind; }
    // Larger than the limit ReadAll was given.
    bool IsTooLarge() const { return m_tooLarge; }
    // The system's error number behind a refusal; 0 for a kind refused.
    int Error() const { return m_error; }
    int64_t Size() const { return m_size; }
    // The whole content when it is at most limit bytes; none, with
    // IsTooLarge() or an error, else. Nothing beyond the limit is read or
    // held.
    std::optional<QByteArray> ReadAll(int64_t limit);

private:
    RegularFile(int folder, const QByteArray& path, LinkRule links);
    void Refuse(FileKind kind, int error);

    int m_fd = -1;
    FileKind m_kind = FileKind::Regular;
    bool m_tooLarge = false;
    int m_error = 0;
    int64_t m_size = 0;
};

} // namespace platform
