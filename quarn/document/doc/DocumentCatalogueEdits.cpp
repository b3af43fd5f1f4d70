/*
 * Acts on the loaded catalogue tiles without reading the database file: sorting, stepping, turning
 * and previewing the current tile, and switching the filter. The methods share the tile list and
 * its current tile, which may be null.
 */
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentServices.h"
#include "doc/DocumentDatabases.h"

#include "catalogue/CTileDatabase.h"
#include "host/CTileFilter.h"
#include "tile/CAreaTile.h"

#include <cmath>

void DocumentCatalogue::SortCatalogueTiles(int32_t key)
{
    m_tiles.sortKey = key;
    m_tiles.Sort();
    m_tiles.RebuildIcons();
}

void DocumentCatalogue::RebuildCatalogueIcons() { m_tiles.RebuildIcons(); }

void DocumentCatalogue::StepCatalogueTiles(int32_t steps)
{
    if (steps > 0)
        m_tiles.StepForward(steps);
    else if (steps < 0)
        m_tiles.StepBack(-steps);
}

// If no tile is visible the loop ends at null, and the list is left without a current tile.
void DocumentCatalogue::MakeFirstVisibleTileCurrent()
{
    CAreaTile* first = m_tiles.Head();
    while (first && !first->visible)
        first = first->next;
    m_tiles.SetCurrent(first);
}

const CAreaTile* DocumentCatalogue::TurnCurrentCatalogueTile(float rotation)
{
    CAreaTile* tile = m_tiles.Current();
    if (!tile)
        return nullptr;
    // Adding 360 before the remainder avoids a negative turn: from 270 to 0 gives 0 - 270 + 360 =
    // 90.
    const float turn = std::fmod(rotation - tile->tileRotation + 360.0f, 360.0f);
    if (turn != 0.0f)
        tile->TurnPicture(turn);
    tile->tileRotation = rotation;
    return tile;
}

void DocumentCatalogue::PrepareCurrentTilePreview()
{
    CAreaTile* tile = m_tiles.Current();
    // Preparation is done once per tile; later calls return here.
    if (!tile || tile->IsPreviewPrepared())
        return;
    tile->ComputePreviewSize();
    tile->BuildPixelOutline();
    tile->LoadTexture();
}

void DocumentCatalogue::SwitchTileFilter(bool on)
{
    m_bar.filterOn = on;
    ApplyTileFilter();
}

void DocumentCatalogue::SetActiveDatabaseFilter(const CTileFilter& filter)
{
    // Copies into the filter the database already has; without one nothing is stored.
    if (CTileDatabase* active = Databases().activeDatabase; active && active->filter)
        *active->filter = filter;
}
