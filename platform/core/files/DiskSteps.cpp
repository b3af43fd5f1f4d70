/*
 * Makes single changes on the disk through system calls, and reads the identity of files. Each
 * step asks Observed first and returns its number, if not 0, in place of making the change. The
 * link, rename and unlink overloads that take plain paths wrap them with AT_FDCWD and call the
 * folder-based ones, so a step is observed once whichever way it is called. WriteWhole and the
 * IdentityOf functions are not observed.
 */
#include "files/DiskSteps.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Atomic, so that setting the observer does not race with steps on another thread.
std::atomic<DiskStepObserver> g_observer{nullptr};

int Observed(DiskStep step)
{
    // Loaded once: the pointer tested is then the one called, even when the observer is changed in
    // between.
    const DiskStepObserver observer = g_observer.load();
    return observer ? observer(step) : 0;
}

// Give it the system call itself as the argument: errno is read right after, and another call in
// between could change it.
int ErrorOf(int result) { return result == 0 ? 0 : errno; }

FileIdentity IdentityFrom(const struct stat& info)
{
    return {uint64_t(info.st_dev), uint64_t(info.st_ino), int64_t(info.st_size)};
}

} // namespace

std::optional<FileIdentity> IdentityOf(const QByteArray& path)
{
    return IdentityOf(NameInFolder{AT_FDCWD, path});
}

std::optional<FileIdentity> IdentityOf(const NameInFolder& file)
{
    struct stat info {};
    // Any failure gives none, so a folder that may not be searched looks the same as a missing
    // name.
    if (::fstatat(file.folder, file.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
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

int WriteStep(int fd, QByteArrayView bytes, Sync sync)
{
    if (const int injected = Observed(DiskStep::Write))
        return injected;
    if (const int failure = WriteWhole(fd, bytes))
        return failure;
    return sync == Sync::Now ? ErrorOf(::fsync(fd)) : 0;
}

int WriteWhole(int fd, QByteArrayView bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        // A write interrupted before it took any byte is repeated from the same place.
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A short write is no error: when 4096 of 10000 bytes are taken, the next round offers the
        // remaining 5904.
        data += written;
        left -= written;
    }
    return 0;
}

int LinkStep(const QByteArray& existing, const QByteArray& newName)
{
    return LinkStep(NameInFolder{AT_FDCWD, existing}, NameInFolder{AT_FDCWD, newName});
}

int LinkStep(const NameInFolder& existing, const NameInFolder& newName)
{
    if (const int injected = Observed(DiskStep::Link))
        return injected;
    // Without AT_SYMLINK_FOLLOW: a link in existing's place gets the second
    // name itself, its target is not reached.
    return ErrorOf(::linkat(existing.folder, existing.name.constData(), newName.folder, newName.name.constData(), 0));
}

int RenameStep(const QByteArray& from, const QByteArray& to)
{
    return RenameStep(NameInFolder{AT_FDCWD, from}, NameInFolder{AT_FDCWD, to});
}

int RenameStep(const NameInFolder& from, const NameInFolder& to)
{
    if (const int injected = Observed(DiskStep::Rename))
        return injected;
    // An existing file at the new name is replaced in one step, with no moment at which the name
    // is missing.
    return ErrorOf(::renameat(from.folder, from.name.constData(), to.folder, to.name.constData()));
}

int UnlinkStep(const QByteArray& path)
{
    return UnlinkStep(NameInFolder{AT_FDCWD, path});
}

int UnlinkStep(const NameInFolder& file)
{
    if (const int injected = Observed(DiskStep::Unlink))
        return injected;
    // Without AT_REMOVEDIR a folder in the name's place gives an error and stays.
    return ErrorOf(::unlinkat(file.folder, file.name.constData(), 0));
}

int SyncFolderStep(const QByteArray& folder)
{
    if (const int injected = Observed(DiskStep::SyncFolder))
        return injected;
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The error number is taken before close, which may change errno.
    const int failure = ErrorOf(::fsync(fd));
    ::close(fd);
    return failure;
}

int SyncFolderStep(int folder)
{
    if (const int injected = Observed(DiskStep::SyncFolder))
        return injected;
    // The descriptor belongs to the caller and stays open.
    return ErrorOf(::fsync(folder));
}

void SetDiskStepObserver(DiskStepObserver observer) { g_observer.store(observer); }

} // namespace platform
