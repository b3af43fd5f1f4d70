// Compiled by ConstDocumentCheck.cmake once per probe: each PROBE_* case
// tries one change of the project through a const document and must be
// refused by the compiler; PROBE_READ reads the same objects and must
// compile. All cases share these includes, so a case can only fail for its
// own line.
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentTileDatabases.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "contour/CAreaContour.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"

int ReadThroughConstDocument(const CQuarnDoc& doc);

int ReadThroughConstDocument(const CQuarnDoc& doc)
{
    // Each case uses what it needs of these.
    [[maybe_unused]] const ProjectContent& project = doc.Project();
    [[maybe_unused]] const CTileAreaList& areas = project.tileAreas;
    int read = 0;
#if defined(PROBE_READ)
    read += areas.activeArea->gap + areas.hoverArea->gap + areas.firstArea->nextArea->gap;
    for (const CTileArea* area : areas.selection)
        read += static_cast<int>(area->paveAngle);
    read += static_cast<int>(project.walls.front()->color) + project.patterns.Active()->gap;
    read += project.patterns.GetAt(0)->gap + project.selectedOpening->selected;
    read += doc.Databases().activeDatabase->GetLanguage().size() + doc.TileDatabases().Database(1)->GetLanguage().size();
    read += doc.TileDatabases().FindOpenDatabase(QString(), QString())->GetLanguage().size();
    read += static_cast<int>(doc.FindWallAt(0, 0)->color);
    read += static_cast<int>(areas.activeArea->primaryTile->coefTrimm + areas.activeArea->secondaryTile->coefTrimm);
    read += areas.activeArea->decors.front()->tileCount + project.walls.front()->areas.front()->gap;
    const CPatternAreaList& patternTiles = project.patterns.Active()->areas;
    read += patternTiles.Areas().front()->selected + patternTiles.GetAreaAt(0)->selected;
    read += static_cast<int>(patternTiles.Areas().front()->tile->coefTrimm +
                             patternTiles.GetAreaAt(0)->Tile().coefTrimm);
    read += patternTiles.Current()->selected + patternTiles.Hot()->selected + patternTiles.Primary()->selected;
#elif defined(PROBE_ACTIVE_AREA_GAP)
    areas.activeArea->gap = 3;
#elif defined(PROBE_SELECTED_AREAS)
    for (const auto& area : areas.selection)
        area->paveAngle = 45.0f;
#elif defined(PROBE_HOVER_AREA)
    areas.hoverArea->gap = 3;
#elif defined(PROBE_AREA_CHAIN)
    areas.firstArea->nextArea->gap = 3;
#elif defined(PROBE_WALL_COLOUR)
    project.walls.front()->color = 0x0000FF;
#elif defined(PROBE_WALL_AT)
    doc.FindWallAt(0, 0)->color = 0x0000FF;
#elif defined(PROBE_ACTIVE_PATTERN)
    project.patterns.Active()->SetGap(2);
#elif defined(PROBE_LISTED_PATTERN)
    project.patterns.GetAt(0)->gap = 2;
#elif defined(PROBE_SELECTED_OPENING)
    project.selectedOpening->selected = false;
#elif defined(PROBE_ACTIVE_DATABASE_LANGUAGE)
    doc.Databases().activeDatabase->SetLanguage(2);
#elif defined(PROBE_DATABASE_LANGUAGE)
    doc.TileDatabases().Database(1)->SetLanguage(2);
#elif defined(PROBE_OPEN_DATABASE_LANGUAGE)
    doc.TileDatabases().FindOpenDatabase(QString(), QString())->SetLanguage(2);
#elif defined(PROBE_ROLE_ACTIVE_AREA)
    doc.ActiveArea()->gap = 3;
#elif defined(PROBE_ROLE_TILE_AREAS)
    doc.TileAreas().front()->gap = 3;
#elif defined(PROBE_ROLE_WALL_OUTLINES)
    doc.WallOutlines().front()->color = 0x0000FF;
#elif defined(PROBE_ROLE_FIND_PATTERN)
    doc.FindPattern(1)->SetGap(2);
#elif defined(PROBE_PRIMARY_TILE)
    areas.activeArea->primaryTile->coefTrimm = 2.0f;
#elif defined(PROBE_SECONDARY_TILE)
    areas.activeArea->secondaryTile->coefTrimm = 2.0f;
#elif defined(PROBE_AREA_DECORS)
    areas.activeArea->decors.front()->tileCount = 3;
#elif defined(PROBE_WALL_AREAS)
    project.walls.front()->areas.front()->gap = 3;
#elif defined(PROBE_PATTERN_AREAS)
    project.patterns.Active()->areas.Areas().front()->selected = true;
#elif defined(PROBE_PATTERN_AREA_AT)
    project.patterns.Active()->areas.GetAreaAt(0)->selected = true;
#elif defined(PROBE_PATTERN_TILE)
    project.patterns.Active()->areas.Areas().front()->tile->coefTrimm = 2.0f;
#elif defined(PROBE_PATTERN_TILE_ACCESSOR)
    project.patterns.Active()->areas.GetAreaAt(0)->Tile().coefTrimm = 2.0f;
#elif defined(PROBE_PATTERN_CURRENT_TILE)
    project.patterns.Active()->areas.Current()->Tile().coefTrimm = 2.0f;
#elif defined(PROBE_PATTERN_HOT_TILE)
    project.patterns.Active()->areas.Hot()->selected = true;
#elif defined(PROBE_PATTERN_PRIMARY_TILE)
    project.patterns.Active()->areas.Primary()->selected = true;
#else
#error "no probe case chosen"
#endif
    return read;
}
