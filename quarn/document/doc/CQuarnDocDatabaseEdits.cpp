/*
 * Passes edits of the catalogue tiles, the rasters, the patterns and the laid areas on to the
 * lists that hold them. The catalogue functions work on the tile list in m_tileDatabases, the area
 * and pattern functions on m_project. Where an area takes or gives up a pattern, the pattern's use
 * count is moved along with it. The counting functions hand the document itself to free functions,
 * together with the project's area list. No function here sets the modified flag itself, so a
 * caller that needs the project marked as changed has to do that.
 */
#include "doc/CQuarnDoc.h"

#include "doc/RasterReference.h"

#include "area/CTileArea.h"
#include "counts/LaidTiles.h"
#include "pattern/CPattern.h"
#include "tables/AreaBudget.h"
#include "tables/LayingBudget.h"
#include "tile/CAreaTile.h"

void CQuarnDoc::SortCatalogueTiles(int32_t key)
{
    CTileList& tiles = m_tileDatabases.catalogueTiles;
    // The key is stored on the list because Sort() takes no argument; the icons come last, from
    // the sorted order.
    tiles.sortKey = key;
    tiles.Sort();
    tiles.RebuildIcons();
}

void CQuarnDoc::RebuildCatalogueIcons() { m_tileDatabases.catalogueTiles.RebuildIcons(); }

void CQuarnDoc::StepCatalogueTiles(int32_t steps)
{
    CTileList& tiles = m_tileDatabases.catalogueTiles;
    // The list gets a positive count in either direction: -3 becomes StepBack(3), and 0 leaves the
    // list alone.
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
    // first is null here when the list is empty or none of its tiles is visible, and the list is
    // then given null as its current tile.
    tiles.SetCurrent(first);
}

void CQuarnDoc::SwitchTileFilter(bool on)
{
    m_tileDatabases.filterOn = on;
    ApplyTileFilter();
}

void CQuarnDoc::SetLayingRaster(int32_t stepX, int32_t stepY, QPoint referenceFromLowerLeft)
{
    RasterGrid& raster = m_project.paveEnv.raster;
    raster.stepX = stepX;
    raster.stepY = stepY;
    // The point is measured from the lower left corner, so it goes through PlaceRasterReference;
    // SetRasterReference stores refX and refY as given.
    PlaceRasterReference(m_project, referenceFromLowerLeft);
}

void CQuarnDoc::SetPatternRaster(int32_t stepX, int32_t stepY)
{
    m_project.patternEnv.raster.stepX = stepX;
    m_project.patternEnv.raster.stepY = stepY;
}

void CQuarnDoc::SetPatternWorkspace(int32_t width, int32_t height)
{
    m_project.patternWorkspaceWidth = width;
    m_project.patternWorkspaceHeight = height;
}

void CQuarnDoc::UpdatePatternThumbnails(int32_t which, bool crop) { m_project.patterns.UpdateThumbnails(which, crop); }

void CQuarnDoc::ReleaseAreaPattern(const CTileArea& area)
{
    // patternID stands for a counted use only while paveType is kPattern; for another kind of area
    // no count is touched.
    if (area.paveType == CTileArea::kPattern)
        m_project.patterns.ReleaseUse(area.patternID);
}

void CQuarnDoc::LayAreaWithPattern(CTileArea& area, int32_t patternId)
{
    // The same pattern laid again keeps its one use: released, then taken.
    ReleaseAreaPattern(area);
    m_project.patterns.AddUse(patternId);
    // Written last, because the release above reads the old number from this field.
    area.patternID = patternId;
}

LayingBudgetTables CQuarnDoc::CountLayingBudget(CBrandLinkList& brands)
{
    return BuildLayingBudget(m_project.tileAreas, *this, brands);
}

AreaBudgetTables CQuarnDoc::CountAreaBudget(CTileArea& area, CBrandLinkList* brands)
{
    return BuildAreaBudget(area, m_project.tileAreas, *this, brands);
}

void CQuarnDoc::CountLaidTiles(CTileArea& area, const std::function<void(const LaidTileUse&)>& use)
{
    ForEachLaidTile(area, m_project.tileAreas, *this, use);
}

void CQuarnDoc::AddTileArea(CTileArea* area, bool select, bool addToSelection)
{
    m_project.tileAreas.Add(area, select, addToSelection);
}

void CQuarnDoc::RemoveAllAreas() { m_project.tileAreas.RemoveAll(); }

void CQuarnDoc::MakeAreaActive(CTileArea* area) { m_project.tileAreas.activeArea = area; }

bool CQuarnDoc::SelectAreaAt(bool add, int32_t x, int32_t y) { return m_project.tileAreas.SelectAt(add, x, y); }

CPattern* CQuarnDoc::AddPattern(std::unique_ptr<CPattern> pattern)
{
    return m_project.patterns.AddNew(std::move(pattern));
}

void CQuarnDoc::MakePatternActive(CPattern* pattern) { m_project.patterns.SetActive(pattern); }

void CQuarnDoc::SetCatalogueTile(std::unique_ptr<CAreaTile> tile)
{
    CTileList& tiles = m_tileDatabases.catalogueTiles;
    tiles.RemoveAll();
    // The list takes over ownership with release(); the tile is then its only entry and becomes
    // the current one.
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
