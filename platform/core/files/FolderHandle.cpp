#include "files/FolderHandle.h"

#include "files/Paths.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

} // namespace

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
    }
    return *this;
}

void FolderHandle::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FolderHandle FolderHandle::Open(const QByteArray& path)
{
    const int fd = ::open(path.constData(), kFolderFlags);
    return fd >= 0 ? FolderHandle(fd, 0) : FolderHandle(-1, errno);
}

FolderHandle FolderHandle::Duplicate() const
{
    if (m_fd < 0)
        return FolderHandle(-1, m_error);
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    return fd >= 0 ? FolderHandle(fd, 0) : FolderHandle(-1, errno);
}

FolderHandle FolderHandle::Beneath(const QByteArray& relative) const
{
    if (m_fd < 0)
        return FolderHandle(-1, m_error != 0 ? m_error : EBADF);
    const QList<QByteArray> names = relative.split('/');
    if (!std::all_of(names.begin(), names.end(), IsPlainName))
        return FolderHandle(-1, EXDEV);
    open_how how {};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    // EAGAIN: a rename anywhere on the system raced the walk; a few tries.
    int fd = -1;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fd = int(::syscall(SYS_openat2, m_fd, relative.constData(), &how, sizeof how));
        if (fd >= 0 || (errno != EINTR && errno != EAGAIN))
            break;
    }
    return fd >= 0 ? FolderHandle(fd, 0) : FolderHandle(-1, errno);
}

bool IsPlainName(const QByteArray& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.size() > kFileNameMaxBytes)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\';
    });
}

} // namespace platform
