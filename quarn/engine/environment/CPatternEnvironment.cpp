#include "environment/CPatternEnvironment.h"

#include "environment/CHLine.h"
#include "environment/IPatternSnapTargets.h"
#include "environment/SnapTargets.h"
#include "host/IEngineHost.h"

#include <QPainter>

#include <optional>

namespace {

// Where a pattern-design snap came from, in the order they are tried.
enum class Source { None, Vertex, GapVertex, GapMark, Edge, GapEdge, Crossing, HLine };

// The arrows and letters X and Y at the top-left corner of the workspace.
const std::vector<QLine>& AxisSymbol()
{
    static const std::vector<QLine> symbol = {
        {14, 10, 34, 10}, {34, 10, 30, 6},  {34, 10, 30, 14}, {42, 6, 38, 14}, {42, 14, 38, 6},
        {10, 14, 10, 34}, {10, 34, 6, 30},  {10, 34, 14, 30}, {8, 38, 10, 42}, {12, 38, 8, 46},
    };
    return symbol;
}

} // namespace

CPatternEnvironment::CPatternEnvironment(IEngineHost& host) : m_host(&host) {}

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
        const QSize workspace = m_host->PatternWorkspaceSize();
        raster.Draw(painter, *m_host, RasterFrame{AxisSymbol(), workspace.width(), workspace.height(), 0, 1});
    }
    if (drawLines)
        hlines.DrawHLines(painter, *m_host);
}

bool CPatternEnvironment::SnapCursor(QPoint point, const SnapTargets& targets)
{
    if (!targets.AnyForPattern())
        return false;
    const int32_t tolerance = snap.tolerance;
    QPoint answer;
    Source source = Source::None;
    const auto attempt = [&](Source candidate, bool enabled, auto&& query) {
        if (source == Source::None && enabled && query())
            source = candidate;
    };
    if (const IPatternSnapTargets* tiles = m_host->ActivePatternTiles()) {
        QPoint start, end;
        double distance = 0.0;
        attempt(Source::Vertex, targets.vertices, [&] { return tiles->FindVertex(point, tolerance, answer); });
        attempt(Source::GapVertex, targets.gapVertices, [&] { return tiles->FindGapVertex(point, tolerance, answer); });
        attempt(Source::GapMark, targets.pattVpoints, [&] { return tiles->FindGapMark(point, tolerance, answer); });
        // [Snap] EdgesCentre has no target in this mode.
        attempt(Source::Edge, targets.edges,
                [&] { return tiles->FindEdge(point, tolerance, start, end, distance, answer); });
        attempt(Source::GapEdge, targets.gapEdges,
                [&] { return tiles->FindGapEdge(point, tolerance, start, end, distance, answer); });
    }
    attempt(Source::Crossing, targets.hxPoints, [&] { return FindCrossing(point, tolerance, answer); });
    attempt(Source::HLine, targets.hlines, [&] {
        double distance = 0.0;
        return hlines.FindNearestHLine(point, tolerance, distance, answer);
    });
    std::optional<QPoint> rasterPoint;
    if (source == Source::None && targets.grid)
        rasterPoint = raster.SnapPoint(point, tolerance);
    const bool found = source != Source::None || rasterPoint;
    const bool pointSnap = rasterPoint || source == Source::Vertex || source == Source::GapVertex ||
                           source == Source::GapMark || source == Source::Crossing;
    const bool onLine = source == Source::Edge || source == Source::GapEdge || source == Source::HLine;
    snap.Finish(found, rasterPoint ? *rasterPoint : answer, pointSnap, onLine);
    return found;
}

void CPatternEnvironment::DrawSnapMarker(QPainter& painter)
{
    snap.DrawMarker(painter, m_host->Pen(IEngineHost::ViewPen::Snap));
}

void CPatternEnvironment::EraseSnapMarker(QPainter& painter)
{
    snap.EraseMarker(painter, m_host->Pen(IEngineHost::ViewPen::Snap));
}

void CPatternEnvironment::InsertHLine(std::unique_ptr<CHLine> line)
{
    hlines.AddHLine(std::move(line));
    UpdateIntersections();
}

void CPatternEnvironment::UpdateIntersections()
{
    crossings.clear();
    hlines.CollectCrossings(crossings);
}

bool CPatternEnvironment::FindCrossing(QPoint point, int32_t tolerance, QPoint& crossing) const
{
    return FirstPointInSquare(crossings, point, tolerance, crossing);
}
