#pragma once

#include "files/DiskSteps.h"
#include "files/FolderHandle.h"
#include "files/FileSetScope.h"
#include "files/RegularFile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;

// The journal of a set of files written as one (AtomicFileSet.h). It is
// begun before the set writes its first file aside and names every folder
// the set writes into; the files written aside carry the set's tag in their
// temporary names, so that whatever the set leaves is found. Before the
// first target is replaced, every rename and removal the set will make is
// on the disk, with the second name that keeps each old content and the
// identity (FileIdentity) and digest of every content involved. With it the
// set can be completed (every new content in its place) or rolled back
// (every old content back) from any state a crash leaves, and each check
// asks the disk which state a file is in, so that replaying a step twice is
// harmless.
//
// The journal travels with its folder: its paths are relative to the
// folder it lies in. Found in the folder where it was written (the same
// folder, renamed or not), it knows the files by their identities, or by
// their sizes and digests where a file was rewritten with the same bytes;
// found in a copy of that folder, by their sizes and digests.
//
// Whoever wrote it, a journal acts only on the set's own files: in its own
// folder the plain names its owner calls the set's (FileSetScope), beside
// them the set's temporary names of each, and in the places its owner
// names below or beside. Anything else it names (a subfolder, another
// file, a name with "\" or a control character, a content larger than any
// the set writes) refuses the whole journal before anything is touched.
// Every folder is opened once and held (FolderHandle); every look and
// every step acts relative to it on the very bytes of the name that was
// checked, a link in a name's place never followed, so a folder swapped
// meanwhile is not reached. A journal and the files it names are read only
// when they are regular files.
//
// A text file, one line per entry, paths percent-encoded:
//   quarn-file-set 2
//   folder <device:inode of the folder the journal was written in>
//   tag <the letters every temporary name of the set begins with>
//   staging <a folder the set writes into>          (any number)
//   decision <mark, or "-" when the set decides itself>
//   entry <target> <new> <new identity> <new digest> <kept> <old identity> <kept identity> <old digest>
//   end
// ("-" for what an entry has not; an identity is device:inode:size). A
// journal without its "end" was cut off before its renames had started.
// A journal of the first version ("quarn-file-set 1") names its files by
// absolute paths and has no folder, tag, staging lines or digests.
namespace platform {

class FileSetJournal
{
public:
    struct Entry
    {
        QByteArray target;                  // relative to the journal's folder, encoded
        QByteArray fresh;                   // the new content's temporary name; empty: the target goes
        std::optional<FileIdentity> freshId;
        QByteArray freshDigest;
        QByteArray kept;                    // the old content's second name; empty: no old content
        std::optional<FileIdentity> oldId;  // the target before the set; none: it did not exist
        std::optional<FileIdentity> keptId; // a hard link's is oldId, a copy's its own
        QByteArray oldDigest;
    };

    std::vector<Entry> entries;
    // Empty when the set completes itself whenever it can; else the mark of
    // another transaction (a database's) whose commit decides.
    QByteArray decision;
    bool whole = true;
    // The folder (device and inode) the journal was written in; none in a
    // journal of the first version.
    std::optional<FileIdentity> folder;
    QByteArray tag;
    // Relative to the journal's folder, like every path of it.
    std::vector<QByteArray> stagingFolders;

    // More than any set writes (the pictures of the largest catalogue
    // import): a text with more entries is no journal of this system.
    static constexpr int kEntryLimit = 100'000;

    // The journal of a set that belongs to the file owner: "<owner>.quarn-journal"
    // beside it, the owner's name shortened where the whole would exceed a
    // file name's 255 bytes.
    static QString PathOf(const QString& owner);
    // What the journal keeps of a content to know it again in a copy: the
    // digest (FileDigest) of the rest of what content reads, read a piece at
    // a time; empty when it fails to read.
    static QByteArray DigestOf(QIODevice& content);
    // The path of `absolute` from the folder `from` (both canonical and
    // encoded): a name under it, or one that begins with "..".
    static QByteArray RelativePath(const QByteArray& from, const QByteArray& absolute);

    // The lines up to the staging lines, which follow as the set reaches
    // each folder, and the lines from the decision on, which close the
    // journal before the renames.
    QByteArray HeadText() const;
    static QByteArray StagingLine(const QByteArray& folder);
    QByteArray DecisionText() const;
    QByteArray Text() const;
    // None for a text that is no journal of this kind.
    static std::optional<FileSetJournal> FromText(const QByteArray& text);

    // Why a journal is not followed where it lies.
    struct Misfit
    {
        enum class Kind {
            // It names a file that is not of its set: outside its folder,
            // in a subfolder, another file beside the set's.
            NotOfTheSet,
            // It does not say which folder it was written in, so whether a
            // file is the one it names cannot be told.
            NoFolder,
            // A file it names is no regular file, or a folder on the way is
            // a link (fileKind says what it is).
            NotAFile,
            // A content it names is larger than any the set writes.
            TooLarge,
        };
        Kind kind = Kind::NotOfTheSet;
        QByteArray path; // as the journal names it from its folder's path, encoded
        FileKind fileKind = FileKind::Regular;
    };
    // The journal's files, found from folder (held open; folderPath its
    // canonical path, encoded), where it lies, by the rules of the scope
    // (an owner's scope whose ownsName is set). None when they all can be
    // used there: each is of the set, in a place of the scope (a copy acts
    // in itself alone), and is a regular file or nothing.
    std::optional<Misfit> Locate(FolderHandle folder, const QByteArray& folderPath, const FileSetScope& scope);
    // For the set's own writer: every folder its entries name, by the
    // path relative to the journal's folder it wrote and its canonical
    // path (encoded), trusted as written.
    void LocateWritten(const std::vector<std::pair<QByteArray, QByteArray>>& folders);

    // Every new content is, or can be put, in its place.
    bool CanComplete() const;
    // Every old content is, or can be put back, in its place.
    bool CanRollBack() const;
    // The renames and removals in the set's order, the folders synced, the
    // second names of the old contents removed. 0, or the error number with
    // the file it met in failedPath (what was done stays done).
    int Complete(QByteArray& failedPath) const;
    // Every old content back, every new one gone, the folders synced.
    int RollBack(QByteArray& failedPath) const;
    // Removes what the set wrote aside and left, found by the set's tag in
    // its staging folders (a file its writer still holds locked stays).
    void RemoveLeftovers() const;

private:
    // A folder of the set held open, and which of its names are the set's.
    struct Place
    {
        FolderHandle folder;
        // A root is held for the journal's life; a folder below a root (path
        // from it, opened beneath it without links) or one its writer names
        // (path canonical) is closed when too many are open, and opened
        // again when needed.
        enum class Reopen { Never, BelowRoot, ByPath };
        Reopen reopen = Reopen::Never;
        size_t root = 0;
        QByteArray path;
        bool parked = false;
        enum class Names {
            Own,   // the journal's own folder: those the owner calls the set's
            Plain, // any plain name (a place the owner gave)
            One,   // the one name of a single file the owner gave
        };
        Names names = Names::Own;
        QByteArray one;
        // The name, or (for a temporary name's start) a name it begins.
        bool Accepts(const QByteArray& name, const FileSetScope& scope, bool start = false) const;
    };
    // An entry's place and its names in the place's folder.
    struct Located
    {
        size_t place = 0;
        QByteArray target;
        QByteArray fresh;
        QByteArray kept;
    };
    // The folder's index among the places, or -1 with why not in misfit.
    using PlaceOf = std::function<int(const QByteArray& folder, Misfit& misfit)>;

    // The place's folder, open; at most kHeldFolderLimit folders below the
    // roots are held at once (an import writes into thousands).
    int Descriptor(size_t place) const;
    void ParkFoldersBut(size_t place) const;
    size_t AddBelow(FolderHandle folder, size_t root, const QByteArray& path);
    static constexpr int kHeldFolderLimit = 64;
    NameInFolder In(size_t place, const QByteArray& name) const;
    NameInFolder Target(size_t entry) const;
    NameInFolder Fresh(size_t entry) const;
    NameInFolder Kept(size_t entry) const;
    QByteArray Spoken(const QByteArray& relative) const;
    std::optional<Misfit> Bind(const PlaceOf& placeOf);
    std::optional<Misfit> FirstMisfit() const;
    bool Holds(const NameInFolder& file, const std::optional<FileIdentity>& id, const QByteArray& digest) const;
    bool HoldsOld(size_t entry) const;
    int SyncFolders(QByteArray& failedPath) const;
    void RemoveSecondNames() const;

    // Where the journal lies: canonical, encoded (for the paths it tells).
    QByteArray m_folder;
    // A journal of the first version, its paths absolute until Locate.
    bool m_absolute = false;
    // Found in another folder than the one it was written in: contents are
    // known by their digests alone.
    bool m_moved = false;
    // Located: the folders held open, the places of each entry and of each
    // staging folder among them, and the owner's rules (none for the set's
    // own writer, which knows its files).
    mutable std::vector<Place> m_places;
    // The places below a root or named by path whose folders are held now
    // (at most kHeldFolderLimit): parking looks at these, never at all.
    mutable std::vector<size_t> m_held;
    std::vector<Located> m_located;
    std::vector<size_t> m_stagingPlaces;
    std::optional<FileSetScope> m_scope;
};

} // namespace platform
