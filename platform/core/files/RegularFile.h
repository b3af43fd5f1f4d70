#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// A file that came from outside is read only when it is a regular file: a
// FIFO would block the open or the read for ever, a device (/dev/zero)
// never ends, a folder or a socket is no content. RegularFile opens without
// blocking, asks the opened descriptor what it is (so nothing can be
// swapped in between the check and the read) and keeps it only for a
// regular file; otherwise it says why, for the caller to name the reason in
// the user's words.
namespace platform {

enum class ReadRefusal {
    None,
    Missing,
    Denied,
    Folder,
    // The name is a symbolic link where the caller reads the name itself.
    Link,
    // A FIFO, a device or a socket.
    NotRegular,
    TooLarge,
    // Any other failure of the open or the read (Error() holds errno).
    Unreadable,
};

enum class LinkRule { Follow, Refuse };

class RegularFile
{
public:
    // Opens path (encoded, QFile::encodeName) for reading.
    explicit RegularFile(const QByteArray& path, LinkRule links = LinkRule::Follow);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // The open descriptor, which stays this object's; -1 after a refusal.
    int Descriptor() const { return m_fd; }
    ReadRefusal Refusal() const { return m_refusal; }
    // The system's error number behind the refusal; 0 for a kind refused.
    int Error() const { return m_error; }
    int64_t Size() const { return m_size; }
    // The whole content when it is at most limit bytes; none, with the
    // refusal TooLarge or Unreadable, else. Nothing beyond the limit is
    // read or held.
    std::optional<QByteArray> ReadAll(int64_t limit);

private:
    void Refuse(ReadRefusal refusal, int error);

    int m_fd = -1;
    ReadRefusal m_refusal = ReadRefusal::None;
    int m_error = 0;
    int64_t m_size = 0;
};

} // namespace platform
