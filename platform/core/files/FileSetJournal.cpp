#include "files/FileSetJournal.h"

#include "files/AtomicWrite.h"
#include "files/FileDigest.h"
#include "files/Paths.h"
#include "files/RegularFile.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>

#include <dirent.h>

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

// The folder part of a path the journal names ("" for a plain name) and
// its last name.
std::pair<QByteArray, QByteArray> Split(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? std::pair(QByteArray(), path) : std::pair(path.left(slash), path.mid(slash + 1));
}

bool IsLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The start of a temporary name the set of the tag made
// (AtomicWriteTemporaryPrefix): the target's name, shortened where long;
// empty when the name is none. A journal of the first version has no tag.
QByteArray TemporaryBase(const QByteArray& name, const QByteArray& tag)
{
    static const QByteArray marker = QFile::encodeName(kTemporaryMarker);
    const qsizetype at = name.lastIndexOf(marker);
    const QByteArray unique = name.mid(at + marker.size());
    if (at <= 0 || unique.size() != kAtomicWriteUniqueLength || !unique.startsWith(tag)
        || !std::all_of(unique.begin(), unique.end(), IsLetterOrDigit))
        return {};
    return name.left(at);
}

// A temporary name of the target's that the set of the tag made.
bool IsTemporaryOf(const QByteArray& name, const QByteArray& target, const QByteArray& tag)
{
    const QByteArray base = TemporaryBase(name, tag);
    return !base.isEmpty() && target.startsWith(base);
}

// Nobody holds the file locked: its writer is gone.
bool IsAbandoned(const NameInFolder& file)
{
    const RegularFile temporary(file.folder, file.name);
    return temporary.IsOpen() && ::flock(temporary.Descriptor(), LOCK_EX | LOCK_NB) == 0;
}

// The names in the folder held open.
std::vector<QByteArray> NamesIn(int folder)
{
    std::vector<QByteArray> names;
    const int fd = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (listing == nullptr) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(listing))
        names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

// The path of a folder the owner names, encoded: the folder it lies in
// canonical, its own name as it is, so that a link there is opened as the
// link it is and never followed; empty when its folder does not exist.
QByteArray ScopePathOf(const QString& path)
{
    const QFileInfo folder(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString parent = QFileInfo(folder.path()).canonicalFilePath();
    if (parent.isEmpty() || folder.fileName().isEmpty())
        return QFile::encodeName(parent);
    return QFile::encodeName(parent == QLatin1String("/") ? parent + folder.fileName()
                                                          : parent + QLatin1Char('/') + folder.fileName());
}

// The folder is the one held open or a folder it lies in (by device and
// inode, walked up through "..", whatever their paths are).
bool IsFolderOrAbove(int candidate, int folder)
{
    const std::optional<FileIdentity> wanted = IdentityOf(candidate);
    int walk = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    bool found = false;
    while (wanted && walk >= 0 && !found) {
        const std::optional<FileIdentity> here = IdentityOf(walk);
        found = here && here->device == wanted->device && here->inode == wanted->inode;
        const int up = ::openat(walk, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const std::optional<FileIdentity> above = up >= 0 ? IdentityOf(up) : std::nullopt;
        ::close(walk);
        walk = up;
        // The root is its own "..".
        if (!here || !above || (above->device == here->device && above->inode == here->inode))
            break;
    }
    if (walk >= 0)
        ::close(walk);
    return found;
}

} // namespace

QString FileSetJournal::PathOf(const QString& owner)
{
    const QFileInfo file(owner);
    const QString name = FileNameWithinBytes(file.fileName(), kFileNameMaxBytes - QFile::encodeName(kJournalSuffix).size());
    return file.absolutePath() + QLatin1Char('/') + name + kJournalSuffix;
}

QByteArray FileSetJournal::DigestOf(QIODevice& content)
{
    FileDigest digest;
    return digest.add(content) ? digest.hex() : QByteArray();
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
        return kHeader.startsWith(unfinished) || kHeaderFirst.startsWith(unfinished) ? std::optional(std::move(journal))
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
    std::set<QByteArray> named;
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
        if (journal.entries.size() >= size_t(kEntryLimit))
            return std::nullopt;
        // The set writes each target once, through names of its own: a name
        // twice would have its content read once for each time.
        for (const QByteArray* name : {&entry.target, &entry.fresh, &entry.kept}) {
            if (!name->isEmpty() && !named.insert(*name).second)
                return std::nullopt;
        }
        journal.entries.push_back(entry);
    }
    return journal;
}

bool FileSetJournal::Place::Accepts(const QByteArray& name, const FileSetScope& scope, bool start) const
{
    if (!IsPlainName(name))
        return false;
    switch (names) {
    case Names::Own: return scope.ownsName && scope.ownsName(name);
    case Names::Plain: return true;
    case Names::One: return start ? one.startsWith(name) : one == name;
    }
    return false;
}

std::optional<FileSetJournal::Misfit> FileSetJournal::Locate(FolderHandle where, const QByteArray& folderPath,
                                                             const FileSetScope& scope)
{
    m_folder = folderPath;
    m_scope = scope;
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
            return Misfit{Misfit::Kind::NoFolder, folderPath, FileKind::Regular};
        const std::optional<FileIdentity> here = IdentityOf(where.Descriptor());
        m_moved = folder && !(here && here->device == folder->device && here->inode == folder->inode);
    }
    // How the journal spells each place: from its own folder, or (the first
    // version) absolutely; the owner's places first, so that a place the
    // owner gives in the journal's own folder takes any plain name there.
    struct Spelled
    {
        QByteArray spelling;
        size_t place;
        bool below;
    };
    std::vector<Spelled> spelled;
    const auto add = [&](const QByteArray& path, Place::Names names, const QByteArray& one,
                         bool below) -> std::optional<Misfit> {
        const QByteArray relative = RelativePath(folderPath, path);
        const bool outside = relative == ".." || relative.startsWith("../");
        // A copy acts in itself alone: what lies outside it is another set's.
        if (path.isEmpty() || (m_moved && outside))
            return std::nullopt;
        // Inside the journal's folder the place is opened from the folder
        // held, no link on the way; elsewhere its own name is no link.
        FolderHandle place = relative.isEmpty() ? where.Duplicate()
                             : outside          ? FolderHandle::Open(path)
                                                : where.Beneath(relative);
        if (!place.IsOpen() && place.Error() == ENOENT)
            return std::nullopt;
        if (!place.IsOpen() && (place.Error() == ELOOP || place.Error() == EXDEV))
            return Misfit{Misfit::Kind::NotAFile, path, FileKind::Link};
        // A folder of any names widens the set to another folder, never to
        // the journal's own, where only the owner's names are the set's,
        // nor to a folder it lies in.
        if (names == Place::Names::Plain && place.IsOpen() && IsFolderOrAbove(place.Descriptor(), where.Descriptor()))
            return Misfit{Misfit::Kind::NotOfTheSet, path, FileKind::Regular};
        spelled.push_back({first ? path : relative, m_places.size(), below});
        m_places.push_back(Place{std::move(place), Place::Reopen::Never, 0, {}, false, names, one});
        return std::nullopt;
    };
    for (const QString& below : scope.folders) {
        if (std::optional<Misfit> misfit = add(ScopePathOf(below), Place::Names::Plain, {}, true))
            return misfit;
    }
    for (const QString& named : scope.nameFolders) {
        if (std::optional<Misfit> misfit = add(ScopePathOf(named), Place::Names::Plain, {}, false))
            return misfit;
    }
    for (const QString& file : scope.files) {
        const QFileInfo info(file);
        if (std::optional<Misfit> misfit =
                add(ScopePathOf(info.absolutePath()), Place::Names::One, QFile::encodeName(info.fileName()), false))
            return misfit;
    }
    spelled.push_back({first ? folderPath : QByteArray(), m_places.size(), false});
    m_places.push_back(Place{std::move(where), Place::Reopen::Never, 0, {}, false, Place::Names::Own, {}});

    std::optional<Misfit> misfit = Bind([&](const QByteArray& part, Misfit& why) -> int {
        for (const Spelled& place : spelled) {
            if (place.spelling == part)
                return int(place.place);
        }
        for (const Spelled& place : spelled) {
            if (!place.below || (!place.spelling.isEmpty() && !part.startsWith(place.spelling + '/')))
                continue;
            const QByteArray rest = place.spelling.isEmpty() ? part : part.mid(place.spelling.size() + 1);
            FolderHandle below = m_places[place.place].folder.Beneath(rest);
            // A folder missing below the place holds none of the set's files.
            // A link on the way (ELOOP, EXDEV) or a file where a folder
            // should be refuses the journal; any other failure is left to
            // the steps in it to tell.
            if (!below.IsOpen() && below.Error() != ENOENT) {
                const bool link = below.Error() == ELOOP || below.Error() == EXDEV;
                why = {link || below.Error() == ENOTDIR ? Misfit::Kind::NotAFile : Misfit::Kind::NotOfTheSet,
                       Spoken(part), link ? FileKind::Link : FileKind::Regular};
                return -1;
            }
            return int(AddBelow(std::move(below), place.place, rest));
        }
        why = {Misfit::Kind::NotOfTheSet, Spoken(part), FileKind::Regular};
        return -1;
    });
    return misfit ? misfit : FirstMisfit();
}

void FileSetJournal::LocateWritten(const std::vector<std::pair<QByteArray, QByteArray>>& folders)
{
    m_scope.reset();
    m_places.clear();
    m_held.clear();
    for (const auto& [relative, canonical] : folders) {
        m_places.push_back(Place{{}, Place::Reopen::ByPath, 0, canonical, true, Place::Names::Plain, {}});
    }
    Bind([&folders](const QByteArray& part, Misfit&) -> int {
        for (size_t place = 0; place < folders.size(); ++place) {
            if (folders[place].first == part)
                return int(place);
        }
        return -1;
    });
}

std::optional<FileSetJournal::Misfit> FileSetJournal::Bind(const PlaceOf& placeOf)
{
    m_located.clear();
    m_stagingPlaces.clear();
    QHash<QByteArray, int> known;
    Misfit misfit;
    const auto placeOfFolder = [&](const QByteArray& part) {
        if (const auto found = known.constFind(part); found != known.constEnd())
            return *found;
        const int place = placeOf(part, misfit);
        known.insert(part, place);
        return place;
    };
    for (const Entry& entry : entries) {
        const auto [part, target] = Split(entry.target);
        Located located;
        located.target = target;
        for (const auto& [path, name] : {std::pair{&entry.fresh, &located.fresh}, std::pair{&entry.kept, &located.kept}}) {
            if (path->isEmpty())
                continue;
            // The set writes its temporary names beside their target.
            const auto [beside, temporary] = Split(*path);
            if (beside != part)
                return Misfit{Misfit::Kind::NotOfTheSet, Spoken(*path), FileKind::Regular};
            *name = temporary;
        }
        const int place = placeOfFolder(part);
        if (place < 0) {
            misfit.path = Spoken(entry.target);
            return misfit;
        }
        located.place = size_t(place);
        m_located.push_back(located);
    }
    for (const QByteArray& staging : stagingFolders) {
        const int place = placeOfFolder(staging == "." ? QByteArray() : staging);
        if (place < 0)
            return misfit;
        m_stagingPlaces.push_back(size_t(place));
    }
    return std::nullopt;
}

// Every name is of the set where it lies, every content no larger than the
// set writes, and every name there a regular file or nothing.
std::optional<FileSetJournal::Misfit> FileSetJournal::FirstMisfit() const
{
    // Told first: it is the journal's own claim, whatever lies where. The
    // contents together are bounded too, for each is read to be known.
    // A size below nought is no file's: it never matches, nothing is read.
    const auto sizeOf = [](const std::optional<FileIdentity>& id) { return id ? std::max(id->size, int64_t(0)) : int64_t(0); };
    int64_t total = 0;
    for (const Entry& entry : entries) {
        for (const std::optional<FileIdentity>& id : {entry.freshId, entry.oldId, entry.keptId}) {
            if (sizeOf(id) > m_scope->fileSizeLimit)
                return Misfit{Misfit::Kind::TooLarge, Spoken(entry.target), FileKind::Regular};
        }
        // The old content and its second name are one content.
        total += sizeOf(entry.freshId) + std::max(sizeOf(entry.oldId), sizeOf(entry.keptId));
        if (total > m_scope->setSizeLimit)
            return Misfit{Misfit::Kind::TooLarge, Spoken(entry.target), FileKind::Regular};
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const Located& located = m_located[i];
        const Place& place = m_places[located.place];
        if (!place.Accepts(located.target, *m_scope))
            return Misfit{Misfit::Kind::NotOfTheSet, Spoken(entry.target), FileKind::Regular};
        for (const QByteArray* temporary : {&located.fresh, &located.kept}) {
            if (!temporary->isEmpty() && !IsTemporaryOf(*temporary, located.target, tag))
                return Misfit{Misfit::Kind::NotOfTheSet, Spoken(temporary == &located.fresh ? entry.fresh : entry.kept),
                              FileKind::Regular};
        }
        const std::pair<const QByteArray*, NameInFolder> names[] = {
            {&entry.target, Target(i)}, {&entry.fresh, Fresh(i)}, {&entry.kept, Kept(i)}};
        for (const auto& [spelling, name] : names) {
            struct stat info {};
            if (name.name.isEmpty() || ::fstatat(name.folder, name.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (!S_ISREG(info.st_mode))
                return Misfit{Misfit::Kind::NotAFile, Spoken(*spelling),
                              S_ISLNK(info.st_mode) ? FileKind::Link : KindOfMode(info.st_mode)};
        }
    }
    return std::nullopt;
}

size_t FileSetJournal::AddBelow(FolderHandle folder, size_t root, const QByteArray& path)
{
    ParkFoldersBut(m_places.size());
    m_held.push_back(m_places.size());
    m_places.push_back(Place{std::move(folder), Place::Reopen::BelowRoot, root, path, false, Place::Names::Plain, {}});
    return m_places.size() - 1;
}

int FileSetJournal::Descriptor(size_t place) const
{
    Place& wanted = m_places[place];
    if (wanted.parked) {
        ParkFoldersBut(place);
        wanted.folder = wanted.reopen == Place::Reopen::BelowRoot ? m_places[wanted.root].folder.Beneath(wanted.path)
                                                                  : FolderHandle::Open(wanted.path);
        wanted.parked = false;
        m_held.push_back(place);
    }
    return wanted.folder.Descriptor();
}

void FileSetJournal::ParkFoldersBut(size_t place) const
{
    if (m_held.size() < size_t(kHeldFolderLimit))
        return;
    const bool keep = std::find(m_held.begin(), m_held.end(), place) != m_held.end();
    for (const size_t other : m_held) {
        if (other != place) {
            m_places[other].folder = FolderHandle();
            m_places[other].parked = true;
        }
    }
    m_held.assign(keep ? 1 : 0, place);
}

NameInFolder FileSetJournal::In(size_t place, const QByteArray& name) const
{
    return {Descriptor(place), name};
}

NameInFolder FileSetJournal::Target(size_t entry) const
{
    return In(m_located[entry].place, m_located[entry].target);
}

NameInFolder FileSetJournal::Fresh(size_t entry) const
{
    return In(m_located[entry].place, m_located[entry].fresh);
}

NameInFolder FileSetJournal::Kept(size_t entry) const
{
    return In(m_located[entry].place, m_located[entry].kept);
}

// The path as the journal names it, from its folder's: for the user.
QByteArray FileSetJournal::Spoken(const QByteArray& relative) const
{
    return relative.startsWith('/') ? relative : m_folder + '/' + relative;
}

bool FileSetJournal::Holds(const NameInFolder& file, const std::optional<FileIdentity>& id,
                           const QByteArray& digest) const
{
    if (file.name.isEmpty() || !id)
        return false;
    const std::optional<FileIdentity> here = IdentityOf(file);
    if (!here)
        return false;
    if (!m_moved && here == id)
        return true;
    // A copy has contents of its own, and so has a file rewritten with the
    // same bytes in place (a restore, a copy that replaces instead of
    // writing in place): they are known by what they hold, read from the
    // very file whose size was looked at.
    if (here->size != id->size || digest.isEmpty())
        return false;
    RegularFile regular(file.folder, file.name);
    QFile content;
    if (!regular.IsOpen() || IdentityOf(regular.Descriptor()) != here
        || !content.open(regular.Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    return DigestOf(content) == digest;
}

// The target holds its old content: the file itself, or the copy of it that
// a roll-back renamed into its place.
bool FileSetJournal::HoldsOld(size_t entry) const
{
    const Entry& e = entries[entry];
    return Holds(Target(entry), e.oldId, e.oldDigest) || Holds(Target(entry), e.keptId, e.oldDigest);
}

bool FileSetJournal::CanComplete() const
{
    for (size_t i = 0; whole && i < entries.size(); ++i) {
        // A removal can always be completed: what is in its place now is
        // either the old content, which goes, or not the set's to touch.
        const Entry& entry = entries[i];
        if (!entry.fresh.isEmpty() && !Holds(Target(i), entry.freshId, entry.freshDigest)
            && !Holds(Fresh(i), entry.freshId, entry.freshDigest))
            return false;
    }
    return whole;
}

bool FileSetJournal::CanRollBack() const
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].oldId && !HoldsOld(i) && !Holds(Kept(i), entries[i].keptId, entries[i].oldDigest))
            return false;
    }
    return true;
}

int FileSetJournal::Complete(QByteArray& failedPath) const
{
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        int failure = 0;
        if (!entry.fresh.isEmpty()) {
            if (Holds(Fresh(i), entry.freshId, entry.freshDigest))
                failure = RenameStep(Fresh(i), Target(i));
            else if (!Holds(Target(i), entry.freshId, entry.freshDigest))
                failure = ENOENT;
        } else if (Holds(Target(i), entry.oldId, entry.oldDigest)) {
            failure = UnlinkStep(Target(i));
        }
        if (failure != 0) {
            failedPath = Spoken(entry.target);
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
    for (size_t i = entries.size(); i-- > 0;) {
        const Entry& entry = entries[i];
        int failure = 0;
        if (entry.oldId) {
            if (!HoldsOld(i))
                failure = Holds(Kept(i), entry.keptId, entry.oldDigest) ? RenameStep(Kept(i), Target(i)) : ENOENT;
        } else if (Holds(Target(i), entry.freshId, entry.freshDigest)) {
            failure = UnlinkStep(Target(i));
        }
        if (failure != 0) {
            failedPath = Spoken(entry.target);
            return failure;
        }
        if (Holds(Fresh(i), entry.freshId, entry.freshDigest))
            UnlinkStep(Fresh(i));
    }
    if (const int failure = SyncFolders(failedPath))
        return failure;
    RemoveSecondNames();
    return 0;
}

void FileSetJournal::RemoveLeftovers() const
{
    if (tag.isEmpty() || !m_scope)
        return;
    std::set<size_t> seen;
    for (const size_t place : m_stagingPlaces) {
        if (!seen.insert(place).second || Descriptor(place) < 0)
            continue;
        bool removed = false;
        for (const QByteArray& name : NamesIn(Descriptor(place))) {
            const QByteArray base = TemporaryBase(name, tag);
            if (!base.isEmpty() && m_places[place].Accepts(base, *m_scope, true) && IsAbandoned(In(place, name)))
                removed = UnlinkStep(In(place, name)) == 0 || removed;
        }
        if (removed)
            SyncFolderStep(Descriptor(place));
    }
}

int FileSetJournal::SyncFolders(QByteArray& failedPath) const
{
    std::set<size_t> synced;
    for (size_t i = 0; i < entries.size(); ++i) {
        // A folder that is gone holds nothing of the set to sync.
        if (!synced.insert(m_located[i].place).second || Descriptor(m_located[i].place) < 0)
            continue;
        if (const int failure = SyncFolderStep(Descriptor(m_located[i].place))) {
            failedPath = Spoken(Split(entries[i].target).first);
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
    for (size_t i = 0; i < entries.size(); ++i) {
        if (Holds(Kept(i), entries[i].keptId, entries[i].oldDigest))
            UnlinkStep(Kept(i));
    }
}

} // namespace platform
