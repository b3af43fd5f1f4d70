#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentServices.h"
#include "doc/DocumentDatabases.h"

#include "catalogue/CTileDatabase.h"
#include "host/CTileFilter.h"
#include "tile/CAreaTile.h"

#include <cmath>

void DocumentCatalogue::SortCatalogueTiles(int32_t key)
{
    CTileList& tiles = Databases().catalogueTiles;
    tiles.sortKey = key;
    tiles.Sort();
    tiles.RebuildIcons();
}

void DocumentCatalogue::RebuildCatalogueIcons() { Databases().catalogueTiles.RebuildIcons(); }

void DocumentCatalogue::StepCatalogueTiles(int32_t steps)
{
    CTileList& tiles = Databases().catalogueTiles;
    if (steps > 0)
        tiles.StepForward(steps);
    else if (steps < 0)
        tiles.StepBack(-steps);
}

void DocumentCatalogue::MakeFirstVisibleTileCurrent()
{
    CTileList& tiles = Databases().catalogueTiles;
    CAreaTile* first = tiles.Head();
    while (first && !first->visible)
        first = first->next;
    tiles.SetCurrent(first);
}

const CAreaTile* DocumentCatalogue::TurnCurrentCatalogueTile(float rotation)
{
    CAreaTile* tile = Databases().catalogueTiles.Current();
    if (!tile)
        return nullptr;
    const float turn = std::fmod(rotation - tile->tileRotation + 360.0f, 360.0f);
    if (turn != 0.0f)
        tile->TurnPicture(turn);
    tile->tileRotation = rotation;
    return tile;
}

void DocumentCatalogue::PrepareCurrentTilePreview()
{
    CAreaTile* tile = Databases().catalogueTiles.Current();
    if (!tile || tile->IsPreviewPrepared())
        return;
    tile->ComputePreviewSize();
    tile->BuildPixelOutline();
    tile->LoadTexture();
}

void DocumentCatalogue::SwitchTileFilter(bool on)
{
    Databases().filterOn = on;
    ApplyTileFilter();
}

void DocumentCatalogue::SetActiveDatabaseFilter(const CTileFilter& filter)
{
    if (CTileDatabase* active = Databases().activeDatabase; active && active->filter)
        *active->filter = filter;
}
