#include "doc/AutoSaveSlots.h"

#include "doc/AutoSaveFolder.h"

#include "files/Paths.h"

#include "files/DataFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace autosave {
namespace {

// Taking a lock is tried again this often when what the path names changed
// between its opening and its lock; more changes than that are someone's
// doing, and the slot is left alone.
constexpr int kTakeAttempts = 3;

// The open file is still the one at the path (no link followed), and not
// deleted.
bool IsStillAtPath(int fd, const QByteArray& path)
{
    struct stat open{};
    struct stat there{};
    return ::fstat(fd, &open) == 0 && open.st_nlink > 0 && ::lstat(path.constData(), &there) == 0
        && open.st_dev == there.st_dev && open.st_ino == there.st_ino;
}

// The offer lock of a slot whose folder cannot be locked, in the runtime
// folder: one name per real path, however the slot is reached.
QByteArray OfferLockPath(const QString& slot)
{
    const QString real = QFileInfo(slot).canonicalFilePath();
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(real.isEmpty() ? slot : real),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(32);
    return QFile::encodeName(platform::JoinPath(platform::RuntimeFolder(), QStringLiteral("quarn-offer-"))) + key
        + ".lock";
}

} // namespace

SlotLock::SlotLock(SlotLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path))
{
}

SlotLock& SlotLock::operator=(SlotLock&& other) noexcept
{
    if (this != &other) {
        Release();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

LockTake SlotLock::Take(const QString& slot)
{
    return TakePath(QFile::encodeName(platform::ToFileSystemPath(slot)), O_RDONLY | O_DIRECTORY);
}

bool SlotLock::TakeOffer(const QString& slot)
{
    if (platform::RuntimeFolder().isEmpty())
        return true;
    // Not waiting for a writer when a FIFO lies in the lock's place.
    return TakePath(OfferLockPath(slot), O_RDWR | O_CREAT | O_NONBLOCK) != LockTake::HeldElsewhere;
}

LockTake SlotLock::TakePath(const QByteArray& path, int flags)
{
    Release();
    for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
        const int fd = ::open(path.constData(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return LockTake::NoLockFile;
        // A lock per open file: two documents of one process exclude each
        // other as two processes do.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return LockTake::HeldElsewhere;
        }
        // Renamed, deleted or replaced between the opening and the lock:
        // the lock would hold something no longer at the path.
        if (IsStillAtPath(fd, path)) {
            m_fd = fd;
            m_path = path;
            return LockTake::Taken;
        }
        ::close(fd);
    }
    return LockTake::HeldElsewhere;
}

void SlotLock::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool SlotLock::IsHeld() const { return m_fd >= 0 && IsStillAtPath(m_fd, m_path); }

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
