#include "doc/CQuarnDoc.h"

#include "tile/CAreaTile.h"

void CQuarnDoc::SortCatalogueTiles(int32_t key)
{
    CTileList& tiles = m_tileDatabases.catalogueTiles;
    tiles.sortKey = key;
    tiles.Sort();
    tiles.RebuildIcons();
}

void CQuarnDoc::RebuildCatalogueIcons() { m_tileDatabases.catalogueTiles.RebuildIcons(); }

void CQuarnDoc::StepCatalogueTiles(int32_t steps)
{
    CTileList& tiles = m_tileDatabases.catalogueTiles;
    if (steps > 0)
        tiles.StepForward(steps);
    else if (steps < 0)
        tiles.StepBack(-steps);
}

void CQuarnDoc::MakeFirstVisibleTileCurrent()
{
    CTileList& tiles = m_tileDatabases.catalogueTiles;
    CAreaTile* first = tiles.Head();
    while (first && !first->visible)
        first = first->next;
    tiles.SetCurrent(first);
}

void CQuarnDoc::SwitchTileFilter(bool on)
{
    m_tileDatabases.filterOn = on;
    ApplyTileFilter();
}

