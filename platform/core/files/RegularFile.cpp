#include "files/RegularFile.h"

#include "files/Paths.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileKind KindOfMode(mode_t mode)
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

FileKind KindOfOpenFailure(int code)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR: return FileKind::Missing;
    case EACCES:
    case EPERM: return FileKind::Denied;
    default: return FileKind::Unopened;
    }
}

} // namespace

FileKind KindOfFile(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(ToFileSystemPath(path)).constData(), &info) != 0)
        return FileKind::Missing;
    return KindOfMode(info.st_mode);
}

FileKind OpenRegularFile(const QString& path, QFile& file)
{
    file.close();
    // A device is not even opened: opening one can act (a tape rewinds).
    if (const FileKind kind = KindOfFile(path); kind != FileKind::Regular && kind != FileKind::Missing)
        return kind;
    const QByteArray encoded = QFile::encodeName(ToFileSystemPath(path));
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return KindOfOpenFailure(errno);
    struct stat info {};
    const FileKind kind = ::fstat(fd, &info) == 0 ? KindOfMode(info.st_mode) : FileKind::Unopened;
    const int flags = ::fcntl(fd, F_GETFL);
    if (kind != FileKind::Regular || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return kind == FileKind::Regular ? FileKind::Unopened : kind;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileKind::Unopened;
    }
    return FileKind::Regular;
}

} // namespace platform
