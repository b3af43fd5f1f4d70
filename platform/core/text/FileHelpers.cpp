/*
 * Tests whether a file can be written and deletes folder trees through POSIX calls.
 * DeleteFolderTree first rules out protected folders, links and non-folders, then lets EmptyFolder
 * clear the contents recursively through descriptors and removes the folder itself last. Its
 * result then depends on whether the folder is gone, not on the single steps.
 */
#include "text/FileHelpers.h"

#include "files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

QByteArray FileSystemName(const QString& path)
{
    return QFile::encodeName(platform::ToFileSystemPath(path));
}

QString RealFolder(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

QString PasswordHome()
{
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

// The names in the open folder, other than "." and "..".
std::vector<std::string> EntryNames(int folder)
{
    std::vector<std::string> names;
    // closedir() also closes the descriptor it works on, so a duplicate is used and the caller's
    // stays open.
    const int listing = dup(folder);
    DIR* dir = listing < 0 ? nullptr : fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            close(listing);
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

// Removes everything inside the open folder, working through descriptors so
// that no link is ever followed, and goes on after each failure. False when
// anything could not be removed.
bool EmptyFolder(int folder)
{
    bool good = true;
    // Names are collected before anything is removed, so deleting does not disturb the directory
    // listing. A folder that cannot be listed gives no names; if it holds entries, removing it
    // then fails.
    for (const std::string& name : EntryNames(folder)) {
        struct stat status {};
        if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            good = false;
            continue;
        }
        if (!S_ISDIR(status.st_mode)) {
            // The removal stands left of && so that it runs even when good is already false.
            good = unlinkat(folder, name.c_str(), 0) == 0 && good;
            continue;
        }
        const int sub = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) {
            good = false;
            continue;
        }
        good = EmptyFolder(sub) && good;
        close(sub);
        good = unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 && good;
    }
    return good;
}

} // namespace

namespace platform {

bool IsRootOrHomeFolder(const QString& path)
{
    QString trimmed = ToFileSystemPath(path);
    while (trimmed.endsWith(u'/'))
        trimmed.chop(1);
    if (path.isEmpty() || trimmed.isEmpty() || (HasDriveLetter(trimmed) && trimmed.size() == 2))
        return true;
    const QString real = RealFolder(trimmed);
    // A path that does not exist resolves to an empty text, and without this exit it would equal a
    // home folder that cannot be resolved.
    if (real.isEmpty())
        return false;
    // The home folder Qt reports and the one in the password database can differ, so both are
    // compared.
    return real == QStringLiteral("/") || real == RealFolder(QDir::homePath()) || real == RealFolder(PasswordHome());
}

} // namespace platform

bool CanWriteFile(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting for a reader when the path is a named pipe.
    const int file = open(FileSystemName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return false;
    close(file);
    return true;
}

int DeleteFolderTree(const QString& folder)
{
    if (platform::IsRootOrHomeFolder(folder))
        return -1;
    const QByteArray name = FileSystemName(folder);
    struct stat status {};
    if (lstat(name.constData(), &status) != 0)
        return errno == ENOENT ? 0 : -1;
    if (!S_ISDIR(status.st_mode))
        return -1;
    const int handle = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return -1;
    EmptyFolder(handle);
    close(handle);
    rmdir(name.constData());
    return lstat(name.constData(), &status) != 0 && errno == ENOENT ? 0 : -1;
}
