#include "doc/CQuarnDoc.h"

#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "region/CRegion.h"

#include <QPainter>

#include <memory>
#include <optional>

namespace {

// Puts the result of a build into its member: no result deletes the region
// object; otherwise an existing object is reused, so a pointer that a caller
// took from the member stays valid across rebuilds.
void StoreRegion(std::unique_ptr<CRegion>& member, std::optional<CRegion> region)
{
    if (!region)
        member.reset();
    else if (member)
        *member = std::move(*region);
    else
        member = std::make_unique<CRegion>(std::move(*region));
}

// The union of the outlines' model regions, each from its cached path region
// (built first when not valid). Nothing for an empty list.
std::optional<CRegion> UnionOfOutlines(OutlineList& outlines)
{
    std::optional<CRegion> result;
    for (auto& outline : outlines) {
        outline->UpdateRegion();
        result = result ? result->Union(outline->Region()) : outline->Region();
    }
    return result;
}

// The union of the outlines' vertex polygons in the painter's device units,
// every model coordinate first divided by the divisor. Arcs and curves count
// as their chords here: this is rebuilt for every paint, so no paths.
std::optional<CRegion> UnionOfDevicePolygons(const OutlineList& outlines, int32_t divisor, const QPainter& painter)
{
    std::optional<CRegion> result;
    for (const auto& outline : outlines) {
        CRegion polygon;
        outline->CreatePrintRegion(polygon, painter, divisor);
        result = result ? result->Union(polygon) : polygon;
    }
    return result;
}

} // namespace

void CQuarnDoc::BuildWallRegion()
{
    StoreRegion(m_wallRegion, UnionOfOutlines(m_project.walls));
}

void CQuarnDoc::BuildOpeningRegion()
{
    StoreRegion(m_openingRegion, UnionOfOutlines(m_project.openings));
}

void CQuarnDoc::BuildWallSurfaceRegion()
{
    // Works from the regions as they were last built; it rebuilds neither.
    std::optional<CRegion> surface;
    if (m_wallRegion)
        surface = m_openingRegion ? m_wallRegion->Difference(*m_openingRegion) : *m_wallRegion;
    StoreRegion(m_wallSurfaceRegion, std::move(surface));
}

void CQuarnDoc::BuildOpeningDrawRegion(const QPainter& painter)
{
    StoreRegion(m_openingDrawRegion, UnionOfDevicePolygons(m_project.openings, 1, painter));
}

void CQuarnDoc::BuildOpeningDrawRegionScaled(int32_t divisor, const QPainter& painter)
{
    // A divisor below 1 would divide by zero or mirror the plan; such a
    // picture is drawn at full scale.
    StoreRegion(m_openingDrawRegion, UnionOfDevicePolygons(m_project.openings, divisor < 1 ? 1 : divisor, painter));
}

void CQuarnDoc::BuildAreaDeviceRegions(const QPainter& painter)
{
    for (CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea)
        area->BuildDeviceRegion(painter);
}

void CQuarnDoc::BuildOutlineRegions()
{
    BuildWallRegion();
    BuildOpeningRegion();
    BuildWallSurfaceRegion();
}
