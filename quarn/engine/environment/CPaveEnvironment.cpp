/*
 * Draws the raster and helper lines of laying mode and snaps the cursor to the geometry of walls,
 * openings and tile areas. Snapping to crossings and midpoints reads stored lists, while vertices
 * and edges are asked of the host on each call. The lists do not follow the geometry by
 * themselves: RebuildSnapPoints and RebuildMidpoints must run after a change. InsertHLine
 * refreshes the crossings itself, because a helper line affects only those.
 */
#include "environment/CPaveEnvironment.h"

#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "environment/CHLine.h"
#include "environment/SnapSearch.h"
#include "environment/SnapTargets.h"
#include "environment/PaveEnvironmentRoles.h"
#include "host/IEngineSettings.h"
#include "host/IProjectLists.h"
#include "host/ISnapSources.h"
#include "host/IWallSurface.h"
#include "kernel/PlanGeometry.h"

#include <QPainter>

namespace {

// The document's outline kinds.
constexpr int32_t kWalls = 0;
constexpr int32_t kOpenings = 1;

// The arrows and letters X and Y at the bottom-left corner of the wall,
// on the base line b = workspace height - 40.
std::vector<QLine> AxisSymbol(int32_t b)
{
    // With b = 360 the horizontal arrow runs from (50, 360) to (100, 360) and the vertical one
    // from (40, 350) up to (40, 300).
    return {
        {50, b, 100, b},           {100, b, 90, b - 10},      {100, b, 90, b + 10},      {120, b - 10, 110, b + 10},
        {120, b + 10, 110, b - 10}, {40, b - 10, 40, b - 60},  {40, b - 60, 30, b - 50},  {40, b - 60, 50, b - 50},
        {35, b - 90, 40, b - 80},  {35, b - 70, 45, b - 90},
    };
}

// The area's crossings with the chord of every Bezier edge of the outline.
void CollectAreaCrossings(CTileArea& area, const CAreaContour& outline, std::vector<QPoint>& crossings)
{
    // The chord joins the two ends of an edge, so for a curved edge the points found lie on the
    // straight chord and not on the curve.
    for (const auto& [a, d] : outline.BezierChords())
        area.CollectIntersections(a.x(), a.y(), d.x(), d.y(), crossings);
}

bool SnapToVertex(PaveEnvironmentRoles host, int32_t target, QPoint point, int32_t tolerance, QPoint& vertex)
{
    // Two tests split the target: kAreas skips walls and openings, kConstruction skips the tile
    // areas, and any other value asks both, with the areas last.
    if (target != SnapTargets::kAreas) {
        double distance = 0.0;
        // Openings are asked only when no wall answers, so a wall vertex within the tolerance wins
        // even over a nearer opening vertex.
        if (host.snaps->FindNearestOutlineVertex(kWalls, point, tolerance, distance, vertex) ||
            host.snaps->FindNearestOutlineVertex(kOpenings, point, tolerance, distance, vertex))
            return true;
    }
    return target != SnapTargets::kConstruction && host.snaps->SnapToAreaVertices(point, tolerance, vertex);
}

bool SnapToEdge(PaveEnvironmentRoles host, int32_t target, QPoint point, int32_t tolerance, QPoint& foot)
{
    // The queries also report the edge's ends and distance; snapping needs only the foot, so these
    // are dropped.
    QPoint start, end;
    if (target != SnapTargets::kAreas &&
        (host.snaps->HitTestOutlineEdge(kWalls, point, tolerance, foot, start, end) ||
         host.snaps->HitTestOutlineEdge(kOpenings, point, tolerance, foot, start, end)))
        return true;
    double distance = 0.0;
    return target != SnapTargets::kConstruction &&
           host.snaps->SnapToAreaEdges(point, tolerance, distance, foot, start, end);
}

} // namespace

CPaveEnvironment::CPaveEnvironment(PaveEnvironmentRoles host) : m_host(host) {}

CPaveEnvironment::~CPaveEnvironment() = default;

void CPaveEnvironment::Reset()
{
    snap.Reset();
    hlines.DeleteHLines();
    lineCrossings.clear();
    crossings.clear();
    midpoints.clear();
}

void CPaveEnvironment::RenderRaster(QPainter& painter, int32_t factor, bool drawRaster, bool drawLines) const
{
    if (drawRaster) {
        const QSize workspace = m_host.settings.LayingWorkspaceSize();
        // The symbol is built in undivided plan units from the full workspace height; the factor
        // goes along separately in the frame.
        raster.Draw(painter, m_host.pens,
                    RasterFrame{AxisSymbol(workspace.height() - 40), workspace.width(), workspace.height(), 20,
                                factor});
    }
    if (drawLines)
        hlines.DrawHLinesScaled(painter, factor, m_host);
}

bool CPaveEnvironment::SnapCursor(QPoint& point, const SnapTargets& targets)
{
    if (!targets.AnyForLaying())
        return false;
    const int32_t tolerance = snap.tolerance;
    SnapSearch search(point, tolerance);
    using Kind = SnapSearch::Kind;
    // Points are tried before edges, since a midpoint or vertex lies on its edge and the edge
    // would otherwise answer first. Crossings and midpoints come from the stored lists.
    search.Try(targets.vertices, Kind::Point,
               [&](QPoint& answer) { return SnapToVertex(m_host, targets.target, point, tolerance, answer); });
    search.Try(targets.edgesCentre, Kind::Point,
               [&](QPoint& answer) { return FindMidpoint(point, tolerance, answer); });
    search.Try(targets.hxPoints, Kind::Point, [&](QPoint& answer) { return FindCrossing(point, tolerance, answer); });
    search.Try(targets.edges, Kind::OnLine,
               [&](QPoint& answer) { return SnapToEdge(m_host, targets.target, point, tolerance, answer); });
    const bool found = search.Finish(targets, hlines, raster, snap);
    // The searches above read point by reference, so it is overwritten only after the last of them
    // has finished.
    if (found)
        point = snap.snapped;
    return found;
}

void CPaveEnvironment::InsertHLine(std::unique_ptr<CHLine> line)
{
    hlines.AddHLine(std::move(line));
    // Both lists are derived from hlines, so the line must be added first. The midpoints need no
    // rebuild, as helper lines add none.
    UpdateIntersections();
    RebuildSnapPoints();
}

void CPaveEnvironment::UpdateIntersections()
{
    lineCrossings = hlines.Crossings();
}

// Refills the list in three passes: each helper line against walls, openings, other helper lines
// and tile areas; then each area against openings and walls; then openings against walls. The last
// two passes do not depend on helper lines, so the list can have points without any.
void CPaveEnvironment::RebuildSnapPoints()
{
    crossings.clear();
    // The outline and area lists are fetched once, because the loops below go through them
    // repeatedly.
    const std::vector<CAreaContour*> walls = m_host.walls->WallOutlines();
    const std::vector<CAreaContour*> openings = m_host.walls->OpeningOutlines();
    const std::vector<CTileArea*> areas = m_host.lists->TileAreas();
    for (const auto& line : hlines.Lines()) {
        for (const CAreaContour* wall : walls)
            wall->CollectEdgeCrossings(crossings, line->a, line->b);
        for (const CAreaContour* opening : openings)
            opening->CollectEdgeCrossings(crossings, line->a, line->b);
        // Every ordered pair: each crossing of two helper lines comes twice.
        for (const auto& other : hlines.Lines()) {
            QPoint crossing;
            // Comparing the owning pointers leaves out only the line itself. Three lines that all
            // cross one another give six entries here but three in lineCrossings; the repeats do
            // not change which point is nearest.
            if (other != line && SegmentIntersection(crossing, true, line->a, line->b, other->a, other->b))
                crossings.push_back(crossing);
        }
        for (CTileArea* area : areas)
            area->CollectIntersections(line->a.x(), line->a.y(), line->b.x(), line->b.y(), crossings);
    }
    for (CTileArea* area : areas) {
        for (const CAreaContour* opening : openings)
            CollectAreaCrossings(*area, *opening, crossings);
        for (const CAreaContour* wall : walls)
            CollectAreaCrossings(*area, *wall, crossings);
    }
    for (const CAreaContour* opening : openings)
        for (const CAreaContour* wall : walls)
            opening->CollectCrossingsWith(crossings, *wall);
}

// No other method of this class calls this, so the holder must run it after walls, openings or
// areas change, and also after Reset, which empties the list.
void CPaveEnvironment::RebuildMidpoints()
{
    midpoints.clear();
    for (const CAreaContour* wall : m_host.walls->WallOutlines())
        wall->CollectEdgeMidpoints(midpoints);
    for (const CAreaContour* opening : m_host.walls->OpeningOutlines())
        opening->CollectEdgeMidpoints(midpoints);
    for (CTileArea* area : m_host.lists->TileAreas())
        area->CollectEdgeMidpoints(midpoints);
}

bool CPaveEnvironment::FindCrossing(QPoint point, int32_t tolerance, QPoint& crossing) const
{
    // Searches the full list with walls, openings and areas, not lineCrossings, which holds
    // helper-line crossings alone.
    return NearestPointInSquare(crossings, point, tolerance, crossing);
}

bool CPaveEnvironment::FindMidpoint(QPoint point, int32_t tolerance, QPoint& midpoint) const
{
    return NearestPointInSquare(midpoints, point, tolerance, midpoint);
}
