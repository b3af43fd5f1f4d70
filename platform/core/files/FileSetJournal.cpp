#include "files/FileSetJournal.h"

#include "files/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kHeader = "quarn-file-set 1";
const QByteArray kEnd = "end";
const QByteArray kNone = "-";
const QString kJournalSuffix = QStringLiteral(".quarn-journal");
constexpr int kEntryFields = 7;

QByteArray Field(const QByteArray& bytes)
{
    return bytes.isEmpty() ? kNone : bytes.toPercentEncoding("/");
}

QByteArray Field(const std::optional<FileIdentity>& id)
{
    if (!id)
        return kNone;
    return QByteArray::number(id->device) + ':' + QByteArray::number(id->inode) + ':' + QByteArray::number(id->size);
}

QByteArray BytesField(const QByteArray& field)
{
    return field == kNone ? QByteArray() : QByteArray::fromPercentEncoding(field);
}

// False for a field that is neither "-" nor three numbers.
bool IdentityField(const QByteArray& field, std::optional<FileIdentity>& id)
{
    id.reset();
    if (field == kNone)
        return true;
    const QList<QByteArray> parts = field.split(':');
    if (parts.size() != 3)
        return false;
    bool device = false;
    bool inode = false;
    bool size = false;
    id = FileIdentity{parts[0].toULongLong(&device), parts[1].toULongLong(&inode), parts[2].toLongLong(&size)};
    return device && inode && size;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

bool Holds(const QByteArray& path, const std::optional<FileIdentity>& id)
{
    return !path.isEmpty() && id && IdentityOf(path) == id;
}

// The target holds its old content: the file itself, or the copy of it that
// a roll-back renamed into its place.
bool HoldsOld(const FileSetJournal::Entry& entry)
{
    return Holds(entry.target, entry.oldId) || Holds(entry.target, entry.keptId);
}

} // namespace

QString FileSetJournal::PathOf(const QString& owner)
{
    const QFileInfo file(ToFileSystemPath(owner));
    const QString name = FileNameWithinBytes(file.fileName(), kFileNameMaxBytes - QFile::encodeName(kJournalSuffix).size());
    return file.absolutePath() + QLatin1Char('/') + name + kJournalSuffix;
}

QByteArray FileSetJournal::Text() const
{
    QByteArray text = kHeader + "\ndecision " + Field(decision) + '\n';
    for (const Entry& entry : entries)
        text += "entry " + Field(entry.target) + ' ' + Field(entry.fresh) + ' ' + Field(entry.freshId) + ' '
                + Field(entry.kept) + ' ' + Field(entry.oldId) + ' ' + Field(entry.keptId) + '\n';
    return text + kEnd + '\n';
}

std::optional<FileSetJournal> FileSetJournal::FromText(const QByteArray& text)
{
    // A line is whole when its line feed follows it; the last piece is what
    // the writing had got to of the next one.
    QList<QByteArray> lines = text.split('\n');
    const QByteArray unfinished = lines.takeLast();
    FileSetJournal journal;
    journal.whole = false;
    if (lines.isEmpty())
        return kHeader.startsWith(unfinished) ? std::optional(journal) : std::nullopt;
    if (lines[0] != kHeader)
        return std::nullopt;
    if (lines.size() < 2)
        return journal;
    if (!lines[1].startsWith("decision "))
        return std::nullopt;
    journal.decision = BytesField(lines[1].mid(9));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (lines[i] == kEnd) {
            journal.whole = true;
            break;
        }
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() != kEntryFields || fields[0] != "entry")
            break;
        Entry entry;
        entry.target = BytesField(fields[1]);
        entry.fresh = BytesField(fields[2]);
        entry.kept = BytesField(fields[4]);
        if (entry.target.isEmpty() || !IdentityField(fields[3], entry.freshId) || !IdentityField(fields[5], entry.oldId)
            || !IdentityField(fields[6], entry.keptId))
            break;
        journal.entries.push_back(entry);
    }
    return journal;
}

int FileSetJournal::Write(const QByteArray& path) const
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int failure = WriteStep(fd, Text());
    ::close(fd);
    if (failure == 0)
        failure = SyncFolderStep(FolderOf(path));
    if (failure != 0)
        ::unlink(path.constData());
    return failure;
}

bool FileSetJournal::CanComplete() const
{
    return whole && std::all_of(entries.begin(), entries.end(), [](const Entry& entry) {
               // A removal can always be completed: what is in its place now is
               // either the old content, which goes, or not the set's to touch.
               return entry.fresh.isEmpty() || Holds(entry.target, entry.freshId) || Holds(entry.fresh, entry.freshId);
           });
}

bool FileSetJournal::CanRollBack() const
{
    return std::all_of(entries.begin(), entries.end(), [](const Entry& entry) {
        return !entry.oldId || HoldsOld(entry) || Holds(entry.kept, entry.keptId);
    });
}

int FileSetJournal::Complete(QByteArray& failedPath) const
{
    for (const Entry& entry : entries) {
        int failure = 0;
        if (!entry.fresh.isEmpty()) {
            if (Holds(entry.fresh, entry.freshId))
                failure = RenameStep(entry.fresh, entry.target);
            else if (!Holds(entry.target, entry.freshId))
                failure = ENOENT;
        } else if (Holds(entry.target, entry.oldId)) {
            failure = UnlinkStep(entry.target);
        }
        if (failure != 0) {
            failedPath = entry.target;
            return failure;
        }
    }
    if (const int failure = SyncFolders(failedPath))
        return failure;
    RemoveSecondNames();
    return 0;
}

int FileSetJournal::RollBack(QByteArray& failedPath) const
{
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        int failure = 0;
        if (entry->oldId) {
            if (!HoldsOld(*entry))
                failure = Holds(entry->kept, entry->keptId) ? RenameStep(entry->kept, entry->target) : ENOENT;
        } else if (Holds(entry->target, entry->freshId)) {
            failure = UnlinkStep(entry->target);
        }
        if (failure != 0) {
            failedPath = entry->target;
            return failure;
        }
        // A temporary file left is harmless: the next write of the target removes it.
        if (Holds(entry->fresh, entry->freshId))
            UnlinkStep(entry->fresh);
    }
    if (const int failure = SyncFolders(failedPath))
        return failure;
    RemoveSecondNames();
    return 0;
}

int FileSetJournal::SyncFolders(QByteArray& failedPath) const
{
    std::set<QByteArray> folders;
    for (const Entry& entry : entries)
        folders.insert(FolderOf(entry.target));
    for (const QByteArray& folder : folders) {
        if (const int failure = SyncFolderStep(folder)) {
            failedPath = folder;
            return failure;
        }
    }
    return 0;
}

// Once every target holds what it is to hold, the old contents' second
// names go; one left over is a temporary file that the next write of its
// target removes.
void FileSetJournal::RemoveSecondNames() const
{
    for (const Entry& entry : entries) {
        if (Holds(entry.kept, entry.keptId))
            UnlinkStep(entry.kept);
    }
}

} // namespace platform
