/*
 * Lists the pictures of a source tree by walking exactly three folder levels and keeping the
 * "*.jpg" files of the third. Each level is listed in name order, which fixes the order of the
 * entries, and each path is checked against the source folder before anything below it is read.
 * Counting does the same full walk, so it costs as much as listing.
 */
#include "PictureTree.h"

#include "files/Containment.h"

#include <QDir>
#include <QFileInfo>

namespace {

QStringList SubFolders(const QDir& folder)
{
    return folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList Pictures(const QDir& folder)
{
    // Name filters match without regard to case.
    return folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

} // namespace

std::vector<PictureEntry> ListPictures(const QString& sourceFolder)
{
    std::vector<PictureEntry> entries;
    const QDir source(sourceFolder);
    // An empty path needs its own test: QDir takes it as the current folder, which exists.
    if (sourceFolder.isEmpty() || !source.exists())
        return entries;
    for (const QString& brand : SubFolders(source)) {
        const QDir brandDir(source.filePath(brand));
        if (!platform::IsPathUnderRoot(sourceFolder, brandDir.path()))
            continue;
        for (const QString& family : SubFolders(brandDir)) {
            const QDir familyDir(brandDir.filePath(family));
            if (!platform::IsPathUnderRoot(sourceFolder, familyDir.path()))
                continue;
            for (const QString& serie : SubFolders(familyDir)) {
                const QDir serieDir(familyDir.filePath(serie));
                if (!platform::IsPathUnderRoot(sourceFolder, serieDir.path()))
                    continue;
                for (const QString& file : Pictures(serieDir)) {
                    const QString path = serieDir.filePath(file);
                    if (!platform::IsPathUnderRoot(sourceFolder, path))
                        continue;
                    // Only the last extension is cut: "c.b.JPG" gives the name "c.b".
                    entries.push_back({path, QFileInfo(file).completeBaseName(), brand, family, serie});
                }
            }
        }
    }
    return entries;
}

int32_t CountPictures(const QString& sourceFolder)
{
    return static_cast<int32_t>(ListPictures(sourceFolder).size());
}

QString CatalogNameOfFolder(const QString& folderName)
{
    const qsizetype dot = folderName.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts, so "A.B.2024" gives "A.B".
    return dot < 0 ? folderName : folderName.left(dot);
}

QString FolderPartOf(const PictureEntry& entry)
{
    const QChar separator = QLatin1Char('\\');
    // The trailing separator lets callers append the file name directly.
    return entry.brandFolder + separator + entry.familyFolder + separator + entry.serieFolder + separator;
}
