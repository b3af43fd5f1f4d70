#include "files/RegularFile.h"

#include "files/Paths.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileKind KindOfMode(unsigned mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::Pipe;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Device;
}

FileKind KindInPlace(const QString& path)
{
    const std::optional<QByteArray> encoded = FileSystemBytes(path);
    return encoded ? KindInPlace(*encoded) : FileKind::Regular;
}

FileKind KindInPlace(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return FileKind::Regular;
    return S_ISLNK(info.st_mode) ? FileKind::Link : KindOfMode(info.st_mode);
}

int ErrorOfKind(FileKind kind)
{
    switch (kind) {
    case FileKind::Folder: return EISDIR;
    case FileKind::Link: return ELOOP;
    default: return EINVAL;
    }
}

namespace {

FileKind KindOfOpenFailure(int code, LinkRule links)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR: return FileKind::Missing;
    case EACCES:
    case EPERM: return FileKind::Denied;
    case EISDIR: return FileKind::Folder;
    // O_NOFOLLOW meets a link at the end of the path.
    case ELOOP: return links == LinkRule::Refuse ? FileKind::Link : FileKind::Unopened;
    default: return FileKind::Unopened;
    }
}

struct OpenedFile
{
    int fd = -1;
    FileKind kind = FileKind::Unopened;
    int error = 0;
    int64_t size = 0;
};

// The name held without opening the file it names (O_PATH: no device's
// driver is called, a pipe is not joined, no open is seen by a watcher), a
// link in its place held as the link itself when links are refused, and
// what is held looked at through that very descriptor.
OpenedFile Hold(int folder, const QByteArray& path, LinkRule links, struct stat& held, int& handle)
{
    OpenedFile looked;
    handle = ::openat(folder, path.constData(), O_PATH | O_CLOEXEC | (links == LinkRule::Refuse ? O_NOFOLLOW : 0));
    if (handle < 0 || ::fstat(handle, &held) != 0) {
        looked.error = errno;
        looked.kind = KindOfOpenFailure(looked.error, links);
        return looked;
    }
    looked.kind = S_ISLNK(held.st_mode) ? FileKind::Link : KindOfMode(held.st_mode);
    return looked;
}

// The file opened for reading as a blocking descriptor, or -1 with what the
// name is or why it did not open. The one gate through which every file
// named from outside is read: the name is held first (Hold), and only the
// very file held, once seen to be a regular file, is opened, through the
// held descriptor's own entry in /proc/self/fd, which names that file and
// no other whatever the name is meanwhile. So a device, a pipe or a link
// swapped into the place at any moment is never opened. The identity is
// compared once more after the open, should /proc not be what it claims.
OpenedFile OpenWithoutBlocking(int folder, const QByteArray& path, LinkRule links)
{
    struct stat held {};
    int handle = -1;
    OpenedFile opened = Hold(folder, path, links, held, handle);
    if (opened.error != 0 || opened.kind != FileKind::Regular) {
        if (handle >= 0)
            ::close(handle);
        return opened;
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(handle);
    // O_NONBLOCK only out of care: what is opened here is the regular file held.
    const int fd = ::open(self.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    opened.error = fd < 0 ? errno : 0;
    ::close(handle);
    if (fd < 0) {
        opened.kind = KindOfOpenFailure(opened.error, links);
        return opened;
    }
    struct stat info {};
    opened.kind = ::fstat(fd, &info) == 0 ? KindOfMode(info.st_mode) : FileKind::Unopened;
    if (opened.kind == FileKind::Regular && (info.st_dev != held.st_dev || info.st_ino != held.st_ino)) {
        opened.kind = FileKind::Unopened;
        opened.error = EAGAIN;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (opened.kind != FileKind::Regular || status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        if (opened.kind == FileKind::Regular) {
            opened.kind = FileKind::Unopened;
            opened.error = errno;
        }
        ::close(fd);
        return opened;
    }
    opened.fd = fd;
    opened.size = info.st_size;
    return opened;
}

} // namespace

FileKind KindOfFile(const QString& path)
{
    const std::optional<QByteArray> encoded = FileSystemBytes(path);
    struct stat info {};
    if (!encoded || ::stat(encoded->constData(), &info) != 0)
        return FileKind::Missing;
    return KindOfMode(info.st_mode);
}

FileKind OpenRegularFile(const QString& path, QFile& file, int* error)
{
    file.close();
    const std::optional<QByteArray> encoded = FileSystemBytes(path);
    OpenedFile opened;
    opened.error = EILSEQ;
    if (encoded)
        opened = OpenWithoutBlocking(AT_FDCWD, *encoded, LinkRule::Follow);
    if (error)
        *error = opened.error;
    if (opened.fd < 0)
        return opened.kind;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return FileKind::Unopened;
    }
    return FileKind::Regular;
}

int OpenRegularFileToWrite(const QByteArray& path)
{
    struct stat held {};
    int handle = -1;
    const OpenedFile looked = Hold(AT_FDCWD, path, LinkRule::Refuse, held, handle);
    if (looked.error == ENOENT)
        return ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    int fd = -1;
    int error = looked.error != 0 ? looked.error : ErrorOfKind(looked.kind);
    if (looked.error == 0 && looked.kind == FileKind::Regular) {
        fd = ::open(("/proc/self/fd/" + QByteArray::number(handle)).constData(), O_RDWR | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        error = errno;
    }
    if (handle >= 0)
        ::close(handle);
    errno = error;
    return fd;
}

RegularFile::RegularFile(const QByteArray& path, LinkRule links) : RegularFile(AT_FDCWD, path, links) {}

RegularFile::RegularFile(int folder, const QByteArray& name) : RegularFile(folder, name, LinkRule::Refuse) {}

RegularFile::RegularFile(int folder, const QByteArray& path, LinkRule links)
{
    const OpenedFile opened = OpenWithoutBlocking(folder, path, links);
    if (opened.fd < 0) {
        Refuse(opened.kind, opened.error);
        return;
    }
    m_fd = opened.fd;
    m_size = opened.size;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void RegularFile::Refuse(FileKind kind, int error)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_kind = kind;
    m_error = error;
}

std::optional<QByteArray> RegularFile::ReadAll(int64_t limit)
{
    if (m_fd < 0)
        return std::nullopt;
    if (m_size > limit) {
        m_tooLarge = true;
        Refuse(FileKind::Regular, 0);
        return std::nullopt;
    }
    // The size is what fstat saw; a file that grows meanwhile is read up
    // to one byte past the limit, which tells it is too large.
    QByteArray content;
    content.resize(qsizetype(m_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (content.size() > limit) {
                m_tooLarge = true;
                Refuse(FileKind::Regular, 0);
                return std::nullopt;
            }
            content.resize(std::min<qsizetype>(qsizetype(limit) + 1, content.size() * 2));
        }
        const ssize_t got = ::read(m_fd, content.data() + filled, size_t(content.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            Refuse(FileKind::Unopened, errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    content.truncate(filled);
    return content;
}

} // namespace platform
