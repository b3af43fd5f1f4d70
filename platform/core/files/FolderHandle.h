#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

// A folder held open by its descriptor, so that every look at a file in it
// and every change of it acts in that very folder, whatever its path leads
// to meanwhile (a folder another program swaps for a symbolic link between
// a check and the act). Names in it are raw bytes, as the file system keeps
// them: nothing converts them between a check and the act.
namespace platform {

class FolderHandle
{
public:
    FolderHandle() = default;
    ~FolderHandle() { Close(); }
    FolderHandle(FolderHandle&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)), m_error(other.m_error)
    {
    }
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The folder of the path (encoded); its last name must be a folder
    // itself, not a link to one (ELOOP in Error() for a link).
    static FolderHandle Open(const QByteArray& path);
    // The folder of the relative path below this one (plain names joined
    // by "/"), each of its names a folder below the last: neither "..",
    // an absolute path nor any symbolic link leads elsewhere (ELOOP or EXDEV
    // in Error() for a path that tried, ELOOP for a link as its last name).
    FolderHandle Beneath(const QByteArray& relative) const;

    // Another handle of the same folder.
    FolderHandle Duplicate() const;

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // The system's error number of the open that failed; 0 while open.
    int Error() const { return m_error; }

private:
    FolderHandle(int fd, int error) : m_fd(fd), m_error(error) {}
    void Close();

    int m_fd = -1;
    int m_error = 0;
};

// A name that stands for one entry of a folder and nothing else: not empty,
// not "." or "..", no "/", no "\" (which another system reads as one), no
// control character (a line feed breaks every list of names), at most 255
// bytes.
bool IsPlainName(const QByteArray& name);

// The one way a text from data (a project's, area's or plan's name, a
// catalogue's text) becomes a file name: each "/", "\\" and invisible letter
// (IsInvisibleLetter: controls with NUL, zero-width and bidirectional
// controls, tag letters and the rest beyond the basic plane, fillers, line
// and paragraph separators, lone surrogates) becomes "_", so
// the name stays one entry of the folder it is written into and shows what
// it is. Empty when even that is not a plain name ("", ".", "..", longer
// than 255 bytes): the caller refuses it.
QString PlainNameFrom(const QString& text);

} // namespace platform
