/*
 * Keeps a tile area as two opposite corners exactly as entered and derives the normalized
 * rectangle, bounds, region, surface, perimeter and labels from them. Corner input ends in
 * EnterCorner, whose second corner triggers the full rebuild through OnShapeChanged. Picking
 * stores an index into the corner order A, B, C, D; moving, inserting and deleting read that
 * index, so the order must stay the same throughout. MovePickedVertex and MovePickedEdge change
 * the raw corners alone, so RefreshShape or OnShapeChanged has to follow before the derived values
 * agree again.
 */
#include "area/CRectTileArea.h"

#include "area/AreaPointInput.h"
#include "area/CPolygonTileArea.h"
#include "area/TileAreaRoles.h"
#include "host/IEngineSettings.h"
#include "host/IViewState.h"
#include "kernel/PlanGeometry.h"
#include "undo/CUndoRecord.h"

#include "numbers/Rounding.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

CRectTileArea::CRectTileArea(TileAreaRoles host) : CTileArea(host)
{
    type = kRectangle;
}

CRectTileArea::~CRectTileArea() = default;

void CRectTileArea::CopyFrom(const CRectTileArea& source)
{
    // The base copy carries neither the outline region nor wallRefPoint; UpdateBounds and the last
    // line supply them.
    source.CopyBaseTo(*this);
    cornerCount = source.cornerCount;
    normRect = source.normRect;
    x1 = source.x1;
    y1 = source.y1;
    x2 = source.x2;
    y2 = source.y2;
    Normalize();
    UpdateBounds();
    outlineRegion = CRegion::FromRect(source.normRect.ToQRect());
}

// Neighbouring entries share one coordinate, so side i runs to entry (i + 1) % 4. The list is not
// sorted: A is the first corner entered, wherever it lies on the screen.
std::vector<QPoint> CRectTileArea::Corners() const
{
    return {QPoint(x1, y1), QPoint(x1, y2), QPoint(x2, y2), QPoint(x2, y1)};
}

// ---- Corner input ------------------------------------------------------------------

// A third corner has no meaning and is ignored.
void CRectTileArea::EnterCorner(QPoint corner)
{
    if (cornerCount >= 2)
        return;
    if (cornerCount == 0) {
        x1 = corner.x();
        y1 = corner.y();
    } else {
        x2 = corner.x();
        y2 = corner.y();
    }
    // The count goes up before the test, so the second corner completes the shape with both
    // corners already stored.
    if (++cornerCount == 2)
        OnShapeChanged();
}

bool CRectTileArea::SetCorner(bool absolute, int32_t x, int32_t y)
{
    // Relative y counts upwards while plan y grows downwards, hence the subtraction: from a first
    // corner (100, 500), relative (200, 50) gives (300, 450). Without a first corner the values
    // are taken as absolute.
    if (absolute || cornerCount == 0)
        EnterCorner(QPoint(x, y));
    else
        EnterCorner(QPoint(x1 + x, y1 - y));
    return true;
}

bool CRectTileArea::AddVertexPolar(bool absolute, float angle, int32_t length)
{
    const QPoint previous = PreviousCorner();
    QPoint corner;
    // The null pointer says that there is no corner yet. PreviousCorner returns (0, 0) in that
    // case, which must not pass for an entered corner.
    if (!AreaPolarPoint(cornerCount == 0 ? nullptr : &previous, absolute, angle, length,
                        Host().settings.LayingWorkspaceSize().height(), corner))
        return false;
    EnterCorner(corner);
    return true;
}

bool CRectTileArea::SetCornerByAngle(bool absolute, float angle, int32_t length, bool legFlag)
{
    const QPoint previous = PreviousCorner();
    QPoint corner;
    // A refused input returns before EnterCorner, so the corners and their count stay as they
    // were.
    if (!AreaAngleLegPoint(cornerCount == 0 ? nullptr : &previous, absolute, angle, length, legFlag,
                           Host().settings.LayingWorkspaceSize().height(), corner))
        return false;
    EnterCorner(corner);
    return true;
}

// ---- Shape bookkeeping ---------------------------------------------------------------

void CRectTileArea::Normalize()
{
    // The raw corners are not reordered, because pick indices refer to them. Entered as (300, 50)
    // and (100, 200), they give left 100, top 50, right 300, bottom 200.
    normRect = AreaRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void CRectTileArea::UpdateBounds()
{
    // The raw corners may have changed since the last call, so normalizing comes first. The
    // reference point is the centre in whole units: left 10 and width 25 give x 22.
    Normalize();
    boundRect = normRect;
    wallRefPoint = QPoint(normRect.left + normRect.Width() / 2, normRect.top + normRect.Height() / 2);
}

void CRectTileArea::UpdateSurface()
{
    // Widened to 64 bits before subtracting and multiplying: 100000 by 50000 gives 5000000000,
    // which does not fit an int32_t.
    const int64_t w = std::abs(int64_t(normRect.right) - normRect.left);
    const int64_t h = std::abs(int64_t(normRect.bottom) - normRect.top);
    surface = static_cast<float>(w * h);
}

void CRectTileArea::RebuildShape(bool marks)
{
    // Region, surface, perimeter and labels read normRect, so it has to be renewed before them.
    // With autoCoefWork off and marks false, coefWork keeps its value.
    Normalize();
    outlineRegion = CRegion::FromRect(normRect.ToQRect());
    UpdateSurface();
    perimeter = static_cast<float>((normRect.Width() + normRect.Height()) * 2);
    if (marks || autoCoefWork)
        UpdateCoefWork();
    UpdateBounds();
    BuildDimensionLabels();
}

void CRectTileArea::OnShapeChanged()
{
    shapeDefined = true;
    shapeChanged = true;
    RebuildShape(true);
}

void CRectTileArea::RefreshShape()
{
    RebuildShape(false);
}

void CRectTileArea::ClearShape()
{
    picked = false;
    isTiled = false;
    shapeChanged = false;
    // The next corner entered counts as the first again. The old coordinates stay until new ones
    // replace them.
    cornerCount = 0;
}

// ---- Hit tests and picking -------------------------------------------------------------

bool CRectTileArea::IsOnOutline(int32_t x, int32_t y) const
{
    const std::vector<QPoint> corners = Corners();
    for (size_t i = 0; i < 4; ++i) {
        if (IsPointOnSegment(QPoint(x, y), corners[i], corners[(i + 1) % 4]))
            return true;
    }
    return false;
}

// The rectangle test leaves out the right and bottom sides; the outline test
// takes them in.
bool CRectTileArea::ContainsPoint(int32_t x, int32_t y)
{
    return normRect.ToQRect().contains(QPoint(x, y)) || IsOnOutline(x, y);
}

// Corners win over sides. A side is picked near its line even beyond its
// ends.
int32_t CRectTileArea::PickVertex(int32_t x, int32_t y, int32_t tolerance, bool savePick)
{
    const QPoint p(x, y);
    const auto limit = static_cast<float>(tolerance);
    const std::vector<QPoint> corners = Corners();
    for (int32_t i = 0; i < 4; ++i) {
        // The first corner in range wins, not the nearest, and the limit itself is outside:
        // tolerance 5 refuses distance 5.
        if (PointDistance(p, corners[i]) < limit)
            return StorePick(i, kPickVertex, corners[i], savePick);
    }
    for (int32_t i = 0; i < 4; ++i) {
        const QPoint a = corners[i], b = corners[(i + 1) % 4];
        // A side without length gives no line to project on. Two sides are like that when the
        // entered corners share an x or a y.
        if (a == b)
            continue;
        // The foot goes straight into pickPoint, where ReplaceByPolygon finds the vertex to
        // insert.
        ProjectPointOnLine(pickPoint, p, a, b);
        if (PointDistance(pickPoint, p) < limit)
            return StorePick(i, i % 2 == 0 ? kPickVerticalSide : kPickHorizontalSide, pickPoint, savePick);
    }
    return ClearPick(savePick);
}

bool CRectTileArea::PickEdge(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot)
{
    return PickEdgeOf(Corners(), x, y, dx, dy, foot);
}

bool CRectTileArea::SnapToVertex(QPoint point, int32_t tolerance, double&, QPoint& vertex) const
{
    // No distance is reported; the caller's variable stays as it was.
    return SnapToVertexOf(Corners(), point, tolerance, vertex);
}

bool CRectTileArea::SnapToEdge(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                               QPoint& end) const
{
    return SnapToEdgeOf(Corners(), point, tolerance, distance, foot, start, end);
}

// ---- Editing ------------------------------------------------------------------------------

void CRectTileArea::MovePickedVertex(int32_t x, int32_t y, bool useSavedPick)
{
    // Each coordinate belongs to two corners, so the neighbours follow: with corners (0, 0) and
    // (100, 50), moving corner 1 to (10, 60) gives A (10, 0), B (10, 60), C (100, 60), D (100, 0).
    switch (useSavedPick ? savedPickIndex : pickIndex) {
    case 0: x1 = x, y1 = y; break;
    case 1: x1 = x, y2 = y; break;
    case 2: x2 = x, y2 = y; break;
    case 3: x2 = x, y1 = y; break;
    default: break;
    }
}

void CRectTileArea::MovePickedEdge(int32_t x, int32_t y, bool useSavedPick)
{
    // Vertical sides take x and horizontal ones y; the other argument is ignored. A side may pass
    // the opposite one, since Normalize sorts the coordinates later.
    switch (useSavedPick ? savedPickIndex : pickIndex) {
    case 0: x1 = x; break;
    case 1: y2 = y; break;
    case 2: x2 = x; break;
    case 3: y1 = y; break;
    default: break;
    }
}

void CRectTileArea::RestorePickedVertex(bool fromSaved)
{
    RestorePick(fromSaved, Corners());
}

bool CRectTileArea::InsertVertex(CTileArea** replacement, bool useSavedPick)
{
    return ReplaceByPolygon(replacement, useSavedPick, true);
}

bool CRectTileArea::DeleteVertex(CTileArea** replacement, bool useSavedPick)
{
    return ReplaceByPolygon(replacement, useSavedPick, false);
}

// The polygon that replaces the rectangle gets its base data and the four
// corners with the picked point inserted after corner pickIndex, or without
// that corner. The rectangle stays as it is, kept by the undo record.
// Without a side or corner index (0 to 3) nothing happens.
bool CRectTileArea::ReplaceByPolygon(CTileArea** replacement, bool useSavedPick, bool insert)
{
    const int32_t index = useSavedPick ? savedPickIndex : pickIndex;
    if (!replacement || index < 0 || index > 3)
        return false;
    // Nothing here frees the polygon: the plain pointer goes to the caller and into the undo
    // record.
    auto* polygon = new CPolygonTileArea(Host());
    *replacement = polygon;
    RecordShapeUndo(CUndoRecord::kAreaReplaced, {}, polygon);
    // After this step pickIndex equals the index checked above, which keeps the insert and erase
    // positions in range.
    if (useSavedPick) {
        pickIndex = savedPickIndex;
        if (insert)
            pickPoint = savedPickPoint;
    }
    CopyBaseTo(*polygon);
    // CopyBaseTo has just copied the rectangle's type, so the polygon's own must be set after it.
    polygon->type = kPolygon;
    polygon->vertices = Corners();
    // A point P on side 1 gives A, B, P, C, D; on side 3 it goes to the end of the list, between D
    // and A. Deleting corner 1 leaves A, C, D.
    if (insert)
        polygon->vertices.insert(polygon->vertices.begin() + pickIndex + 1, pickPoint);
    else
        polygon->vertices.erase(polygon->vertices.begin() + pickIndex);
    polygon->outlineRegion = CRegion::FromPolygon(polygon->vertices.data(), polygon->VertexCount());
    polygon->RefreshShape();
    replacedByPolygon = true;
    return true;
}

void CRectTileArea::Move(QPoint from, QPoint to)
{
    const QPoint d = to - from;
    normRect = AreaRect{normRect.left + d.x(), normRect.top + d.y(), normRect.right + d.x(), normRect.bottom + d.y()};
    if (isTiled)
        layingOrigin += d;
    paveRefX += d.x();
    paveRefY += d.y();
    // The raw corners must move along with normRect, because UpdateBounds derives normRect from
    // them again. Surface and perimeter do not change in a shift.
    x1 += d.x();
    y1 += d.y();
    x2 += d.x();
    y2 += d.y();
    UpdateBounds();
    outlineRegion = CRegion::FromRect(normRect.ToQRect());
    if (bDecoratings)
        ShiftDecors(from, to);
    BuildDimensionLabels();
}

// ---- Regions, drawing and host points -----------------------------------------------------

std::vector<QPoint> CRectTileArea::NormRectCorners(int32_t divisor) const
{
    // Runs from top left over the top side, unlike Corners. Integer division drops the remainder:
    // 1259 / 10 gives 125. The divisor must not be zero; callers pass 1 or a value raised to at
    // least 1.
    const int32_t l = normRect.left / divisor, t = normRect.top / divisor;
    const int32_t r = normRect.right / divisor, b = normRect.bottom / divisor;
    return {QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b)};
}

void CRectTileArea::BuildDeviceRegion(const QPainter& painter)
{
    BuildDeviceRegionScaled(1, painter);
}

void CRectTileArea::BuildDeviceRegionScaled(int32_t divisor, const QPainter& painter)
{
    const int32_t d = std::max(divisor, 1);
    const QTransform toDevice = painter.combinedTransform();
    // The coordinates are divided as integers before the mapping. Sorting waits until after it,
    // because the painter's transform may mirror an axis.
    const QPointF a = toDevice.map(QPointF(x1 / d, y1 / d)), b = toDevice.map(QPointF(x2 / d, y2 / d));
    const int32_t ax = RoundToInt(a.x()), ay = RoundToInt(a.y()), bx = RoundToInt(b.x()), by = RoundToInt(b.y());
    const int32_t left = std::min(ax, bx), top = std::min(ay, by);
    deviceRegion = CRegion::FromRect(QRect(left, top, std::max(ax, bx) - left, std::max(ay, by) - top));
}

void CRectTileArea::Draw(QPainter& painter, LayingRoles laying)
{
    if (shapeDefined)
        DrawArea(painter, 1, NormRectCorners(1), Corners(), laying);
}

void CRectTileArea::DrawExport(int32_t divisor, QPainter& painter, LayingRoles laying)
{
    if (!shapeDefined)
        return;
    const int32_t d = std::max(divisor, 1);
    std::vector<QPoint> corners = Corners();
    for (QPoint& c : corners)
        c = QPoint(c.x() / d, c.y() / d);
    DrawArea(painter, d, NormRectCorners(d), corners, laying);
}

int32_t CRectTileArea::HighlightedSide() const
{
    // A picked corner also has an index from 0 to 3, so the kind is tested to keep it from being
    // taken for a side.
    const bool side = savedPickKind == kPickVerticalSide || savedPickKind == kPickHorizontalSide;
    return showSavedPick && side ? savedPickIndex : -1;
}

void CRectTileArea::DrawOutline(QPainter& painter) const
{
    if (!shapeDefined || !OutlineMarksShown(painter))
        return;
    const std::vector<QPoint> corners = Corners();
    // While the saved pick is shown the raw corners are used, as normRect may lag behind a corner
    // being moved. The size argument is 2.0 at zoom 2 and 8.0 at zoom 0.5.
    DrawOutlineMarks(painter, 4.0 / Host().view.Zoom(), showSavedPick ? corners : NormRectCorners(1), corners,
                     HighlightedSide());
}

void CRectTileArea::DrawOutlineExport(int32_t divisor, QPainter& painter)
{
    if (!shapeDefined || !OutlineMarksShown(painter))
        return;
    const int32_t d = std::max(divisor, 1);
    std::vector<QPoint> corners = Corners();
    for (QPoint& c : corners)
        c = QPoint(c.x() / d, c.y() / d);
    DrawOutlineMarks(painter, 4.0 / d, showSavedPick ? corners : NormRectCorners(d), corners, HighlightedSide());
}

void CRectTileArea::DrawLayingScaled(QPainter& painter, int32_t offsetX, int32_t offsetY, int32_t divisor)
{
    if (!layingPlan)
        return;
    UpdateBounds();
    // Clipping is switched off and not restored here, so the caller's painter keeps that state.
    painter.setClipping(false);
    DrawLayingBitmapScaled(painter, offsetX, offsetY, divisor);
}

int32_t CRectTileArea::GetPoints(std::vector<HostPoint>& points, int32_t height, int32_t, int32_t originX,
                                 int32_t offsetY)
{
    UpdateBounds();
    const std::vector<QPoint> corners{QPoint(boundRect.left, boundRect.top), QPoint(boundRect.right, boundRect.top),
                                      QPoint(boundRect.right, boundRect.bottom),
                                      QPoint(boundRect.left, boundRect.bottom)};
    // Replaces the caller's list and keeps the corner order while y is turned upwards.
    points = ToHostPoints(corners, height, originX, offsetY);
    return 4;
}

void CRectTileArea::BuildDimensionLabels()
{
    const int32_t w = normRect.Width(), h = normRect.Height();
    // One label per direction is enough, as opposite sides are equally long. Each sits at the
    // middle of its side, 4 units inside: left 100 and width 300 put the first at x 250.
    edgeLabels = {EdgeLabel{static_cast<float>(w), normRect.left + w / 2, normRect.top + 4, 0.0f},
                  EdgeLabel{static_cast<float>(h), normRect.left + 4, normRect.top + h / 2, 90.0f}};
}

void CRectTileArea::CollectIntersections(int32_t ax, int32_t ay, int32_t bx, int32_t by, std::vector<QPoint>& points)
{
    const std::vector<QPoint> corners = Corners();
    for (size_t i = 0; i < 4; ++i) {
        QPoint crossing;
        // Crossings are appended in side order with no check for duplicates, and points already in
        // the list stay.
        if (SegmentIntersection(crossing, true, QPoint(ax, ay), QPoint(bx, by), corners[i], corners[(i + 1) % 4]))
            points.push_back(crossing);
    }
}

void CRectTileArea::CollectEdgeMidpoints(std::vector<QPoint>& points)
{
    // One point per side, in side order. Halves are cut off: y 10 and 25 give 17.
    points.emplace_back(x1, (y1 + y2) / 2);
    points.emplace_back((x1 + x2) / 2, y2);
    points.emplace_back(x2, (y2 + y1) / 2);
    points.emplace_back((x2 + x1) / 2, y1);
}
