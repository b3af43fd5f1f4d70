// What a project put together outside the editor (a sample, a test, a
// benchmark) is given, one part at a time.
#include "doc/CQuarnDoc.h"

#include "area/CTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "contour/CAreaContour.h"
#include "pattern/CPattern.h"
#include "tile/CAreaTile.h"

CPattern* CQuarnDoc::AddPattern(int32_t id, const QString& name, bool makeActive)
{
    return m_project.patterns.Add(id, name, makeActive);
}

// The wall has to be in the list before the two regions are built from it. AddWall further down
// only appends, so a caller of that one has to see to the regions itself.
void CQuarnDoc::AddWallOutline(std::unique_ptr<CAreaContour> wall)
{
    m_project.walls.push_back(std::move(wall));
    BuildWallRegion();
    BuildWallSurfaceRegion();
}

void CQuarnDoc::SetOpenDatabaseCount(int32_t count) { m_tileDatabases.openCount = count; }

void CQuarnDoc::SetCatalogueBoxItems(int32_t brandIndex, int32_t familyIndex)
{
    m_tileDatabases.brandIndex = brandIndex;
    m_tileDatabases.familyIndex = familyIndex;
}

void CQuarnDoc::SetHostBinding(bool linked, bool isDomalProject)
{
    m_hostBinding.linked = linked;
    m_hostBinding.isDomalProject = isDomalProject;
}

// The list takes the area over, as it does in CreateAreaInRegion, so the caller must not delete
// it.
void CQuarnDoc::AddTileArea(CTileArea* area, bool select, bool addToSelection)
{
    m_project.tileAreas.Add(area, select, addToSelection);
}

void CQuarnDoc::RemoveAllAreas() { m_project.tileAreas.RemoveAll(); }

// Only the active pointer changes; the selection stays as it is.
void CQuarnDoc::MakeAreaActive(CTileArea* area) { m_project.tileAreas.activeArea = area; }

CPattern* CQuarnDoc::AddPattern(std::unique_ptr<CPattern> pattern)
{
    return m_project.patterns.AddNew(std::move(pattern));
}

void CQuarnDoc::MakePatternActive(CPattern* pattern) { m_project.patterns.SetActive(pattern); }

void CQuarnDoc::SetCatalogueTile(std::unique_ptr<CAreaTile> tile)
{
    CTileList& tiles = m_tileDatabases.catalogueTiles;
    // The list is emptied first, so the given tile is the only one and Head is sure to find it.
    // Its ownership passes to the list through release.
    tiles.RemoveAll();
    tiles.Append(tile.release());
    tiles.SetCurrent(tiles.Head());
}

void CQuarnDoc::MakeDatabaseActive(CTileDatabase* database) { m_tileDatabases.activeDatabase = database; }

void CQuarnDoc::SetActiveDatabaseIndex(int32_t index) { m_tileDatabases.activeIndex = index; }

void CQuarnDoc::SetRasterReference(QPoint reference)
{
    m_project.paveEnv.raster.refX = reference.x();
    m_project.paveEnv.raster.refY = reference.y();
}

void CQuarnDoc::SetWorkspaceSize(int32_t width, int32_t height)
{
    m_project.workspaceWidth = width;
    m_project.workspaceHeight = height;
}

void CQuarnDoc::AddWall(std::unique_ptr<CAreaContour> wall) { m_project.walls.push_back(std::move(wall)); }

void CQuarnDoc::PlaceDatabase(std::unique_ptr<CTileDatabase> database)
{
    // The identifier is read before the move, since database is null afterwards. It serves as the
    // slot's index, and a database already held in that slot is replaced.
    const int32_t slot = database->identifier;
    m_tileDatabases.bySlot[slot] = std::move(database);
}
