#include "files/DiskSteps.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<DiskStepObserver> g_observer{nullptr};

int Observed(DiskStep step)
{
    const DiskStepObserver observer = g_observer.load();
    return observer ? observer(step) : 0;
}

int ErrorOf(int result) { return result == 0 ? 0 : errno; }

FileIdentity IdentityFrom(const struct stat& info)
{
    return {uint64_t(info.st_dev), uint64_t(info.st_ino), int64_t(info.st_size)};
}

} // namespace

std::optional<FileIdentity> IdentityOf(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    return IdentityFrom(info);
}

std::optional<FileIdentity> IdentityOf(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return IdentityFrom(info);
}

int WriteStep(int fd, const QByteArray& bytes)
{
    if (const int injected = Observed(DiskStep::Write))
        return injected;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return ErrorOf(::fsync(fd));
}

int LinkStep(const QByteArray& existing, const QByteArray& newName)
{
    if (const int injected = Observed(DiskStep::Link))
        return injected;
    return ErrorOf(::link(existing.constData(), newName.constData()));
}

int RenameStep(const QByteArray& from, const QByteArray& to)
{
    if (const int injected = Observed(DiskStep::Rename))
        return injected;
    return ErrorOf(::rename(from.constData(), to.constData()));
}

int UnlinkStep(const QByteArray& path)
{
    if (const int injected = Observed(DiskStep::Unlink))
        return injected;
    return ErrorOf(::unlink(path.constData()));
}

int SyncFolderStep(const QByteArray& folder)
{
    if (const int injected = Observed(DiskStep::SyncFolder))
        return injected;
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int failure = ErrorOf(::fsync(fd));
    ::close(fd);
    return failure;
}

void SetDiskStepObserver(DiskStepObserver observer) { g_observer.store(observer); }

} // namespace platform
