/*
 * Passes two strings from one process to another through a small ini file with a fixed name. A
 * write fills a temporary file and renames it over the old one, so a reader sees either the
 * earlier values or the complete new ones. A failed write also removes an earlier hand-over, lest
 * the reader pick up outdated values. Taking checks the file's kind and owner, reads it and then
 * deletes it.
 */
#include "EditorHandOver.h"

#include "files/Paths.h"
#include "ini/ProfileFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFileName = QStringLiteral("quarnedit-startup.ini");
constexpr char16_t kSection[] = u"Startup";

// The values go into the file as they are, so a line break would start a new line that reads as
// another key or section.
bool HasLineBreak(const QString& value)
{
    return value.contains(u'\n') || value.contains(u'\r');
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    // A write may take only part of the bytes, or be interrupted by a signal; the loop goes on
    // from what is done.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    // Flushed before the rename, so that a crash does not leave the final name on unfinished
    // content.
    return ::fsync(fd) == 0;
}

// mkstemp creates the file with the rights 0600, so the values are never
// readable by others, not even for a moment.
bool WritePrivateFile(const QString& path, const QByteArray& bytes)
{
    // The temporary file lies beside the target because a rename works only within one file
    // system.
    QByteArray temp = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(temp.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    ::unlink(temp.constData());
    return false;
}

} // namespace

QString EditorHandOverPath(const QString& runtimeFolder)
{
    return platform::JoinPath(runtimeFolder, kFileName);
}

bool WriteEditorHandOver(const QString& runtimeFolder, const EditorHandOver& values)
{
    if (runtimeFolder.isEmpty() || HasLineBreak(values.database) || HasLineBreak(values.textureDir)) {
        RemoveEditorHandOver(runtimeFolder);
        return false;
    }
    // Both values are filled in by one call, so a "%2" inside the database path stays as it is.
    const QString text = QStringLiteral("[Startup]\nDatabase=%1\nTextureDir=%2\n")
                             .arg(values.database, values.textureDir);
    if (WritePrivateFile(EditorHandOverPath(runtimeFolder), text.toUtf8()))
        return true;
    RemoveEditorHandOver(runtimeFolder);
    return false;
}

bool RemoveEditorHandOver(const QString& runtimeFolder)
{
    const QString path = EditorHandOverPath(runtimeFolder);
    return !QFileInfo::exists(path) || QFile::remove(path);
}

std::optional<EditorHandOver> TakeEditorHandOver(const QString& runtimeFolder)
{
    const QString path = EditorHandOverPath(runtimeFolder);
    struct stat info {};
    // Unlike stat, lstat describes a link itself, so a link fails the regular file test below.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    std::optional<EditorHandOver> values;
    if (S_ISREG(info.st_mode) && info.st_uid == ::getuid()) {
        const platform::ProfileFile file(path);
        values = EditorHandOver{file.ReadString(kSection, u"Database"),
                                file.ReadString(kSection, u"TextureDir")};
    }
    // Removed even when it was refused; for a link this deletes the link and not its target.
    QFile::remove(path);
    return values;
}
