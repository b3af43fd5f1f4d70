// What a project put together outside the editor (a sample, a test, a
// benchmark) is given, one part at a time.
#include "doc/DocumentSetUp.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentCatalogueBar.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentHostBinding.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/DocumentDatabases.h"

#include "area/CTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "contour/CAreaContour.h"
#include "pattern/CPattern.h"
#include "tile/CAreaTile.h"
#include "tilelist/CTileList.h"

// Writes a project's state directly into the document's parts: patterns, areas, walls and raster
// into the project, records and indexes into the databases, one tile into the catalogue. Each step
// stands alone, so a caller combines them in the order it needs. The setters for counts, indexes
// and active pointers store the value as given, and keeping these in step with the databases and
// patterns put in is up to the caller.
CPattern* DocumentSetUp::AddPattern(int32_t id, const QString& name, bool makeActive)
{
    return Project().patterns.Add(id, name, makeActive);
}

void DocumentSetUp::AddWallOutline(std::unique_ptr<CAreaContour> wall)
{
    // The wall has to be in the list before the two regions are built, or they would be built
    // without it.
    Project().walls.push_back(std::move(wall));
    Doc().BuildWallRegion();
    Doc().BuildWallSurfaceRegion();
}

void DocumentSetUp::SetOpenDatabaseCount(int32_t count) { Databases().openCount = count; }

void DocumentSetUp::SetCatalogueBoxItems(int32_t brandIndex, int32_t familyIndex)
{
    m_catalogueBar.brand.index = brandIndex;
    m_catalogueBar.family.index = familyIndex;
}

void DocumentSetUp::SetHostBinding(bool linked, bool isDomalProject)
{
    m_hostBinding.linked = linked;
    m_hostBinding.isDomalProject = isDomalProject;
}

void DocumentSetUp::AddTileArea(CTileArea* area, bool select, bool addToSelection)
{
    Project().tileAreas.Add(area, select, addToSelection);
}

void DocumentSetUp::RemoveAllAreas() { Project().tileAreas.RemoveAll(); }

void DocumentSetUp::MakeAreaActive(CTileArea* area) { Project().tileAreas.activeArea = area; }

CPattern* DocumentSetUp::AddPattern(std::unique_ptr<CPattern> pattern)
{
    return Project().patterns.AddNew(std::move(pattern));
}

void DocumentSetUp::MakePatternActive(CPattern* pattern) { Project().patterns.SetActive(pattern); }

void DocumentSetUp::SetCatalogueTile(std::unique_ptr<CAreaTile> tile)
{
    CTileList& tiles = CatalogueTiles();
    // Emptying the list first makes the appended tile its head, so the head can be made current
    // without a search.
    tiles.RemoveAll();
    tiles.Append(tile.release());
    tiles.SetCurrent(tiles.Head());
}

void DocumentSetUp::MakeDatabaseActive(CTileDatabase* database) { Databases().activeDatabase = database; }

void DocumentSetUp::SetActiveDatabaseIndex(int32_t index) { Databases().activeIndex = index; }

void DocumentSetUp::SetRasterReference(QPoint reference)
{
    Project().paveEnv.raster.refX = reference.x();
    Project().paveEnv.raster.refY = reference.y();
}

void DocumentSetUp::SetWorkspaceSize(int32_t width, int32_t height)
{
    Project().workspaceWidth = width;
    Project().workspaceHeight = height;
}

void DocumentSetUp::AddWall(std::unique_ptr<CAreaContour> wall) { Project().walls.push_back(std::move(wall)); }

void DocumentSetUp::PlaceDatabase(std::unique_ptr<CTileDatabase> database)
{
    // Read before the move, since the pointer is null afterwards. The identifier must be a valid
    // slot number, and a record already in that slot is destroyed by the assignment.
    const int32_t slot = database->identifier;
    Databases().bySlot[slot] = std::move(database);
}
