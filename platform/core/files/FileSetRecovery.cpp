#include "files/FileSetRecovery.h"

#include "files/DiskSteps.h"
#include "files/FileSetJournal.h"
#include "files/FolderHandle.h"
#include "files/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

enum class Direction { Complete, RollBack, Neither };

Direction DirectionOf(const FileSetJournal& journal, const TransactionCommitted& committed)
{
    // Cut off while it was written: no target had been touched.
    if (!journal.whole)
        return Direction::RollBack;
    if (journal.decision.isEmpty()) {
        if (journal.CanComplete())
            return Direction::Complete;
        return journal.CanRollBack() ? Direction::RollBack : Direction::Neither;
    }
    const std::optional<bool> decided = committed ? committed(journal.decision) : std::nullopt;
    if (!decided)
        return Direction::Neither;
    if (*decided)
        return journal.CanComplete() ? Direction::Complete : Direction::Neither;
    return journal.CanRollBack() ? Direction::RollBack : Direction::Neither;
}

// Far more than any set writes: a line of some 300 bytes for each of the
// tens of thousands of pictures of the largest catalogue import. A journal
// larger than this is read no further.
constexpr int64_t kJournalSizeLimit = int64_t(64) << 20;

// The journal could not be read: why, as the recovery tells it.
FileSetRecovery Refused(FileSetRecovery recovery, const RegularFile& file)
{
    recovery.outcome = FileSetRecovery::Outcome::Unresolved;
    if (file.IsTooLarge()) {
        recovery.refusal = FileSetRecovery::Refusal::NotAJournal;
        return recovery;
    }
    switch (file.Kind()) {
    case FileKind::Link:
    case FileKind::Folder:
    case FileKind::Pipe:
    case FileKind::Device:
    case FileKind::Socket:
        recovery.refusal = FileSetRecovery::Refusal::NotAFile;
        recovery.fileKind = file.Kind();
        break;
    // Gone since it was seen: no interrupted set.
    case FileKind::Missing: return FileSetRecovery{};
    case FileKind::Denied: recovery.failure = file.Error() != 0 ? file.Error() : EACCES; break;
    default: recovery.failure = file.Error() != 0 ? file.Error() : EIO; break;
    }
    return recovery;
}

FileSetRecovery::Refusal RefusalOf(FileSetJournal::Misfit::Kind kind)
{
    switch (kind) {
    case FileSetJournal::Misfit::Kind::NotOfTheSet: return FileSetRecovery::Refusal::NotOfItsSet;
    case FileSetJournal::Misfit::Kind::NoFolder: return FileSetRecovery::Refusal::NoFolderNamed;
    case FileSetJournal::Misfit::Kind::NotAFile: return FileSetRecovery::Refusal::NotAFile;
    case FileSetJournal::Misfit::Kind::TooLarge: return FileSetRecovery::Refusal::TooLarge;
    }
    return FileSetRecovery::Refusal::NotOfItsSet;
}

// The owner's file name, and the names that begin with it, its extension
// left out, and "_".
bool IsOwnersName(const QByteArray& name, const QByteArray& owner)
{
    const qsizetype dot = owner.lastIndexOf('.');
    return name == owner || name.startsWith((dot > 0 ? owner.left(dot) : owner) + '_');
}

} // namespace

FileSetRecovery FinishInterruptedFileSet(const QString& journalOwner, const TransactionCommitted& committed,
                                         const FileSetScope& scope)
{
    FileSetRecovery recovery;
    recovery.journal = FileSetJournal::PathOf(journalOwner);
    const QFileInfo journalFile(recovery.journal);
    const QByteArray folderPath = QFile::encodeName(QFileInfo(journalFile.absolutePath()).canonicalFilePath());
    const QByteArray name = QFile::encodeName(journalFile.fileName());
    // The folder is held from here on: the journal is read from it, and
    // every file it names is looked at and acted on in it, whatever its
    // path leads to meanwhile.
    FolderHandle folder = FolderHandle::Open(folderPath);
    if (!folder.IsOpen() || !IdentityOf(NameInFolder{folder.Descriptor(), name}))
        return recovery;
    // The journal's own name is read: a link in its place is refused.
    RegularFile file(folder.Descriptor(), name);
    if (file.IsOpen() && ::flock(file.Descriptor(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return recovery;
    recovery.outcome = FileSetRecovery::Outcome::Unresolved;
    recovery.failedPath = recovery.journal;
    const std::optional<QByteArray> text = file.ReadAll(kJournalSizeLimit);
    if (!text)
        return Refused(recovery, file);
    std::optional<FileSetJournal> journal = FileSetJournal::FromText(*text);
    if (!journal) {
        recovery.refusal = FileSetRecovery::Refusal::NotAJournal;
        return recovery;
    }
    FileSetScope owners = scope;
    if (!owners.ownsName) {
        owners.ownsName = [owner = QFile::encodeName(QFileInfo(journalOwner).fileName())](
                              const QByteArray& candidate) { return IsOwnersName(candidate, owner); };
    }
    if (const std::optional<FileSetJournal::Misfit> misfit = journal->Locate(folder.Duplicate(), folderPath, owners)) {
        recovery.failedPath = QFile::decodeName(misfit->path);
        recovery.refusal = RefusalOf(misfit->kind);
        recovery.fileKind = misfit->fileKind;
        return recovery;
    }

    const Direction direction = DirectionOf(*journal, committed);
    if (direction == Direction::Neither)
        return recovery;
    QByteArray failedPath;
    if (const int failure = direction == Direction::Complete ? journal->Complete(failedPath)
                                                             : journal->RollBack(failedPath)) {
        recovery.failedPath = QFile::decodeName(failedPath);
        recovery.failure = failure;
        return recovery;
    }
    journal->RemoveLeftovers();
    if (const int failure = UnlinkStep(NameInFolder{folder.Descriptor(), name})) {
        recovery.failure = failure;
        return recovery;
    }
    SyncFolderStep(folder.Descriptor());
    recovery.failedPath.clear();
    recovery.outcome =
        direction == Direction::Complete ? FileSetRecovery::Outcome::Completed : FileSetRecovery::Outcome::RolledBack;
    return recovery;
}

} // namespace platform
