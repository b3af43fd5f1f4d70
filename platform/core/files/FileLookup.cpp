/*
 * Finds existing entries whose spelling may differ in case from the name asked for. FindInFolder
 * does the matching within one folder. ResolveStoredPath calls it once for a path with a drive
 * letter, and otherwise part by part through ResolveCaseInsensitively; FindLibrary calls it with
 * the file name it builds.
 */
#include "files/FileLookup.h"

#include "files/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace platform {
namespace {

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && LastPathSeparator(name) < 0;
}

// Walks the parts of a file-system path from its start, taking for each
// part the entry of that spelling or else one that differs only in case.
std::optional<QString> ResolveCaseInsensitively(const QString& path)
{
    const bool absolute = path.startsWith(u'/');
    QString resolved = absolute ? QStringLiteral("/") : QString();
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // FindInFolder refuses these two names, so they are appended as they stand.
        if (part == u"." || part == u"..") {
            resolved = JoinPath(resolved, part);
            continue;
        }
        const std::optional<QString> found =
            FindInFolder(resolved.isEmpty() ? QStringLiteral(".") : resolved, part);
        if (!found)
            return std::nullopt;
        // Only the file name is taken from the match, so the "." searched at the start of a
        // relative path does not get into the result.
        resolved = JoinPath(resolved, QFileInfo(*found).fileName());
    }
    // Needed although each named part was found: a closing ".." was appended untested, and "/" has
    // no parts at all.
    if (resolved.isEmpty() || !QFileInfo::exists(resolved))
        return std::nullopt;
    return resolved;
}

} // namespace

std::optional<QString> FindInFolder(const QString& folder, const QString& name)
{
    if (!IsPlainName(name))
        return std::nullopt;
    const QDir dir(ToFileSystemPath(folder));
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    // Hidden and system entries are listed too, so that they can match. The order by name settles
    // which entry wins when several differ from the name only in case.
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return std::nullopt;
}

std::optional<QString> ResolveStoredPath(const QString& storedPath, const QString& kindFolder)
{
    if (storedPath.isEmpty())
        return std::nullopt;
    if (HasDriveLetter(storedPath))
        return FindInFolder(kindFolder, PathFileNamePart(storedPath));
    return ResolveCaseInsensitively(ToFileSystemPath(storedPath));
}

std::optional<QString> FindLibrary(const QString& programFolder, const QString& dllName)
{
    QString base = dllName;
    // "Tiles.DLL" gives "Tiles" and so "libTiles.so"; a name without the ending is used whole.
    if (base.endsWith(u".dll", Qt::CaseInsensitive))
        base.chop(4);
    // Tested before the name is built: an empty base would give "lib.so" and ".." would give
    // "lib...so", both plain names to FindInFolder.
    if (!IsPlainName(base))
        return std::nullopt;
    const QString fileName = QStringLiteral("lib") + base + QStringLiteral(".so");
    const std::optional<QString> found = FindInFolder(programFolder, fileName);
    if (!found || !QFileInfo(*found).isFile())
        return std::nullopt;
    return QFileInfo(*found).absoluteFilePath();
}

} // namespace platform
