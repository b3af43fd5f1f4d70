/*
 * Draws the raster and helper lines of the pattern workspace and snaps the cursor to tiles, line
 * crossings, lines or raster points. The snap targets are tried in a fixed order and the outcome
 * is kept in snap, which the marker drawing reads. The crossings are a stored copy derived from
 * hlines, so changing hlines directly leaves them as they were until UpdateIntersections runs.
 */
#include "environment/CPatternEnvironment.h"

#include "environment/CHLine.h"
#include "environment/IPatternSnapTargets.h"
#include "environment/SnapSearch.h"
#include "environment/SnapTargets.h"
#include "environment/PatternEnvironmentRoles.h"
#include "host/IEngineSettings.h"
#include "host/ISnapSources.h"

#include <QPainter>

namespace {

// The arrows and letters X and Y at the top-left corner of the workspace.
const std::vector<QLine>& AxisSymbol()
{
    // Built once and shared by later calls. Each entry is x1, y1, x2, y2: the first three form the
    // horizontal arrow, a shaft to (34, 10) and two strokes back from its tip.
    static const std::vector<QLine> symbol = {
        {14, 10, 34, 10}, {34, 10, 30, 6},  {34, 10, 30, 14}, {42, 6, 38, 14}, {42, 14, 38, 6},
        {10, 14, 10, 34}, {10, 34, 6, 30},  {10, 34, 14, 30}, {8, 38, 10, 42}, {12, 38, 8, 46},
    };
    return symbol;
}

} // namespace

CPatternEnvironment::CPatternEnvironment(PatternEnvironmentRoles host) : m_host(host) {}

CPatternEnvironment::~CPatternEnvironment() = default;

void CPatternEnvironment::Reset()
{
    snap.Reset();
    hlines.DeleteHLines();
    crossings.clear();
}

void CPatternEnvironment::DrawRaster(QPainter& painter, bool drawRaster, bool drawLines) const
{
    if (drawRaster) {
        const QSize workspace = m_host.settings.PatternWorkspaceSize();
        raster.Draw(painter, m_host.pens, RasterFrame{AxisSymbol(), workspace.width(), workspace.height(), 0, 1});
    }
    if (drawLines)
        hlines.DrawHLines(painter, m_host);
}

bool CPatternEnvironment::SnapCursor(QPoint point, const SnapTargets& targets)
{
    // Returns before snap is touched, so the previous snap result stays.
    if (!targets.AnyForPattern())
        return false;
    const int32_t tolerance = snap.tolerance;
    SnapSearch search(point, tolerance);
    using Kind = SnapSearch::Kind;
    // Without an active pattern only the tile targets drop out; crossings, helper lines and the
    // raster are still tried.
    if (const IPatternSnapTargets* tiles = m_host.snaps->ActivePatternTiles()) {
        QPoint start, end;
        double distance = 0.0;
        // The order of the calls is the priority. Near a corner both the vertex and its edges are
        // within the tolerance, so the edges must come later or they would take the cursor from
        // the vertex.
        search.Try(targets.vertices, Kind::Point,
                   [&](QPoint& answer) { return tiles->FindVertex(point, tolerance, answer); });
        search.Try(targets.gapVertices, Kind::Point,
                   [&](QPoint& answer) { return tiles->FindGapVertex(point, tolerance, answer); });
        search.Try(targets.pattVpoints, Kind::Point,
                   [&](QPoint& answer) { return tiles->FindGapMark(point, tolerance, answer); });
        // [Snap] EdgesCentre has no target in this mode.
        search.Try(targets.edges, Kind::OnLine,
                   [&](QPoint& answer) { return tiles->FindEdge(point, tolerance, start, end, distance, answer); });
        search.Try(targets.gapEdges, Kind::OnLine,
                   [&](QPoint& answer) { return tiles->FindGapEdge(point, tolerance, start, end, distance, answer); });
    }
    search.Try(targets.hxPoints, Kind::Point, [&](QPoint& answer) { return FindCrossing(point, tolerance, answer); });
    return search.Finish(targets, hlines, raster, snap);
}

void CPatternEnvironment::InsertHLine(std::unique_ptr<CHLine> line)
{
    hlines.AddHLine(std::move(line));
    // The new line can cross any earlier one, so the list is rebuilt after the line has been
    // added.
    UpdateIntersections();
}

void CPatternEnvironment::UpdateIntersections()
{
    crossings = hlines.Crossings();
}

bool CPatternEnvironment::FindCrossing(QPoint point, int32_t tolerance, QPoint& crossing) const
{
    // Takes the first match in list order even if a later crossing is nearer; laying mode takes
    // the nearest.
    return FirstPointInSquare(crossings, point, tolerance, crossing);
}
