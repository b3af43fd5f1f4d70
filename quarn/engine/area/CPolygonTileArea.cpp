/*
 * Keeps a tile area's outline as a list of vertices, closed from the last back to the first, and
 * derives the region, surface, perimeter, bounds and edge labels from it. Vertices are appended
 * first, and OnShapeChanged then brings the derived values up to date. Later edits work on a
 * vertex or edge that PickVertex has stored as the current or the saved pick. Drawing and hit
 * tests read the vertices and the derived values, so a change to the vertices must be followed by
 * a rebuild.
 */
#include "area/CPolygonTileArea.h"

#include "area/AreaPointInput.h"

#include "area/TileAreaRoles.h"
#include "host/IEngineSettings.h"
#include "host/IViewState.h"
#include "kernel/PlanGeometry.h"
#include "undo/CUndoRecord.h"

#include "numbers/Rounding.h"

#include <QPainter>

#include <algorithm>
#include <cmath>


CPolygonTileArea::CPolygonTileArea(TileAreaRoles host) : CTileArea(host)
{
    type = kPolygon;
}

CPolygonTileArea::~CPolygonTileArea() = default;

// The region and bounds are rebuilt from the copied vertices. Surface, perimeter and labels are
// not recomputed here.
void CPolygonTileArea::CopyFrom(const CPolygonTileArea& source)
{
    source.CopyBaseTo(*this);
    vertices = source.vertices;
    outlineRegion = CRegion::FromPolygon(vertices.data(), VertexCount());
    UpdateBounds();
}

// ---- Building the outline -----------------------------------------------------

void CPolygonTileArea::AppendPoint(QPoint point)
{
    // The derived values are left alone, so that a run of vertices costs one rebuild at its end,
    // by OnShapeChanged or RefreshShape.
    vertices.push_back(point);
    if (vertices.size() >= 2)
        shapeDefined = true;
}

void CPolygonTileArea::AppendVertex(bool absolute, int32_t x, int32_t y)
{
    // A first vertex is taken as absolute whatever the flag says. Relative y counts upward: after
    // (100, 500), the input (50, 30) gives (150, 470).
    if (absolute || vertices.empty())
        AppendPoint(QPoint(x, y));
    else
        AppendPoint(QPoint(vertices.back().x() + x, vertices.back().y() - y));
}

bool CPolygonTileArea::AddVertexPolar(bool absolute, float angle, int32_t length)
{
    QPoint point;
    // The pointer to the last vertex is used up before AppendPoint, whose push_back may move the
    // storage. Refused input leaves the outline as it was.
    if (!AreaPolarPoint(vertices.empty() ? nullptr : &vertices.back(), absolute, angle, length,
                        Host().settings.LayingWorkspaceSize().height(), point))
        return false;
    AppendPoint(point);
    return true;
}

bool CPolygonTileArea::AppendVertexByAngle(bool absolute, float angle, int32_t length, bool legFlag)
{
    QPoint point;
    if (!AreaAngleLegPoint(vertices.empty() ? nullptr : &vertices.back(), absolute, angle, length, legFlag,
                           Host().settings.LayingWorkspaceSize().height(), point))
        return false;
    AppendPoint(point);
    return true;
}

// Thins out vertices that lie within 10 units of the last kept one on both axes, then rebuilds the
// shape. No minimum count is kept: if they all lie that close together, just the first remains.
void CPolygonTileArea::DropCloseVertices()
{
    if (vertices.empty())
        return;
    std::vector<QPoint> kept{vertices.front()};
    const size_t last = vertices.size() - 1;
    for (size_t i = 1; i < vertices.size(); ++i) {
        const QPoint v = vertices[i];
        // Comparing with the last kept vertex stops a chain of small steps from vanishing: of x =
        // 0, 6, 12 at the same y, 6 is dropped but 12 stays.
        const bool apart = std::abs(v.x() - kept.back().x()) > 10 || std::abs(v.y() - kept.back().y()) > 10;
        // The outline closes itself, so a last vertex near the first would make a needless short
        // edge.
        if (apart && !(i == last && IsNearPoint(v, vertices.front())))
            kept.push_back(v);
    }
    vertices = std::move(kept);
    RefreshShape();
}

// ---- Shape bookkeeping ------------------------------------------------------------

void CPolygonTileArea::UpdateBounds()
{
    // Starting inverted lets the first vertex set all four sides; an outline without vertices
    // keeps the inverted rectangle.
    boundRect = AreaRect::Inverted();
    for (const QPoint v : vertices) {
        boundRect.left = std::min(boundRect.left, v.x());
        boundRect.top = std::min(boundRect.top, v.y());
        boundRect.right = std::max(boundRect.right, v.x());
        boundRect.bottom = std::max(boundRect.bottom, v.y());
    }
    QPoint centroid;
    // With any other result the earlier reference point stays.
    if (PolygonCentroid(VertexCount(), vertices.data(), centroid) == 0)
        wallRefPoint = centroid;
}

void CPolygonTileArea::UpdatePerimeter()
{
    float sum = 0.0f;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo adds the closing edge: (0, 0), (300, 0), (300, 400) give 300 + 400 + 500 =
        // 1200. Two vertices count their one segment twice.
        const QPoint a = vertices[i], b = vertices[(i + 1) % n];
        const auto dx = static_cast<float>(b.x() - a.x()), dy = static_cast<float>(b.y() - a.y());
        sum += std::sqrt(dx * dx + dy * dy);
    }
    perimeter = sum;
}

// Recomputes what depends on the vertices. With marks set UpdateCoefWork runs in any case,
// otherwise only if autoCoefWork is on.
void CPolygonTileArea::RebuildShape(bool marks)
{
    outlineRegion = CRegion::FromPolygon(vertices.data(), VertexCount());
    surface = static_cast<float>(RoundHalfDown64(PolygonArea(vertices.data(), VertexCount())));
    UpdatePerimeter();
    if (marks || autoCoefWork)
        UpdateCoefWork();
    UpdateBounds();
    BuildDimensionLabels();
}

// Unlike RefreshShape, this also marks the shape as changed and defined, and forces
// UpdateCoefWork.
void CPolygonTileArea::OnShapeChanged()
{
    shapeChanged = true;
    shapeDefined = true;
    RebuildShape(true);
}

void CPolygonTileArea::RefreshShape()
{
    RebuildShape(false);
}

void CPolygonTileArea::ClearShape()
{
    picked = false;
    isTiled = false;
    shapeChanged = false;
    vertices.clear();
}

// ---- Hit tests and picking ----------------------------------------------------------

bool CPolygonTileArea::IsOnOutline(int32_t x, int32_t y) const
{
    const QPoint p(x, y);
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        if (IsPointOnSegment(p, vertices[i], vertices[(i + 1) % n]))
            return true;
    }
    return false;
}

bool CPolygonTileArea::ContainsPoint(int32_t x, int32_t y)
{
    // The second test accepts points lying on the outline itself, however the region treats its
    // border, and also works while there is no region.
    return (outlineRegion && outlineRegion->Contains(QPoint(x, y))) || IsOnOutline(x, y);
}

// Vertices win over edges, lower indexes over higher; an edge counts only
// when the foot of the perpendicular lies on it.
int32_t CPolygonTileArea::PickVertex(int32_t x, int32_t y, int32_t tolerance, bool savePick)
{
    const QPoint p(x, y);
    // Distances must be below the limit, so a tolerance of 0 picks nothing.
    const auto limit = static_cast<float>(tolerance);
    const int32_t n = VertexCount();
    for (int32_t i = 0; i < n; ++i) {
        if (PointDistance(p, vertices[i]) < limit)
            return StorePick(i, kPickVertex, vertices[i], savePick);
    }
    for (int32_t i = 0; i < n; ++i) {
        const QPoint a = vertices[i], b = vertices[(i + 1) % n];
        // Two equal vertices give no line to project on.
        if (a == b)
            continue;
        // The member pickPoint doubles as working storage, so trying an edge overwrites it even if
        // that edge is not picked.
        ProjectPointOnLine(pickPoint, p, a, b);
        if (PointDistance(pickPoint, p) < limit && IsPointOnSegment(pickPoint, a, b))
            return StorePick(i, kPickEdge, pickPoint, savePick);
    }
    return ClearPick(savePick);
}

bool CPolygonTileArea::PickEdge(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot)
{
    return PickEdgeOf(vertices, x, y, dx, dy, foot);
}

// The distance argument is left unwritten; the result is the vertex alone.
bool CPolygonTileArea::SnapToVertex(QPoint point, int32_t tolerance, double&, QPoint& vertex) const
{
    return SnapToVertexOf(vertices, point, tolerance, vertex);
}

bool CPolygonTileArea::SnapToEdge(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                                  QPoint& end) const
{
    return SnapToEdgeOf(vertices, point, tolerance, distance, foot, start, end);
}

// ---- Vertex editing -------------------------------------------------------------------

void CPolygonTileArea::MovePickedVertex(int32_t x, int32_t y, bool useSavedPick)
{
    // The kind of pick is not checked: with a picked edge, its start vertex moves. An index out of
    // range is ignored. Region, bounds and labels stay as they were until the caller rebuilds the
    // shape.
    const int32_t i = useSavedPick ? savedPickIndex : pickIndex;
    if (i >= 0 && i < VertexCount())
        vertices[static_cast<size_t>(i)] = QPoint(x, y);
}

void CPolygonTileArea::RestorePickedVertex(bool fromSaved)
{
    RestorePick(fromSaved, vertices);
}

// The view offers the command only for a picked edge of this area; any
// other pick is refused.
bool CPolygonTileArea::InsertVertex(CTileArea**, bool useSavedPick)
{
    const int32_t kind = useSavedPick ? savedPickKind : pickKind;
    const int32_t index = useSavedPick ? savedPickIndex : pickIndex;
    if (kind != kPickEdge || index < 0 || index >= VertexCount())
        return false;
    // Recorded before the change, so that the undo record gets the outline without the new vertex.
    RecordShapeUndo(CUndoRecord::kPolygonVertices, vertices);
    // The insertion below reads the current pick, so a saved one is copied there first.
    if (useSavedPick) {
        pickIndex = savedPickIndex;
        pickPoint = savedPickPoint;
    }
    // Edge i runs from vertex i to the next, so the new vertex goes in at i + 1. For the closing
    // edge of four vertices, i is 3 and the vertex is appended at the end.
    vertices.insert(vertices.begin() + pickIndex + 1, pickPoint);
    outlineRegion = CRegion::FromPolygon(vertices.data(), VertexCount());
    RefreshShape();
    replacedByPolygon = false;
    return true;
}

// A triangle keeps its vertices; so does a pick that is not a vertex of
// this area.
bool CPolygonTileArea::DeleteVertex(CTileArea**, bool useSavedPick)
{
    const int32_t kind = useSavedPick ? savedPickKind : pickKind;
    const int32_t index = useSavedPick ? savedPickIndex : pickIndex;
    if (VertexCount() <= 3 || kind != kPickVertex || index < 0 || index >= VertexCount())
        return false;
    // The undo record needs the vertices while the deleted one is still among them.
    RecordShapeUndo(CUndoRecord::kPolygonVertices, vertices);
    if (useSavedPick)
        pickIndex = savedPickIndex;
    // The pick index is not adjusted: deleting the last of five vertices leaves it at 4, which
    // MovePickedVertex then ignores as out of range.
    vertices.erase(vertices.begin() + pickIndex);
    outlineRegion = CRegion::FromPolygon(vertices.data(), VertexCount());
    RefreshShape();
    replacedByPolygon = false;
    return true;
}

void CPolygonTileArea::Move(QPoint from, QPoint to)
{
    const QPoint d = to - from;
    // The cached laying moves along and stays valid.
    if (isTiled)
        layingOrigin += d;
    // The laying reference moves with the outline, so the tiles keep their place within it.
    paveRefX += d.x();
    paveRefY += d.y();
    for (QPoint& v : vertices)
        v += d;
    // A shift changes neither surface nor perimeter, so only values that hold positions are
    // renewed: bounds, region, decors and labels.
    UpdateBounds();
    outlineRegion = CRegion::FromPolygon(vertices.data(), VertexCount());
    if (bDecoratings)
        ShiftDecors(from, to);
    BuildDimensionLabels();
}

// ---- Regions, drawing and host points ---------------------------------------------------

std::vector<QPoint> CPolygonTileArea::DividedVertices(int32_t divisor) const
{
    std::vector<QPoint> divided;
    divided.reserve(vertices.size());
    // Integer division cuts toward zero: 1999 with divisor 10 gives 199.
    for (const QPoint v : vertices)
        divided.emplace_back(v.x() / divisor, v.y() / divisor);
    return divided;
}

void CPolygonTileArea::BuildDeviceRegion(const QPainter& painter)
{
    deviceRegion = DeviceRegionOf(vertices, 1, painter);
}

void CPolygonTileArea::BuildDeviceRegionScaled(int32_t divisor, const QPainter& painter)
{
    deviceRegion = DeviceRegionOf(vertices, std::max(divisor, 1), painter);
}

void CPolygonTileArea::Draw(QPainter& painter, LayingRoles laying)
{
    if (!vertices.empty())
        DrawArea(painter, 1, vertices, vertices, laying);
}

void CPolygonTileArea::DrawExport(int32_t divisor, QPainter& painter, LayingRoles laying)
{
    if (vertices.empty())
        return;
    // A divisor below 1 counts as 1, which also prevents a division by zero in DividedVertices.
    const int32_t d = std::max(divisor, 1);
    const std::vector<QPoint> divided = DividedVertices(d);
    DrawArea(painter, d, divided, divided, laying);
}

void CPolygonTileArea::DrawOutline(QPainter& painter) const
{
    if (!vertices.empty() && OutlineMarksShown(painter))
        DrawOutlineMarks(painter, 4.0 / Host().view.Zoom(), vertices, vertices, -1);
}

void CPolygonTileArea::DrawOutlineExport(int32_t divisor, QPainter& painter)
{
    if (vertices.empty() || !OutlineMarksShown(painter))
        return;
    const int32_t d = std::max(divisor, 1);
    const std::vector<QPoint> divided = DividedVertices(d);
    // The divisor takes the place of the zoom used in DrawOutline. The division is done in double,
    // so a divisor of 8 gives 0.5 and not 0.
    DrawOutlineMarks(painter, 4.0 / d, divided, divided, -1);
}

void CPolygonTileArea::DrawLayingScaled(QPainter& painter, int32_t offsetX, int32_t offsetY, int32_t divisor)
{
    if (!layingPlan)
        return;
    // The clip below is measured from the bounds' upper left corner, so they must match the
    // current vertices.
    UpdateBounds();
    const int32_t d = std::max(divisor, 1);
    std::vector<QPoint> clip;
    for (const QPoint v : vertices)
        clip.emplace_back((v.x() - boundRect.left + offsetX) / d, (v.y() - boundRect.top + offsetY) / d);
    // This replaces the painter's clip and is not undone here; a caller that goes on drawing has
    // to restore its own. With left edge 20, offset 100 and divisor 10, a vertex at x = 520 clips
    // at (520 - 20 + 100) / 10 = 60.
    painter.setClipRegion(CRegion::FromPolygon(clip.data(), static_cast<int32_t>(clip.size())).ToQRegion());
    DrawLayingBitmapScaled(painter, offsetX, offsetY, divisor);
}

int32_t CPolygonTileArea::GetPoints(std::vector<HostPoint>& points, int32_t height, int32_t, int32_t originX,
                                    int32_t offsetY)
{
    UpdateBounds();
    points = ToHostPoints(vertices, height, originX, offsetY);
    return VertexCount();
}

// Each label reads upright and lies on the inner side of its edge.
void CPolygonTileArea::BuildDimensionLabels()
{
    // Label i belongs to the edge that starts at vertex i, so there are as many labels as
    // vertices.
    edgeLabels.assign(vertices.size(), EdgeLabel());
    const bool positive = IsPositiveOrientation(vertices.data(), VertexCount());
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        QPoint from = vertices[i], to = vertices[(i + 1) % n];
        const auto dx = static_cast<float>(to.x() - from.x()), dy = static_cast<float>(to.y() - from.y());
        EdgeLabel& label = edgeLabels[i];
        label.length = std::sqrt(dx * dx + dy * dy);
        // An edge without length has no direction: its label sits on the vertex and keeps the
        // default angle.
        if (from == to) {
            label.x = from.x();
            label.y = from.y();
            continue;
        }
        float angle = SnapAngleToVertical(VectorAngleDeg(to.x() - from.x(), to.y() - from.y()));
        // The outline's orientation tells on which side of the edge the inside lies, and so which
        // offset applies.
        double offset = positive ? -2.0 : 64.0;
        // An angle that would put the text upside down is turned by half a turn, 200 degrees
        // becoming 20. Swapping the ends also swaps the sides of the edge, so the other offset is
        // needed to stay inside.
        if (angle > 90.0f && angle <= 270.0f) {
            angle -= 180.0f;
            std::swap(from, to);
            offset = positive ? 64.0 : -2.0;
        }
        QPoint anchor;
        EdgeNormalPoint(anchor, from, to, offset);
        label.x = anchor.x();
        label.y = anchor.y();
        label.angle = angle;
    }
}

void CPolygonTileArea::CollectIntersections(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                            std::vector<QPoint>& points)
{
    // Crossings are added to what the list already holds, edge by edge, and repeated points are
    // not filtered out.
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        QPoint crossing;
        if (SegmentIntersection(crossing, true, QPoint(x1, y1), QPoint(x2, y2), vertices[i], vertices[(i + 1) % n]))
            points.push_back(crossing);
    }
}

void CPolygonTileArea::CollectEdgeMidpoints(std::vector<QPoint>& points)
{
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const QPoint a = vertices[i], b = vertices[(i + 1) % n];
        // Halves are cut toward zero: x values 5 and 8 give 6.
        points.emplace_back((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    }
}
