#pragma once

#include <QString>

#include <optional>

class CAreaTile;

// The tile's texture file as the file system names it: the database's
// texture folder and the tile's file under [Default paths] TextureDir, found
// the way stored paths are found (either separator, any case, a drive letter
// looked up in the texture folder). nullopt when the tile has no open
// database, the file is missing, or the catalogue's folder or file lead out
// of the texture folder. Every reader of a tile's picture goes through it.
std::optional<QString> TileTextureFile(const CAreaTile& tile);
