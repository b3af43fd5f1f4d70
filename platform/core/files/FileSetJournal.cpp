#include "files/FileSetJournal.h"

#include "files/AtomicWrite.h"
#include "files/Containment.h"
#include "files/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kHeaderFirst = "quarn-file-set 1";
const QByteArray kHeader = "quarn-file-set 2";
const QByteArray kEnd = "end";
const QByteArray kNone = "-";
const QString kJournalSuffix = QStringLiteral(".quarn-journal");
const QString kTemporaryMarker = QStringLiteral(".quarn-save-");
constexpr int kEntryFieldsFirst = 7;
constexpr int kEntryFields = 9;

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

// The folder's device and inode: what stays when it is renamed.
QByteArray FolderField(const FileIdentity& folder)
{
    return QByteArray::number(folder.device) + ':' + QByteArray::number(folder.inode);
}

std::optional<FileIdentity> FolderFromField(const QByteArray& field)
{
    const QList<QByteArray> parts = field.split(':');
    bool device = false;
    bool inode = false;
    if (parts.size() != 2)
        return std::nullopt;
    const FileIdentity folder{parts[0].toULongLong(&device), parts[1].toULongLong(&inode), 0};
    return device && inode ? std::optional(folder) : std::nullopt;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray LastNameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// Read only when the name itself is a regular file: a FIFO or a link to a
// device would be read for ever.
QByteArray DigestOfFile(const QByteArray& path)
{
    RegularFile regular(path, LinkRule::Refuse);
    QFile file;
    if (!regular.IsOpen() || !file.open(regular.Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {};
    return FileSetJournal::DigestOf(file);
}

// The path with its links followed and ".." removed, encoded; empty when it
// cannot be resolved.
QByteArray Resolved(const QByteArray& path)
{
    const std::optional<QString> resolved = ResolvedPath(QFile::decodeName(path));
    return resolved ? QFile::encodeName(*resolved) : QByteArray();
}

// Both resolved.
bool IsWithin(const QByteArray& path, const QByteArray& folder)
{
    return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

// What lies at the path itself, when it is there and is no regular file.
FileKind NotAFile(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return FileKind::Regular;
    return S_ISLNK(info.st_mode) ? FileKind::Link : KindOfMode(info.st_mode);
}

// A temporary name that the set of the tag made (AtomicWriteTemporaryPrefix).
bool IsTemporaryOfTag(const QString& name, const QString& tag)
{
    const qsizetype marker = name.lastIndexOf(kTemporaryMarker);
    return marker > 0 && name.size() == marker + kTemporaryMarker.size() + kAtomicWriteUniqueLength
           && QStringView(name).mid(marker + kTemporaryMarker.size()).startsWith(tag);
}

// Nobody holds the file locked: its writer is gone.
bool IsAbandoned(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return abandoned;
}

} // namespace

QString FileSetJournal::PathOf(const QString& owner)
{
    const QFileInfo file(ToFileSystemPath(owner));
    const QString name = FileNameWithinBytes(file.fileName(), kFileNameMaxBytes - QFile::encodeName(kJournalSuffix).size());
    return file.absolutePath() + QLatin1Char('/') + name + kJournalSuffix;
}

QByteArray FileSetJournal::DigestOf(QIODevice& content)
{
    QCryptographicHash hash(kDigestAlgorithm);
    return hash.addData(&content) ? hash.result().toHex() : QByteArray();
}

QByteArray FileSetJournal::RelativePath(const QByteArray& from, const QByteArray& absolute)
{
    QList<QByteArray> fromParts = from.split('/');
    QList<QByteArray> parts = absolute.split('/');
    fromParts.removeAll(QByteArray());
    parts.removeAll(QByteArray());
    qsizetype common = 0;
    while (common < fromParts.size() && common < parts.size() && fromParts[common] == parts[common])
        ++common;
    QList<QByteArray> relative(fromParts.size() - common, QByteArray(".."));
    relative += parts.mid(common);
    return relative.join('/');
}

QByteArray FileSetJournal::HeadText() const
{
    return kHeader + "\nfolder " + (folder ? FolderField(*folder) : kNone) + "\ntag " + Field(tag) + '\n';
}

QByteArray FileSetJournal::StagingLine(const QByteArray& folder)
{
    return "staging " + Field(folder.isEmpty() ? QByteArray(".") : folder) + '\n';
}

QByteArray FileSetJournal::DecisionText() const
{
    QByteArray text = "decision " + Field(decision) + '\n';
    for (const Entry& entry : entries)
        text += "entry " + Field(entry.target) + ' ' + Field(entry.fresh) + ' ' + Field(entry.freshId) + ' '
                + Field(entry.freshDigest) + ' ' + Field(entry.kept) + ' ' + Field(entry.oldId) + ' '
                + Field(entry.keptId) + ' ' + Field(entry.oldDigest) + '\n';
    return text + kEnd + '\n';
}

QByteArray FileSetJournal::Text() const
{
    QByteArray text = HeadText();
    for (const QByteArray& staging : stagingFolders)
        text += StagingLine(staging);
    return text + DecisionText();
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
        return kHeader.startsWith(unfinished) || kHeaderFirst.startsWith(unfinished) ? std::optional(journal)
                                                                                    : std::nullopt;
    const bool first = lines[0] == kHeaderFirst;
    if (!first && lines[0] != kHeader)
        return std::nullopt;
    journal.m_absolute = first;
    qsizetype line = 1;
    if (!first) {
        if (line < lines.size()) {
            if (!lines[line].startsWith("folder "))
                return std::nullopt;
            journal.folder = FolderFromField(lines[line++].mid(7));
        }
        if (line < lines.size()) {
            if (!lines[line].startsWith("tag "))
                return std::nullopt;
            journal.tag = BytesField(lines[line++].mid(4));
        }
        while (line < lines.size() && lines[line].startsWith("staging "))
            journal.stagingFolders.push_back(BytesField(lines[line++].mid(8)));
    }
    if (line >= lines.size())
        return journal;
    if (!lines[line].startsWith("decision "))
        return std::nullopt;
    journal.decision = BytesField(lines[line++].mid(9));
    for (; line < lines.size(); ++line) {
        if (lines[line] == kEnd) {
            journal.whole = true;
            break;
        }
        const QList<QByteArray> fields = lines[line].split(' ');
        if (fields.size() != (first ? kEntryFieldsFirst : kEntryFields) || fields[0] != "entry")
            break;
        // The first version has no digests: its fields sit one further up.
        const qsizetype shift = first ? 0 : 1;
        Entry entry;
        entry.target = BytesField(fields[1]);
        entry.fresh = BytesField(fields[2]);
        entry.kept = BytesField(fields[4 + shift]);
        if (!first) {
            entry.freshDigest = BytesField(fields[4]);
            entry.oldDigest = BytesField(fields[8]);
        }
        if (entry.target.isEmpty() || !IdentityField(fields[3], entry.freshId)
            || !IdentityField(fields[5 + shift], entry.oldId) || !IdentityField(fields[6 + shift], entry.keptId))
            break;
        journal.entries.push_back(entry);
    }
    return journal;
}

std::optional<FileSetJournal::Misfit> FileSetJournal::Locate(const QByteArray& where, const FileSetScope& scope)
{
    m_folder = where;
    // A journal of the first version names its files by absolute paths,
    // which name its own folder only where it was written: it has no folder
    // line, and its files are known by their identities there.
    const bool first = m_absolute;
    m_absolute = false;
    if (!first) {
        // Without the folder it was written in, whether a file is the one
        // it names cannot be told: every journal this system writes has it
        // before it names anything.
        if (!folder && (!entries.empty() || !stagingFolders.empty()))
            return Misfit{Misfit::Kind::Outside, where, FileKind::Regular};
        const std::optional<FileIdentity> here = IdentityOf(where);
        m_moved = folder && !(here && here->device == folder->device && here->inode == folder->inode);
    }
    m_actFolders = {Resolved(where)};
    m_actFiles.clear();
    // A copy recovers itself alone: what lies outside it is another set's.
    if (!m_moved) {
        for (const QString& scopeFolder : scope.folders)
            m_actFolders.push_back(Resolved(QFile::encodeName(ToFileSystemPath(scopeFolder))));
        for (const QString& file : scope.files)
            m_actFiles.push_back(Resolved(QFile::encodeName(ToFileSystemPath(file))));
    }
    return FirstMisfit();
}

std::optional<FileSetJournal::Misfit> FileSetJournal::FirstMisfit() const
{
    for (const Entry& entry : entries) {
        const std::pair<const QByteArray*, Role> paths[] = {
            {&entry.target, Role::Target}, {&entry.fresh, Role::Temporary}, {&entry.kept, Role::Temporary}};
        for (const auto& [relative, role] : paths) {
            if (relative->isEmpty())
                continue;
            const QByteArray path = PathTo(*relative);
            if (!MayAct(path, role))
                return Misfit{Misfit::Kind::Outside, path, FileKind::Regular};
            if (const FileKind kind = NotAFile(path); kind != FileKind::Regular)
                return Misfit{Misfit::Kind::NotAFile, path, kind};
        }
    }
    for (const QByteArray& staging : stagingFolders) {
        if (!MayAct(PathTo(staging), Role::Staging))
            return Misfit{Misfit::Kind::Outside, PathTo(staging), FileKind::Regular};
    }
    return std::nullopt;
}

bool FileSetJournal::MayAct(const QByteArray& path, Role role) const
{
    const QByteArray resolved = Resolved(path);
    if (resolved.isEmpty())
        return false;
    const auto within = [&resolved](const QByteArray& folder) { return !folder.isEmpty() && IsWithin(resolved, folder); };
    if (std::any_of(m_actFolders.begin(), m_actFolders.end(), within))
        return true;
    // A single file of the scope, and beside it only the set's own
    // temporary names of it.
    return std::any_of(m_actFiles.begin(), m_actFiles.end(), [&](const QByteArray& file) {
        switch (role) {
        case Role::Target: return !file.isEmpty() && resolved == file;
        case Role::Staging: return !file.isEmpty() && resolved == FolderOf(file);
        case Role::Temporary:
            return !file.isEmpty() && !tag.isEmpty() && FolderOf(resolved) == FolderOf(file)
                   && LastNameOf(resolved).startsWith(
                       QFile::encodeName(AtomicWriteTemporaryPrefix(QFile::decodeName(LastNameOf(file)))) + tag);
        }
        return false;
    });
}

QByteArray FileSetJournal::PathTo(const QByteArray& relative) const
{
    return relative.startsWith('/') ? relative : m_folder + '/' + relative;
}

bool FileSetJournal::Holds(const QByteArray& relative, const std::optional<FileIdentity>& id,
                           const QByteArray& digest) const
{
    if (relative.isEmpty() || !id)
        return false;
    const QByteArray path = PathTo(relative);
    const std::optional<FileIdentity> here = IdentityOf(path);
    if (!here)
        return false;
    if (!m_moved && here == id)
        return true;
    // A copy has contents of its own, and so has a file rewritten with the
    // same bytes in place (a restore, a copy that replaces instead of
    // writing in place): they are known by what they hold.
    return here->size == id->size && !digest.isEmpty() && DigestOfFile(path) == digest;
}

// The target holds its old content: the file itself, or the copy of it that
// a roll-back renamed into its place.
bool FileSetJournal::HoldsOld(const Entry& entry) const
{
    return Holds(entry.target, entry.oldId, entry.oldDigest) || Holds(entry.target, entry.keptId, entry.oldDigest);
}

bool FileSetJournal::CanComplete() const
{
    return whole && std::all_of(entries.begin(), entries.end(), [this](const Entry& entry) {
               // A removal can always be completed: what is in its place now is
               // either the old content, which goes, or not the set's to touch.
               return entry.fresh.isEmpty() || Holds(entry.target, entry.freshId, entry.freshDigest)
                      || Holds(entry.fresh, entry.freshId, entry.freshDigest);
           });
}

bool FileSetJournal::CanRollBack() const
{
    return std::all_of(entries.begin(), entries.end(), [this](const Entry& entry) {
        return !entry.oldId || HoldsOld(entry) || Holds(entry.kept, entry.keptId, entry.oldDigest);
    });
}

int FileSetJournal::Complete(QByteArray& failedPath) const
{
    for (const Entry& entry : entries) {
        int failure = 0;
        if (!entry.fresh.isEmpty()) {
            if (Holds(entry.fresh, entry.freshId, entry.freshDigest))
                failure = RenameStep(PathTo(entry.fresh), PathTo(entry.target));
            else if (!Holds(entry.target, entry.freshId, entry.freshDigest))
                failure = ENOENT;
        } else if (Holds(entry.target, entry.oldId, entry.oldDigest)) {
            failure = UnlinkStep(PathTo(entry.target));
        }
        if (failure != 0) {
            failedPath = PathTo(entry.target);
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
                failure = Holds(entry->kept, entry->keptId, entry->oldDigest)
                              ? RenameStep(PathTo(entry->kept), PathTo(entry->target))
                              : ENOENT;
        } else if (Holds(entry->target, entry->freshId, entry->freshDigest)) {
            failure = UnlinkStep(PathTo(entry->target));
        }
        if (failure != 0) {
            failedPath = PathTo(entry->target);
            return failure;
        }
        if (Holds(entry->fresh, entry->freshId, entry->freshDigest))
            UnlinkStep(PathTo(entry->fresh));
    }
    if (const int failure = SyncFolders(failedPath))
        return failure;
    RemoveSecondNames();
    return 0;
}

void FileSetJournal::RemoveLeftovers() const
{
    if (tag.isEmpty())
        return;
    const QString letters = QString::fromLatin1(tag);
    for (const QByteArray& staging : stagingFolders) {
        const QByteArray folderPath = PathTo(staging);
        const QDir folder(QFile::decodeName(folderPath));
        bool removed = false;
        for (const QString& name : folder.entryList({QLatin1Char('*') + kTemporaryMarker + letters + QLatin1Char('*')},
                                                    QDir::Files | QDir::Hidden | QDir::System)) {
            const QByteArray path = folderPath + '/' + QFile::encodeName(name);
            if (IsTemporaryOfTag(name, letters) && MayAct(path, Role::Temporary) && NotAFile(path) == FileKind::Regular
                && IsAbandoned(path))
                removed = UnlinkStep(path) == 0 || removed;
        }
        if (removed)
            SyncFolderStep(folderPath);
    }
}

int FileSetJournal::SyncFolders(QByteArray& failedPath) const
{
    std::set<QByteArray> folders;
    for (const Entry& entry : entries)
        folders.insert(FolderOf(PathTo(entry.target)));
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
        if (Holds(entry.kept, entry.keptId, entry.oldDigest))
            UnlinkStep(PathTo(entry.kept));
    }
}

} // namespace platform
