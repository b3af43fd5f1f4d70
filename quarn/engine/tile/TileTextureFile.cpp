/*
 * Joins the catalogue's folder for the tile's database with the tile's file name, passes the
 * result through PathUnderRoot, and looks the file up only if that returned a path; each failed
 * step ends in nullopt.
 */
#include "tile/TileTextureFile.h"

#include "host/IEngineSettings.h"
#include "host/ITileCatalogue.h"
#include "tile/CAreaTile.h"

#include "files/Containment.h"
#include "files/FileLookup.h"
#include "files/Paths.h"

std::optional<QString> TileTextureFile(const CAreaTile& tile)
{
    QString folder;
    if (tile.databaseNumber == -1 || !tile.Host().catalogue.TileDatabaseTextureFolder(tile.databaseNumber, folder))
        return std::nullopt;
    const QString root = platform::ToFileSystemPath(tile.Host().settings.SettingValue("Default paths", "TextureDir"));
    const std::optional<QString> inside = platform::PathUnderRoot(root, folder + u'\\' + tile.textureFile);
    return inside ? platform::ResolveStoredPath(*inside, root) : std::nullopt;
}
