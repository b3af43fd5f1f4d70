/*
 * Checks, creates and empties the folders that hold autosave copies, and finds a reason when one
 * cannot be written. The checks use lstat, so a link is seen as a link and not as what it leads
 * to; UsedFolder is the step that resolves one beforehand. Deletion opens the folder once and
 * works on its entries through that descriptor, carrying on past an entry that fails and reporting
 * the failure at the end. Functions with an error argument fill it with text for the user.
 */
#include "doc/AutoSaveFolder.h"

#include "filewrite/SystemErrorText.h"

#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "AutoSaveStringIds.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace autosave {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(platform::ToFileSystemPath(path)); }

// Only the beginning is compared, so "quarn_autosave.xml" and "quarn_autosave_old" both count,
// while a slot folder such as "instance_1" does not.
bool IsCopyName(const char* name)
{
    static const QByteArray prefix = QString::fromUtf16(kCopyPrefix).toUtf8();
    return std::strncmp(name, prefix.constData(), size_t(prefix.size())) == 0;
}

// An open folder, by descriptor, so that every entry is looked at and
// removed relative to the folder that was checked.
class OpenFolder
{
public:
    // O_NOFOLLOW guards the last part of the path only; links in the folders above it are still
    // followed.
    OpenFolder(int parent, const char* path)
        : m_fd(::openat(parent, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
    }
    ~OpenFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }

    // The names of the copies in the folder.
    QList<QByteArray> CopyNames()
    {
        QList<QByteArray> names;
        // closedir also closes the descriptor that the listing was given, so it gets a duplicate
        // and m_fd stays usable for the deletions. The two share one read position: list the names
        // once per object.
        const int listing = ::dup(m_fd);
        if (listing < 0)
            return names;
        DIR* dir = ::fdopendir(listing);
        if (!dir) {
            ::close(listing);
            return names;
        }
        // The names are gathered before anything is deleted, so that deletions do not disturb a
        // listing still being read.
        while (const dirent* entry = ::readdir(dir)) {
            if (IsCopyName(entry->d_name))
                names.append(QByteArray(entry->d_name));
        }
        ::closedir(dir);
        return names;
    }

private:
    int m_fd = -1;
};

int32_t DeleteAutoSaveFolderAt(int parent, const char* name)
{
    bool failed = false;
    {
        OpenFolder folder(parent, name);
        // A missing folder is a failure here, unlike in DeleteAutoSaveFiles.
        if (!folder.IsOpen())
            return -1;
        for (const QByteArray& entry : folder.CopyNames()) {
            struct stat info{};
            if (::fstatat(folder.Fd(), entry.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
                || ::unlinkat(folder.Fd(), entry.constData(), 0) != 0)
                failed = true;
        }
    }
    // Only an empty folder can be removed this way: a file with another name, or a copy that could
    // not be deleted, keeps the folder and gives -1.
    if (::unlinkat(parent, name, AT_REMOVEDIR) != 0)
        failed = true;
    return failed ? -1 : 0;
}

// Below this many bytes free for the user, no copy of a project fits.
constexpr unsigned long long kLeastFreeBytes = 64 * 1024;

// The tests run from the volume to the folder to the space left, and the first that applies names
// the trouble. Unknown means that none of them explains the failed write.
FolderTrouble WhyFolderNotWritable(const QByteArray& path)
{
    struct statvfs volume{};
    if (::statvfs(path.constData(), &volume) != 0)
        return FolderTrouble::Unknown;
    if (volume.f_flag & ST_RDONLY)
        return FolderTrouble::ReadOnly;
    struct stat info{};
    // Another user's folder counts as NoPermission even where its mode would let us write, in line
    // with IsOwnFolder, which refuses it too.
    if (::stat(path.constData(), &info) == 0 && info.st_uid != ::getuid())
        return FolderTrouble::NoPermission;
    // Making an entry in a folder needs both the right to write and the right to search it.
    if (::access(path.constData(), W_OK | X_OK) != 0)
        return errno == EROFS ? FolderTrouble::ReadOnly : FolderTrouble::NoPermission;
    // The cast comes before the product so that it is computed in the wide type. With blocks of
    // 4096 bytes, 15 free ones (61440) are too few, and 16 (65536) just pass.
    if ((unsigned long long)volume.f_bavail * volume.f_frsize < kLeastFreeBytes)
        return FolderTrouble::NoSpace;
    return FolderTrouble::Unknown;
}

} // namespace

// Climbs from the slot to the first entry that exists. With /a/b/c and /a/b missing, the folder /a
// decides; were /a/b a file, looking up /a/b/c would fail with ENOTDIR and the next round would
// answer NotAFolder.
FolderTrouble WhyNotWritable(const QString& slot)
{
    QString path = slot;
    for (;;) {
        const QByteArray native = Native(path);
        struct stat info{};
        if (::lstat(native.constData(), &info) == 0)
            return S_ISDIR(info.st_mode) ? WhyFolderNotWritable(native) : FolderTrouble::NotAFolder;
        // A missing entry was to be made in its parent.
        const QString parent = QFileInfo(path).path();
        // The topmost folder is its own parent, which ends the climb.
        if ((errno != ENOENT && errno != ENOTDIR) || parent == path)
            return FolderTrouble::Unknown;
        path = parent;
    }
}

QString UsedFolder(const QString& folder)
{
    struct stat info{};
    if (::lstat(Native(folder).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return folder;
    // A link that leads nowhere has an empty canonical path. The link itself is returned then, and
    // IsOwnFolder refuses it as not a folder.
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real.isEmpty() ? folder : real;
}

namespace {

// Returns false in every case, so that a check can report and leave in one statement; error may be
// null.
bool FailWith(const QString& folder, QString* error, const QString& reason)
{
    if (error)
        *error = platform::FormatResStr(kStrAutoSaveFolderUnusable, folder, reason);
    return false;
}

// The system's own words go to the log; the user reads the program's.
bool FailWithSystemError(const QString& folder, QString* error, int code)
{
    qWarning().noquote() << folder << std::strerror(code);
    return FailWith(folder, error, SystemErrorText(code));
}

} // namespace

bool IsOwnFolder(const QString& folder, QString* error)
{
    struct stat info{};
    if (::lstat(Native(folder).constData(), &info) != 0)
        return FailWithSystemError(folder, error, errno);
    if (!S_ISDIR(info.st_mode))
        return FailWith(folder, error, platform::LoadStr(kStrNotAFolder));
    if (info.st_uid != ::getuid())
        return FailWith(folder, error, platform::LoadStr(kStrFolderOfAnotherUser));
    return true;
}

bool PrepareFolder(const QString& folder, QString* error)
{
    // Made here, the folder is the user's alone; an existing one (also where
    // a link led) keeps the mode its owner gave it.
    if (::mkdir(Native(folder).constData(), 0700) == 0)
        return true;
    // Something already lies at the path, perhaps a file or a link, so IsOwnFolder has to judge
    // it. A missing parent ends here as an error, for mkdir makes one level only.
    if (errno != EEXIST)
        return FailWithSystemError(folder, error, errno);
    return IsOwnFolder(folder, error);
}

bool IsRegularFile(const QString& path)
{
    struct stat info{};
    return ::lstat(Native(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

int32_t DeleteAutoSaveFiles(const QString& folder, const QStringList& keep)
{
    OpenFolder open(AT_FDCWD, Native(folder).constData());
    if (!open.IsOpen())
        return errno == ENOENT ? 0 : -1;
    bool failed = false;
    for (const QByteArray& name : open.CopyNames()) {
        // Names in keep are bare entry names without a path, and one of them spares a folder as
        // well as a file.
        if (keep.contains(QFile::decodeName(name)))
            continue;
        struct stat info{};
        if (::fstatat(open.Fd(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            failed = true;
        } else if (S_ISDIR(info.st_mode)) {
            // The deletion stands to the left of the || so that it still runs when an earlier
            // entry has failed.
            failed = DeleteAutoSaveFolderAt(open.Fd(), name.constData()) != 0 || failed;
        } else if (!S_ISREG(info.st_mode) || ::unlinkat(open.Fd(), name.constData(), 0) != 0) {
            failed = true;
        }
    }
    return failed ? -1 : 0;
}

int32_t DeleteAutoSaveFolder(const QString& folder)
{
    return DeleteAutoSaveFolderAt(AT_FDCWD, Native(folder).constData());
}

} // namespace autosave
