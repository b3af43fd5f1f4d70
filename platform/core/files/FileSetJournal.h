#pragma once

#include "files/DiskSteps.h"
#include "files/FileSetScope.h"
#include "files/RegularFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <optional>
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
// Whoever wrote it, a journal acts only inside its own folder (and the
// FileSetScope its owner names): every path it names is resolved, links
// followed and ".." removed, on every open, and one that lands outside
// refuses the whole journal before anything is touched. A journal and the
// files it names are read only when they are regular files.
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

    // The journal of a set that belongs to the file owner: "<owner>.quarn-journal"
    // beside it, the owner's name shortened where the whole would exceed a
    // file name's 255 bytes.
    static QString PathOf(const QString& owner);
    // What the journal keeps of a content to know it again in a copy: its
    // hash by this algorithm, in hexadecimal digits.
    static constexpr QCryptographicHash::Algorithm kDigestAlgorithm = QCryptographicHash::Sha256;
    // The digest of the rest of what content reads, read a piece at a time;
    // empty when it fails to read.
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
            // The path leads out of the journal's folder and its scope, or
            // (the journal's folder) the journal does not say which folder
            // it was written in, so its files cannot be told.
            Outside,
            // A file the journal names is no regular file (fileKind says
            // what it is).
            NotAFile,
        };
        Kind kind = Kind::Outside;
        QByteArray path; // absolute, encoded
        FileKind fileKind = FileKind::Regular;
    };
    // The journal's paths lead from folder (canonical, encoded), where it
    // lies. None when they all can be used there: every path resolves into
    // the folder, or into the scope where the journal was written (a copy
    // acts in itself alone), and names a regular file or nothing.
    std::optional<Misfit> Locate(const QByteArray& folder, const FileSetScope& scope = {});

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
    QByteArray PathTo(const QByteArray& relative) const;
    bool Holds(const QByteArray& relative, const std::optional<FileIdentity>& id, const QByteArray& digest) const;
    enum class Role { Target, Temporary, Staging };
    // The path (absolute, encoded) resolves where the journal may act in
    // the role.
    bool MayAct(const QByteArray& path, Role role) const;
    std::optional<Misfit> FirstMisfit() const;
    bool HoldsOld(const Entry& entry) const;
    int SyncFolders(QByteArray& failedPath) const;
    void RemoveSecondNames() const;

    QByteArray m_folder; // where the journal lies: canonical, encoded
    // A journal of the first version, its paths absolute until Locate.
    bool m_absolute = false;
    // Found in another folder than the one it was written in: contents are
    // known by their digests alone.
    bool m_moved = false;
    // Located: where the journal may act, resolved and encoded: its own
    // folder and its scope's folders, and its scope's single files.
    std::vector<QByteArray> m_actFolders;
    std::vector<QByteArray> m_actFiles;
};

} // namespace platform
