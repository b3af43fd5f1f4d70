#include "doc/AutoSaveSlots.h"

#include "doc/AutoSaveFolder.h"

#include "files/Paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace autosave {
namespace {

// Hidden, and no copy's name: the deletions of copies never touch it.
constexpr char kLockName[] = ".quarn_slot.lock";

} // namespace

SlotLock::SlotLock(SlotLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

SlotLock& SlotLock::operator=(SlotLock&& other) noexcept
{
    if (this != &other) {
        Release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

LockTake SlotLock::Take(const QString& slot)
{
    Release();
    const QByteArray path = QFile::encodeName(platform::ToFileSystemPath(slot));
    const int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return LockTake::NoLockFile;
    // Not waiting for a writer when a FIFO lies in the lock's place.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::openat(folder, kLockName, O_RDWR | O_CREAT | kFlags, 0600);
    if (fd < 0)
        fd = ::openat(folder, kLockName, O_RDONLY | kFlags);
    ::close(folder);
    if (fd < 0)
        return LockTake::NoLockFile;
    // A lock per open file: two documents of one process exclude each other
    // as two processes do.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return LockTake::HeldElsewhere;
    }
    m_fd = fd;
    return LockTake::Taken;
}

void SlotLock::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString SlotFolder(const QString& folder, int32_t index)
{
    return index == 0 ? folder : platform::JoinPath(folder, QStringLiteral("instance_%1").arg(index));
}

QList<int32_t> SlotIndexes(const QString& folder)
{
    static const QRegularExpression name(QStringLiteral("^instance_([1-9][0-9]{0,8})$"));
    QList<int32_t> indexes{0};
    for (const QString& entry : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (match.hasMatch())
            indexes.append(match.captured(1).toInt());
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

bool HoldsCopy(const QString& slot)
{
    return IsRegularFile(platform::JoinPath(slot, QString::fromUtf16(kCopyFileName)));
}

} // namespace autosave
