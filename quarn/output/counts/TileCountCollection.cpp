/*
 * Gathers the tiles of a project's areas into a count list, with AddTileCount turning each tile
 * reported for an area into calls on the list. CollectTileCounts starts from an empty list and
 * recounts the areas, while AddTileCounts adds one area's stored counts to what the list already
 * holds.
 */
#include "TileCountCollection.h"

#include "LaidTiles.h"

#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "records/CTileCountList.h"
#include "tile/CAreaTile.h"
#include "tile/TileTextureFile.h"

namespace {

void AddTileCount(CTileCountList& list, const LaidTileUse& use)
{
    // Without the tile object there is no title or price to file the count under.
    if (!use.tile)
        return;
    const CAreaTile& tile = *use.tile;
    list.AddCount(tile.title, tile.databaseName, tile.brandFull, tile.brand, tile.supplyNumber, tile.width,
                  tile.height, use.count, use.cutCount, KCount(tile, use.area, use.count), tile.price, tile.currency);
    // This call names no tile, so it has to follow the AddCount of the same tile.
    list.SetCurrentNames(tile.family, tile.serie, TileTextureFile(tile).value_or(QString()));
}

} // namespace

int32_t CollectTileCounts(CTileCountList* list, CTileAreaList& areas, IProjectLists& patterns)
{
    if (!list)
        return -1;
    list->RemoveAll();
    for (CTileArea* area = areas.firstArea; area; area = area->nextArea)
        ForEachLaidTile(*area, areas, patterns, [list](const LaidTileUse& use) { AddTileCount(*list, use); });
    return 0;
}

void AddTileCounts(CTileCountList& list, const CTileArea& area, IProjectLists& patterns)
{
    ForEachCountedTile(area, patterns, [&list](const LaidTileUse& use) { AddTileCount(list, use); });
}
