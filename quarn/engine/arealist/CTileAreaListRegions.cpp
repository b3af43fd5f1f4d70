// The visible region of each area, and the queries that read the areas'
// regions and counts.

#include "arealist/CTileAreaList.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "arealist/AreaOverlapIndex.h"
#include "arealist/ITileAreaListHost.h"
#include "contour/CAreaContour.h"
#include "host/IWallSurface.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "polygon/PolygonFormCutter.h"
#include "polygon/PolygonVertex.h"
#include "polygon/VertexPool.h"
#include "region/CRegion.h"
#include "tile/CAreaTile.h"

#include "numbers/Rounding.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The polygon form is cut in host points (doubles rounded to floats) and
// rounded to whole units once at the end, so the cuts do not pile up
// rounding.
std::vector<QPoint> ToIntPoints(const std::vector<HostPoint>& points)
{
    std::vector<QPoint> out;
    out.reserve(points.size());
    for (const HostPoint& h : points)
        out.emplace_back(RoundToInt(h.x), RoundToInt(h.y));
    return out;
}

// The opening's outline as flattened by the contour, in host points.
std::vector<HostPoint> ContourPoints(const CAreaContour& contour)
{
    std::vector<HostPoint> out;
    VertexPool pool;
    PolygonVertex *first = nullptr, *last = nullptr;
    if (!contour.ToVertexList(pool, 0, first, last))
        return out;
    for (const PolygonVertex* node = first; node; node = node->next) {
        HostPoint h;
        h.x = static_cast<float>(node->x);
        h.y = static_cast<float>(node->y);
        out.push_back(h);
    }
    return out;
}

const CRegion& BuiltRegion(CAreaContour& contour)
{
    if (!contour.IsRegionValid())
        contour.UpdateRegion();
    return contour.Region();
}

IntPolygonList ToIntPolygons(const HostPolygonList& polygons)
{
    IntPolygonList out;
    for (const HostPolygonWithHoles& polygon : polygons) {
        IntPolygonWithHoles p{ToIntPoints(polygon.points), {}};
        for (const auto& hole : polygon.holes)
            p.holes.push_back(ToIntPoints(hole));
        out.push_back(std::move(p));
    }
    return out;
}

// The places in the list, rising, of the areas above the area that can
// change its form or its visible region: those that come near it, and the
// first area above on its wall with an outline. That one may lie apart, but
// its cut still owes the form the cleaning of a first cut; every later area
// that lies apart finds that cleaning owed or done and changes nothing.
std::vector<size_t> AreasToCutWith(const CTileAreaList& list, const AreaOverlapIndex& index,
                                   const AreaOverlapIndex::Entry& area, const PolygonFormCutter& form,
                                   const QRect& visibleBox, const CAreaContour* wall)
{
    std::vector<size_t> places = index.CuttersOf(area, form, visibleBox);
    if (area.outline.size() < 3)
        return places;
    const std::vector<AreaOverlapIndex::Entry>& entries = index.Entries();
    for (size_t place = index.FirstPlaceAbove(area); place < entries.size(); ++place) {
        const AreaOverlapIndex::Entry& other = entries[place];
        if (!AreaOverlapIndex::IsAbove(other, area) || other.outline.size() < 3
            || list.FindWallAt(other.area->wallRefPoint) != wall)
            continue;
        const auto at = std::lower_bound(places.begin(), places.end(), place);
        if (at == places.end() || *at != place)
            places.insert(at, place);
        break;
    }
    return places;
}

} // namespace

const CAreaContour* CTileAreaList::FindWallAt(QPoint point) const
{
    for (const CAreaContour* wall : m_host.walls->WallOutlines()) {
        const bool inside = wall->IsRegionValid() ? wall->Region().Contains(point) : wall->Bounds().contains(point);
        if (inside)
            return wall;
    }
    return nullptr;
}

void CTileAreaList::BuildAreaRegion(CTileArea* area)
{
    if (area)
        BuildAreaRegion(*area, AreaOverlapIndex(firstArea));
}

void CTileAreaList::BuildAreaRegion(CTileArea& area, const AreaOverlapIndex& index)
{
    const AreaOverlapIndex::Entry* listed = index.Find(&area);
    std::optional<AreaOverlapIndex::Entry> unlisted;
    const AreaOverlapIndex::Entry& self = listed ? *listed : unlisted.emplace(AreaOverlapIndex::EntryOf(area));
    CRegion visible = area.outlineRegion.value_or(CRegion());
    PolygonFormCutter form(self.outline);
    const CAreaContour* wall = FindWallAt(area.wallRefPoint);
    // Most areas of a wall lie apart from each other, and an area apart
    // from this one cuts neither its region nor its form: which wall it is
    // on does not matter then. The others cut with their outlines as they
    // stand now (the last working copy is stale after a move and empty after
    // a load) and with their stored regions.
    for (const size_t place : AreasToCutWith(*this, index, self, form, visible.BoundingRect(), wall)) {
        const AreaOverlapIndex::Entry& other = index.Entries()[place];
        const bool regionApart = !other.area->outlineRegion || !visible.BoundingRect().intersects(other.regionBox);
        if ((regionApart && form.CutChangesNothing(other.outline)) || FindWallAt(other.area->wallRefPoint) != wall)
            continue;
        form.Cut(other.outline);
        if (!regionApart)
            visible = visible.Difference(*other.area->outlineRegion);
    }
    if (!area.noHoleCrop) {
        for (CAreaContour* opening : m_host.walls->OpeningOutlines()) {
            form.Cut(ContourPoints(*opening));
            visible = visible.Difference(BuiltRegion(*opening));
        }
    }
    const std::vector<CAreaContour*> walls = m_host.walls->WallOutlines();
    if (!area.noWallCrop && !walls.empty()) {
        // The exact form is cropped as the region is: the tiles are counted
        // and cut for the DXF against it.
        CRegion allWalls;
        std::vector<std::vector<HostPoint>> wallOutlines;
        for (CAreaContour* w : walls) {
            allWalls = allWalls.Union(BuiltRegion(*w));
            wallOutlines.push_back(ContourPoints(*w));
        }
        visible = visible.And(allWalls);
        form.KeepWithin(wallOutlines);
    }
    area.visibleRegion = visible;
    area.clipPolygons = ToIntPolygons(form.Result());
}

int32_t CTileAreaList::BuildAllRegions()
{
    const AreaOverlapIndex index(firstArea);
    for (CTileArea* area = firstArea; area; area = area->nextArea)
        BuildAreaRegion(*area, index);
    return 0;
}

int32_t CTileAreaList::GetNoHoleCropRegion(CRegion& region) const
{
    bool first = true;
    for (const CTileArea* area = firstArea; area; area = area->nextArea) {
        if (!area->noHoleCrop)
            continue;
        const CRegion device = area->deviceRegion.value_or(CRegion());
        region = first ? device : region.Union(device);
        first = false;
    }
    return 0;
}

namespace {

// count x width x height of whole millimetres, as an unsigned product.
float TileSurface(const CAreaTile* tile, int32_t count)
{
    if (!tile)
        return 0.0f;
    return static_cast<float>(static_cast<uint32_t>(count) * tile->pixelWidth * tile->pixelHeight);
}

// Each pattern tile with its entry of the area's pattern-tile counts; a
// missing pattern covers nothing.
float PatternSurface(const CPattern* pattern, const CTileArea& area)
{
    float surface = 0.0f;
    if (!pattern)
        return surface;
    const auto& tiles = pattern->areas.Areas();
    for (size_t i = 0; i < tiles.size() && i < area.patternTileCounts.size(); ++i)
        surface += TileSurface(tiles[i]->tile.get(), area.patternTileCounts[i].first);
    return surface;
}

} // namespace

float CTileAreaList::GetTiledSurface(CTileArea* area)
{
    if (!area)
        return 0.0f;
    BuildAreaRegion(area);
    area->CountTiles(Laying());
    float surface = 0.0f;
    if (area->paveType == CTileArea::kOneTile || area->paveType == CTileArea::kTwoTiles) {
        if (area->paveType == CTileArea::kTwoTiles)
            surface += TileSurface(area->secondaryTile.get(), area->secTileCount);
        surface += TileSurface(area->primaryTile.get(), area->primTileCount);
    } else if (area->paveType == CTileArea::kPattern) {
        surface += PatternSurface(m_document->FindPattern(area->patternID), *area);
    }
    if (area->bDecoratings)
        for (const CDecorating* decor : area->decors)
            surface += TileSurface(decor->tile.get(), decor->tileCount);
    return surface;
}
