#include "doc/CQuarnDoc.h"

#include "catalogue/CTileDatabase.h"
#include "host/CTileFilter.h"
#include "tile/CAreaTile.h"

#include <cmath>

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

const CAreaTile* CQuarnDoc::TurnCurrentCatalogueTile(float rotation)
{
    CAreaTile* tile = m_tileDatabases.catalogueTiles.Current();
    if (!tile)
        return nullptr;
    const float turn = std::fmod(rotation - tile->tileRotation + 360.0f, 360.0f);
    if (turn != 0.0f)
        tile->TurnPicture(turn);
    tile->tileRotation = rotation;
    return tile;
}

void CQuarnDoc::SwitchTileFilter(bool on)
{
    m_tileDatabases.filterOn = on;
    ApplyTileFilter();
}


int32_t CQuarnDoc::OpenAddedDatabase(int32_t identifier)
{
    CTileDatabase* database = HeldDatabase(identifier);
    if (!database)
        return kDatabaseSlotEmpty;
    const int32_t result = OpenTileDatabase(*database, Ui());
    if (result != 0)
        return result;
    database->SelectProgramLanguage();
    LoadLookupTables(*database);
    return 0;
}

void CQuarnDoc::SetDatabaseAlias(int32_t identifier, const QString& alias)
{
    if (CTileDatabase* database = HeldDatabase(identifier))
        database->alias = alias;
}

void CQuarnDoc::SetDatabaseTextures(int32_t identifier, const QString& textures)
{
    CTileDatabase* database = HeldDatabase(identifier);
    if (!database)
        return;
    database->textures = textures;
    SetModifiedFlag();
}

void CQuarnDoc::SetDatabaseLanguage(int32_t identifier, int32_t position)
{
    CTileDatabase* database = HeldDatabase(identifier);
    if (!database)
        return;
    database->SetLanguage(position);
    LoadLookupTables(*database);
    ReloadDatabaseTiles(identifier);
    SetModifiedFlag();
}

void CQuarnDoc::SetActiveDatabaseFilter(const CTileFilter& filter)
{
    if (CTileDatabase* active = m_tileDatabases.activeDatabase; active && active->filter)
        *active->filter = filter;
}
