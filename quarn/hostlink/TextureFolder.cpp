/*
 * Prepares the folder that a transfer's pictures are written to and later empties it of them.
 * Preparation chooses a base, makes the missing folders and returns a path that file names can be
 * appended to directly. Deletion opens the folder once and does its checks and removals through
 * that descriptor. Both report through an optional log function.
 */
#include "TextureFolder.h"

#include "files/DataFolders.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

void Write(const std::function<void(const QString&)>& log, const QString& line)
{
    if (log)
        log(line);
}

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Makes the folder when it is missing (0700 for a new one); false when it
// cannot be made or is not a folder.
bool MakeFolder(const QString& path, const std::function<void(const QString&)>& log)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) == 0)
        return true;
    // An existing path is accepted only if it is itself a folder; lstat does not follow a link, so
    // a link to a folder is refused.
    struct stat info{};
    if (errno == EEXIST && ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    Write(log, QStringLiteral("InsertIntoDomal - CreateDirectory %1 failed, error: %2").arg(path, SystemError()));
    return false;
}

bool EndsWith(const char* name, const char* suffix)
{
    const size_t length = std::strlen(name);
    const size_t suffixLength = std::strlen(suffix);
    // The name must be longer than the suffix, so a file called just ".bmp" does not match. Case
    // is ignored: "Wall.BMP" does.
    return length > suffixLength && ::strcasecmp(name + length - suffixLength, suffix) == 0;
}

} // namespace

QString PrepareTextureFolder(const QString& tempDir, const std::function<void(const QString&)>& log)
{
    QString base = QDir::cleanPath(tempDir);
    QString folder;
    // mkdir makes one level at a time, so TempDir is made before its subfolder, and TempDir's own
    // parent must already exist.
    if (!tempDir.isEmpty() && QDir::isAbsolutePath(tempDir)) {
        if (!MakeFolder(base, log))
            return QString();
        folder = base + QStringLiteral("/Textures");
    } else {
        base = platform::RuntimeFolder();
        if (base.isEmpty())
            return QString();
        folder = base + QStringLiteral("/quarn-textures");
    }
    return MakeFolder(folder, log) ? folder + QLatin1Char('/') : QString();
}

void DeleteTextures(const QString& folder, bool bmp, const std::function<void(const QString&)>& log)
{
    if (folder.isEmpty())
        return;
    Write(log, QStringLiteral("DeleteTextures: %1 - begin").arg(folder));
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        // closedir also closes the descriptor it was given, so the listing gets a duplicate and fd
        // stays open for the deletions.
        const int listing = ::dup(fd);
        DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
        // fdopendir takes over the descriptor only on success; after a failure it must be closed
        // here.
        if (!dir && listing >= 0)
            ::close(listing);
        QList<QByteArray> names;
        // Names are collected first, so that no entry is removed while the folder is still being
        // listed.
        while (dir) {
            const dirent* entry = ::readdir(dir);
            if (!entry)
                break;
            if (EndsWith(entry->d_name, bmp ? ".bmp" : ".jpg"))
                names.append(QByteArray(entry->d_name));
        }
        if (dir)
            ::closedir(dir);
        for (const QByteArray& name : names) {
            struct stat info{};
            // Type check and removal go by name relative to fd, so they stay in the opened folder
            // even if its path is renamed meanwhile.
            if (::fstatat(fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
                continue;
            if (::unlinkat(fd, name.constData(), 0) != 0)
                Write(log, QStringLiteral("DeleteTexture %1 failed, error: %2")
                               .arg(folder + QFile::decodeName(name), SystemError()));
        }
        ::close(fd);
    }
    Write(log, QStringLiteral("DeleteTextures: %1 - finish").arg(folder));
}
