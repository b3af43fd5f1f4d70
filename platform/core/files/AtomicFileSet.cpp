#include "files/AtomicFileSet.h"

#include "files/AtomicWrite.h"
#include "files/DiskSteps.h"
#include "files/FileDigest.h"
#include "files/FileSetJournal.h"
#include "files/LinkTarget.h"
#include "files/LockedTemporary.h"
#include "files/Paths.h"
#include "files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kUniqueLength = kAtomicWriteUniqueLength;
// The letters that begin every temporary name of one set.
constexpr int kTagLength = 4;
// Temporary files a set keeps open, and so locked against the cleaning of
// another writer of the same target: a process has some 1024 descriptors,
// and an import saves thousands of pictures. Beyond them a temporary file
// is closed once written; should another process's write of the same
// target remove it meanwhile, the set finds it missing and fails whole.
constexpr int kHeldLockLimit = 64;

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// A descriptor that is closed (and its lock released) when it goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            Close();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    // The descriptor is the caller's to close now.
    int Release() { return std::exchange(m_fd, -1); }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

bool IsTemporaryName(const QString& candidate, const QString& prefix)
{
    if (candidate.size() != prefix.size() + kUniqueLength || !candidate.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < candidate.size(); ++i) {
        const QChar c = candidate.at(i);
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

} // namespace

void RemoveAbandonedTemporaries(const QString& folder, const QString& fileName)
{
    const QString prefix = AtomicWriteTemporaryPrefix(fileName);
    const QStringList candidates =
        QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : candidates) {
        if (!IsTemporaryName(candidate, prefix))
            continue;
        const QByteArray path = Encoded(folder + QLatin1Char('/') + candidate);
        // Without blocking: a FIFO of the same name would wait for a writer.
        const RegularFile temporary(path, LinkRule::Refuse);
        if (!temporary.IsOpen() || ::flock(temporary.Descriptor(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlink(path.constData());
    }
}

namespace {

QString AbsolutePath(const QString& path)
{
    return path.startsWith(u'/') ? path : QDir::currentPath() + QLatin1Char('/') + path;
}

QByteArray CanonicalPath(const QString& path)
{
    return Encoded(QFileInfo(path).canonicalFilePath());
}

QByteArray FileNameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The second name just made of the old content, opened without blocking
// (a FIFO that took the target's place since it was looked at would hold
// the open up for ever): the descriptor when it is the old content itself,
// else -1 with errno (EAGAIN: something else came into the place meanwhile;
// the name is removed again).
int OpenSecondName(const QByteArray& name, const std::optional<FileIdentity>& old)
{
    RegularFile second(name, LinkRule::Refuse);
    if (second.IsOpen() && IdentityOf(second.Descriptor()) == old)
        return second.Release();
    const int failure = second.IsOpen() || second.Error() == 0 ? EAGAIN : second.Error();
    ::unlink(name.constData());
    errno = failure;
    return -1;
}

// A regular file in the place: what a removal may take away.
bool IsRemovable(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Writes the rest of what source reads to fd a piece at a time, each piece
// a write step (one step for a content of up to a piece, an empty one
// too, as a write of its bytes takes), adding it to the digest when one is
// given: 0, the system's error of a write, or EIO when source fails to
// read.
int CopyPieces(int fd, QIODevice& source, FileDigest* digest)
{
    constexpr qint64 kPiece = qint64(1) << 20;
    QByteArray piece = source.read(kPiece);
    do {
        if (piece.isEmpty() && !source.atEnd())
            return EIO;
        if (digest != nullptr)
            digest->add(piece);
        if (const int failure = WriteStep(fd, piece))
            return failure;
        piece = source.read(kPiece);
    } while (!piece.isEmpty());
    return source.atEnd() ? 0 : EIO;
}

// The file's whole content, read from its start, into the digest, then the
// file synced: a write step of nothing. 0 or the system's error.
int DigestAndSync(int fd, FileDigest& digest)
{
    QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, piece.data(), size_t(piece.size()), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        digest.add(QByteArrayView(piece.constData(), got));
        at += got;
    }
    return WriteStep(fd, QByteArrayView());
}

} // namespace

QString AtomicWriteTemporaryPrefix(const QString& fileName)
{
    const QString marker = QStringLiteral(".quarn-save-");
    // A name near the limit is shortened, so that its temporary name fits as
    // well as the name itself.
    return FileNameWithinBytes(fileName, kFileNameMaxBytes - QFile::encodeName(marker).size() - kUniqueLength) + marker;
}

struct AtomicFileSet::Staged
{
    QString path;         // as the caller named it, for the failure
    QString folder;       // absolute
    QByteArray canonicalFolder; // encoded; empty when the folder is missing
    QString fileName;
    QByteArray target;    // absolute, encoded, links followed for a write
    QByteArray fresh;     // the new content's temporary name; empty for a removal
    std::optional<FileIdentity> freshId;
    QByteArray freshDigest;
    FileDescriptor freshLock;
    QByteArray kept;      // the old target's second name; empty when there was no target
    std::optional<FileIdentity> oldId;
    std::optional<FileIdentity> keptId;
    QByteArray oldDigest;
    FileDescriptor keptLock;
};

AtomicFileSet::AtomicFileSet() : m_tag(RandomLetters(kTagLength)) {}

AtomicFileSet::AtomicFileSet(const QString& journalOwner)
    : m_journalOwner(journalOwner), m_tag(RandomLetters(kTagLength))
{
}

AtomicFileSet::~AtomicFileSet()
{
    Discard();
}

QString AtomicFileSet::FailureReason() const
{
    return m_failureCode == 0 ? QString() : QString::fromLocal8Bit(std::strerror(m_failureCode));
}

bool AtomicFileSet::Fail(const QString& path, int code, FileKind kind)
{
    m_failedPath = path;
    m_failureCode = code;
    m_failedKind = kind;
    Discard();
    return false;
}

// The files of the set now belong to the journal, which the next open
// completes or rolls back: nothing of them is removed here.
bool AtomicFileSet::FailKeepingJournal(const QString& path, int code)
{
    m_failedPath = path;
    m_failureCode = code;
    m_journal.reset();
    CloseJournal();
    m_staged.clear();
    m_stagedByTarget.clear();
    m_heldLocks = 0;
    return false;
}

void AtomicFileSet::Discard()
{
    if (m_journal) {
        // Prepared, and the other transaction did not commit: no target was
        // touched. Should even the roll-back fail, the journal stays for
        // the next open.
        QByteArray ignored;
        if (m_journal->RollBack(ignored) == 0)
            RemoveJournal();
        m_journal.reset();
    } else {
        for (const Staged& staged : m_staged) {
            if (!staged.fresh.isEmpty())
                ::unlink(staged.fresh.constData());
            if (!staged.kept.isEmpty())
                ::unlink(staged.kept.constData());
        }
        if (m_journalFd >= 0)
            RemoveJournal();
    }
    CloseJournal();
    m_staged.clear();
    m_stagedByTarget.clear();
    m_heldLocks = 0;
}

bool AtomicFileSet::TakeLockSlot()
{
    if (m_heldLocks >= kHeldLockLimit)
        return false;
    ++m_heldLocks;
    return true;
}

AtomicFileSet::Staged& AtomicFileSet::StagedFor(const QString& target, const QString& path)
{
    const QByteArray encoded = Encoded(target);
    if (const auto found = m_stagedByTarget.constFind(encoded); found != m_stagedByTarget.constEnd()) {
        // The later content wins: the earlier one's temporary file goes.
        Staged& earlier = m_staged[*found];
        if (!earlier.fresh.isEmpty())
            ::unlink(earlier.fresh.constData());
        if (earlier.freshLock.get() >= 0) {
            earlier.freshLock.Close();
            --m_heldLocks;
        }
        earlier.fresh.clear();
        earlier.freshId.reset();
        earlier.path = path;
        return earlier;
    }
    m_stagedByTarget.insert(encoded, m_staged.size());
    Staged& staged = m_staged.emplace_back();
    staged.path = path;
    staged.folder = target.left(target.lastIndexOf(u'/'));
    staged.canonicalFolder = CanonicalPath(staged.folder);
    staged.fileName = target.mid(target.lastIndexOf(u'/') + 1);
    staged.target = encoded;
    return staged;
}

bool AtomicFileSet::Add(const QString& path, const QByteArray& bytes)
{
    return AddWritten(path, [&bytes](int fd, const QByteArray&, FileDigest& digest) {
        digest.add(bytes);
        return WriteStep(fd, bytes);
    });
}

bool AtomicFileSet::AddCopy(const QString& path, QIODevice& source)
{
    return AddWritten(path, [&source](int fd, const QByteArray&, FileDigest& digest) {
        return CopyPieces(fd, source, &digest);
    });
}

bool AtomicFileSet::AddStreamed(const QString& path, const std::function<bool(FileSetStream& stream)>& make)
{
    return AddWritten(path, [&make](int fd, const QByteArray&, FileDigest& digest) {
        FileSetStream stream(fd, digest);
        const bool made = make(stream);
        if (stream.m_failure != 0)
            return stream.m_failure;
        return made ? stream.finish() : ECANCELED;
    });
}

bool AtomicFileSet::AddWrittenAt(const QString& path, const std::function<bool(const QString& temporaryPath)>& make)
{
    return AddWritten(path, [&make](int fd, const QByteArray& temporary, FileDigest& digest) {
        if (!make(QFile::decodeName(temporary)))
            return ECANCELED;
        // The writer opened the file by its name: it must have written the
        // one the set made and holds, not a file put there meanwhile.
        const std::optional<FileIdentity> named = IdentityOf(temporary);
        const std::optional<FileIdentity> held = IdentityOf(fd);
        if (!named || !held || named->device != held->device || named->inode != held->inode)
            return EIO;
        return DigestAndSync(fd, digest);
    });
}

// A piece of a megabyte: each is one write step, without a sync but the
// last one's.
constexpr qsizetype kStreamPiece = qsizetype(1) << 20;

FileSetStream::FileSetStream(int fd, FileDigest& digest) : m_fd(fd), m_digest(digest)
{
    m_held.reserve(kStreamPiece);
}

bool FileSetStream::write(QByteArrayView bytes)
{
    if (m_failure != 0)
        return false;
    m_held.append(bytes);
    if (m_held.size() >= kStreamPiece)
        m_failure = writeHeld(false);
    return m_failure == 0;
}

int FileSetStream::finish()
{
    return m_failure != 0 ? m_failure : writeHeld(true);
}

int FileSetStream::writeHeld(bool last)
{
    m_digest.add(m_held);
    const int failure = WriteStep(m_fd, m_held, last ? Sync::Now : Sync::Later);
    m_held.resize(0); // keeps its room for the next piece
    return failure;
}

bool AtomicFileSet::AddWritten(
    const QString& path, const std::function<int(int fd, const QByteArray& temporary, FileDigest& digest)>& write)
{
    if (m_failureCode != 0 || m_journal)
        return false;
    const std::optional<QString> target = LinkTarget(path);
    if (!target)
        return Fail(path, errno);
    if (const FileKind kind = KindInPlace(*target); kind != FileKind::Regular)
        return Fail(path, ErrorOfKind(kind), kind);
    Staged& staged = StagedFor(*target, path);
    if (const int failure = NameStagingFolder(staged))
        return Fail(path, failure);

    RemoveAbandonedTemporaries(staged.folder, staged.fileName);
    int failure = 0;
    FileDescriptor written(
        MakeLockedTemporary(staged.folder, staged.fileName, m_tag, staged.fresh, failure, CreateNew));
    if (written.get() < 0) {
        staged.fresh.clear();
        return Fail(path, failure);
    }
    struct stat existing {};
    if (::stat(staged.target.constData(), &existing) == 0 && ::fchmod(written.get(), existing.st_mode & 07777) != 0)
        failure = errno;
    FileDigest digest;
    if (failure == 0)
        failure = write(written.get(), staged.fresh, digest);
    staged.freshId = IdentityOf(written.get());
    staged.freshDigest = digest.hex();
    if (failure != 0)
        return Fail(path, failure);
    if (TakeLockSlot())
        staged.freshLock = std::move(written);
    return true;
}

bool AtomicFileSet::Remove(const QString& path)
{
    if (m_failureCode != 0 || m_journal)
        return false;
    // Only a file goes: a link or a folder in the place is not the set's.
    if (!FileSystemBytes(path))
        return Fail(path, EILSEQ);
    const QString target = AbsolutePath(path);
    if (IsRemovable(Encoded(target)))
        StagedFor(target, path);
    return true;
}

bool AtomicFileSet::KeepOldTargets()
{
    for (Staged& staged : m_staged) {
        struct stat old {};
        if (::lstat(staged.target.constData(), &old) != 0) {
            if (errno == ENOENT)
                continue;
            return Fail(staged.path, errno);
        }
        // What came into a target's place since its content was staged:
        // only a regular file is replaced. It is opened through the one
        // gate, by the very bytes just looked at, so that what is hashed is
        // the file that will be kept.
        RegularFile opened(staged.target, LinkRule::Refuse);
        switch (const FileKind kind = opened.Kind()) {
        case FileKind::Regular: break;
        case FileKind::Denied: return Fail(staged.path, EACCES);
        case FileKind::Missing: return Fail(staged.path, ENOENT);
        case FileKind::Unopened: return Fail(staged.path, EIO);
        default: return Fail(staged.path, ErrorOfKind(kind), kind);
        }
        QFile oldFile;
        if (!oldFile.open(opened.Descriptor(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return Fail(staged.path, EIO);
        opened.Release();
        staged.oldId = IdentityOf(int(oldFile.handle()));
        if (staged.oldId != IdentityOf(staged.target))
            return Fail(staged.path, EAGAIN);
        staged.oldDigest = FileSetJournal::DigestOf(oldFile);
        if (staged.oldDigest.isEmpty())
            return Fail(staged.path, EIO);
        if (const int failure = NameStagingFolder(staged))
            return Fail(staged.path, failure);
        int failure = 0;
        const QByteArray target = staged.target;
        const std::optional<FileIdentity> oldId = staged.oldId;
        FileDescriptor kept(MakeLockedTemporary(staged.folder, staged.fileName, m_tag, staged.kept, failure,
                                                [&target, &oldId](const QByteArray& name) {
                                                    if (const int linked = LinkStep(target, name)) {
                                                        errno = linked;
                                                        return -1;
                                                    }
                                                    return OpenSecondName(name, oldId);
                                                }));
        // Something else came into the target's place since it was opened:
        // it is not the set's to replace.
        if (kept.get() < 0 && IdentityOf(target) != oldId) {
            staged.kept.clear();
            const FileKind kind = KindInPlace(target);
            return Fail(staged.path, kind == FileKind::Regular ? EAGAIN : ErrorOfKind(kind), kind);
        }
        if (kept.get() < 0) {
            // No second name on this file system (or for this file): a copy.
            kept = FileDescriptor(
                MakeLockedTemporary(staged.folder, staged.fileName, m_tag, staged.kept, failure, CreateNew));
            if (kept.get() < 0) {
                staged.kept.clear();
                return Fail(staged.path, failure);
            }
            if (::fchmod(kept.get(), old.st_mode & 07777) != 0)
                return Fail(staged.path, errno);
            if (!oldFile.seek(0))
                return Fail(staged.path, EIO);
            if (const int written = CopyPieces(kept.get(), oldFile, nullptr))
                return Fail(staged.path, written);
        }
        staged.keptId = IdentityOf(kept.get());
        if (TakeLockSlot())
            staged.keptLock = std::move(kept);
    }
    return true;
}

// The temporary files and second names reach the disk before the journal
// that names them.
bool AtomicFileSet::SyncStagedFolders()
{
    std::set<QString> synced;
    for (const Staged& staged : m_staged) {
        if (!synced.insert(staged.folder).second)
            continue;
        if (const int failure = SyncFolderStep(Encoded(staged.folder)))
            return Fail(staged.path, failure);
    }
    return true;
}

int AtomicFileSet::BeginJournal()
{
    const QString path = FileSetJournal::PathOf(JournalOwner());
    m_journalFolder = CanonicalPath(QFileInfo(path).absolutePath());
    FileSetJournal head;
    head.folder = IdentityOf(m_journalFolder);
    head.tag = m_tag.toLatin1();
    if (m_journalFolder.isEmpty() || !head.folder)
        return ENOENT;
    const QByteArray encoded = Encoded(path);
    FileDescriptor fd(::open(encoded.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    // The journal is there already: another program is writing a set of
    // the same owner now (or left one that its recovery refused).
    if (fd.get() < 0)
        return errno == EEXIST ? EBUSY : errno;
    // Held while the set lives: a recovery leaves a set being written alone.
    int failure = ::flock(fd.get(), LOCK_EX) == 0 ? 0 : errno;
    if (failure == 0)
        failure = WriteStep(fd.get(), head.HeadText());
    if (failure == 0)
        failure = SyncFolderStep(encoded.left(encoded.lastIndexOf('/')));
    if (failure != 0) {
        ::unlink(encoded.constData());
        return failure;
    }
    m_journalFd = fd.Release();
    return 0;
}

int AtomicFileSet::NameStagingFolder(const Staged& staged)
{
    if (m_journalFd < 0) {
        // One file without an owner: its rename alone is the commit.
        if (m_journalOwner.isEmpty() && m_staged.size() < 2)
            return 0;
        if (const int failure = BeginJournal())
            return failure;
        // The folders of the files staged before the journal was needed.
        for (const Staged& earlier : m_staged) {
            if (&earlier != &staged) {
                if (const int failure = NameStagingFolder(earlier))
                    return failure;
            }
        }
    }
    if (staged.canonicalFolder.isEmpty())
        return ENOENT;
    if (m_namedFolders.contains(staged.canonicalFolder))
        return 0;
    const QByteArray line =
        FileSetJournal::StagingLine(FileSetJournal::RelativePath(m_journalFolder, staged.canonicalFolder));
    if (const int failure = WriteStep(m_journalFd, line))
        return failure;
    m_namedFolders.insert(staged.canonicalFolder);
    return 0;
}

void AtomicFileSet::CloseJournal()
{
    if (m_journalFd >= 0)
        ::close(m_journalFd);
    m_journalFd = -1;
    m_namedFolders.clear();
}

bool AtomicFileSet::WriteJournal(const QByteArray& decision)
{
    if (m_journalFd < 0) {
        if (const int failure = BeginJournal())
            return Fail(FileSetJournal::PathOf(JournalOwner()), failure);
    }
    if (!KeepOldTargets() || !SyncStagedFolders())
        return false;
    auto journal = std::make_unique<FileSetJournal>();
    journal->decision = decision;
    std::vector<std::pair<QByteArray, QByteArray>> folders;
    for (const Staged& staged : m_staged) {
        const QByteArray folder = FileSetJournal::RelativePath(m_journalFolder, staged.canonicalFolder);
        if (std::none_of(folders.begin(), folders.end(), [&folder](const auto& known) { return known.first == folder; }))
            folders.emplace_back(folder, staged.canonicalFolder);
        const auto inFolder = [&folder](const QByteArray& path) {
            if (path.isEmpty())
                return QByteArray();
            return folder.isEmpty() ? FileNameOf(path) : folder + '/' + FileNameOf(path);
        };
        journal->entries.push_back({inFolder(staged.target), inFolder(staged.fresh), staged.freshId,
                                    staged.freshDigest, inFolder(staged.kept), staged.oldId, staged.keptId,
                                    staged.oldDigest});
    }
    journal->LocateWritten(folders);
    if (const int failure = WriteStep(m_journalFd, journal->DecisionText()))
        return Fail(FileSetJournal::PathOf(JournalOwner()), failure);
    m_journal = std::move(journal);
    return true;
}

QString AtomicFileSet::JournalOwner() const
{
    return m_journalOwner.isEmpty() && !m_staged.empty() ? m_staged.front().path : m_journalOwner;
}

void AtomicFileSet::RemoveJournal()
{
    const QByteArray path = Encoded(FileSetJournal::PathOf(JournalOwner()));
    if (UnlinkStep(path) == 0)
        SyncFolderStep(path.left(path.lastIndexOf('/')));
    CloseJournal();
}

// Done: the temporary files are the targets now, the second names are gone.
bool AtomicFileSet::Finished()
{
    RemoveJournal();
    m_journal.reset();
    m_staged.clear();
    m_stagedByTarget.clear();
    m_heldLocks = 0;
    return true;
}

QString AtomicFileSet::CallersPath(const QByteArray& failedPath) const
{
    const auto found = m_stagedByTarget.constFind(failedPath);
    return found == m_stagedByTarget.constEnd() ? QFile::decodeName(failedPath) : m_staged[*found].path;
}

bool AtomicFileSet::CommitAlone()
{
    if (m_staged.empty())
        return true;
    Staged& staged = m_staged.front();
    int failure = 0;
    if (!staged.fresh.isEmpty()) {
        failure = RenameStep(staged.fresh, staged.target);
        if (failure == 0)
            staged.fresh.clear();
    } else if (const int removed = UnlinkStep(staged.target); removed != ENOENT) {
        failure = removed;
    }
    if (failure != 0)
        return Fail(staged.path, failure);
    SyncFolderStep(Encoded(staged.folder));
    Discard();
    return true;
}

bool AtomicFileSet::Commit()
{
    if (m_failureCode != 0 || m_journal)
        return false;
    if (m_staged.size() <= 1 && m_journalFd < 0)
        return CommitAlone();
    if (!WriteJournal({}))
        return false;
    QByteArray failedPath;
    if (const int failure = m_journal->Complete(failedPath)) {
        // What was replaced goes back; should even that fail, the journal
        // stays for the next open.
        QByteArray ignored;
        if (m_journal->RollBack(ignored) == 0)
            RemoveJournal();
        return FailKeepingJournal(CallersPath(failedPath), failure);
    }
    return Finished();
}

bool AtomicFileSet::Prepare(const QByteArray& mark)
{
    if (m_failureCode != 0 || m_journal)
        return false;
    if (mark.isEmpty())
        return Fail(m_staged.empty() ? QString() : m_staged.front().path, EINVAL);
    return m_staged.empty() || WriteJournal(mark);
}

bool AtomicFileSet::Finish()
{
    if (!m_journal)
        return m_failureCode == 0 && m_staged.empty();
    QByteArray failedPath;
    if (const int failure = m_journal->Complete(failedPath))
        return FailKeepingJournal(CallersPath(failedPath), failure);
    return Finished();
}

} // namespace platform
