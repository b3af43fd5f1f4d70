/*
 * Keeps one tile's outline, gap contour, gap marks and regions together while the tile is set,
 * moved or turned, and uses them for hit tests, snapping and drawing. A new outline starts
 * relative to the tile's bounding box: CopyOutline fetches it, BuildShape derives the gap shapes,
 * and SetPosition shifts them all into pattern space. Rotate and ResetRotation refresh only the
 * outline, so BuildShape has to follow them. The drawing methods clip the tile's rectangular
 * picture to the outline.
 */
#include "pattern/CPatternArea.h"

#include "pattern/PatternPainting.h"

#include "CPoint2D.h"
#include "pattern/PatternAreaRoles.h"
#include "host/IEngineSettings.h"
#include "host/IViewPens.h"
#include "host/IViewState.h"
#include "kernel/PlanGeometry.h"
#include "kernel/TileOutline.h"
#include "tile/CAreaTile.h"
#include "tile/TilePicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The edge from point i to the next, the last one closing the outline.
QPoint EdgeEnd(const std::vector<QPoint>& points, size_t i) { return points[(i + 1) % points.size()]; }

// Takes the first edge within the tolerance, not the nearest, so the order of the points decides
// between two candidates. The comparison is strict: an edge exactly at the tolerance is missed.
// Outputs are written only on a hit.
bool FindEdgeOf(const std::vector<QPoint>& points, QPoint point, double tolerance, QPoint& start, QPoint& end,
                double& distance, QPoint& foot)
{
    for (size_t i = 0; i < points.size(); ++i) {
        const QPoint a = points[i], b = EdgeEnd(points, i);
        const double d = PointSegmentDistance(point, a, b);
        if (d < tolerance) {
            start = a;
            end = b;
            distance = d;
            ProjectPointOnLine(foot, point, a, b);
            return true;
        }
    }
    return false;
}

// The tolerance spans a square, not a circle: with 5, a point 4 away in both x and y matches,
// while one 5 away in x alone does not.
bool FindPointOf(const std::vector<QPoint>& points, QPoint point, int32_t tolerance, QPoint& found)
{
    for (const QPoint p : points) {
        if (std::abs(p.x() - point.x()) < tolerance && std::abs(p.y() - point.y()) < tolerance) {
            found = p;
            return true;
        }
    }
    return false;
}

// The gap contour's points for one vertex class (see the table of classes:
// four-point outlines take the diagonal corner, others two points where a
// side may be set in).
struct GapContourBuilder
{
    const std::vector<QPoint>& outline;
    const OutlineClassification& classes;
    int32_t g;
    bool fourPoints;
    std::vector<QPoint> points;

    // The signs sx and sy point outwards from the tile. A negative index means the outline has no
    // vertex of that class, and nothing is added.
    void Corner(int32_t index, int32_t sx, int32_t sy, bool setIn, bool horizontalFirst)
    {
        if (index < 0)
            return;
        const QPoint v = outline[static_cast<size_t>(index)];
        if (fourPoints) {
            points.emplace_back(v.x() + sx * g, v.y() + sy * g);
            return;
        }
        const QPoint side(v.x() + sx * g, v.y());
        // For a top-left vertex (0, 0) and g = 5, the points are (-5, 0) and (0, -5); with the
        // side set in, the second becomes (-5, -5).
        const QPoint top(setIn ? v.x() + sx * g : v.x(), v.y() + sy * g);
        // The order keeps the contour running one way round: a corner reached along a vertical
        // side gives its side point first, one reached along the top or bottom gives it last.
        if (horizontalFirst) {
            points.push_back(side);
            points.push_back(top);
        } else {
            points.push_back(top);
            points.push_back(side);
        }
    }
    // Vertices between corners move straight out from their side, along one axis only.
    void Shift(int32_t index, int32_t sx, int32_t sy)
    {
        if (index >= 0)
            points.emplace_back(outline[static_cast<size_t>(index)] + QPoint(sx * g, sy * g));
    }
};

float ToRadians(float degrees) { return degrees / 180.0f * 3.1415926535f; }

} // namespace

CPatternArea::CPatternArea(PatternAreaRoles host) : tile(std::make_unique<CAreaTile>(host)), m_host(host) {}

// Defined here, where CAreaTile is a complete type, as deleting it through the unique_ptr
// requires.
CPatternArea::~CPatternArea() = default;

void CPatternArea::SetTile(const CAreaTile& source, int32_t gap)
{
    if (!tile)
        tile = std::make_unique<CAreaTile>(m_host);
    tile->CopyFrom(source);
    CopyOutline();
    BuildShape(gap);
}

void CPatternArea::CopyOutline()
{
    // The scaled outline repeats its first point at the end; the pattern
    // keeps the closing edge implied.
    const std::vector<QPoint>& scaled = tile->ScaledOutline();
    // A four-cornered tile has count 4 and five scaled points, so the repeated one is dropped. A
    // negative count gives an empty outline.
    const size_t n = std::min(scaled.size(), static_cast<size_t>(std::max(tile->count, 0)));
    outline.assign(scaled.begin(), scaled.begin() + static_cast<std::ptrdiff_t>(n));
    outlineRegion = CRegion::FromPolygon(outline.data(), static_cast<int32_t>(outline.size()));
}

// The position is replaced but the points are added to, so a second call on a placed outline
// shifts it twice: (30, 40) then (50, 40) puts a point from (0, 0) at (80, 80). MoveBy is the call
// for a tile already placed.
void CPatternArea::SetPosition(int32_t x, int32_t y)
{
    position = QPoint(x, y);
    OffsetPoints(QPoint(x, y));
}

void CPatternArea::MoveBy(QPoint from, QPoint to)
{
    position += to - from;
    OffsetPoints(to - from);
}

// The regions are built from absolute points, so they must be rebuilt after each shift.
void CPatternArea::OffsetPoints(QPoint delta)
{
    for (std::vector<QPoint>* points : {&outline, &gapContour, &gapMarks})
        for (QPoint& p : *points)
            p += delta;
    RebuildRegions();
}

void CPatternArea::RebuildRegions()
{
    outlineRegion = CRegion::FromPolygon(outline.data(), static_cast<int32_t>(outline.size()));
    gapRegion = CRegion::FromPolygon(gapContour.data(), static_cast<int32_t>(gapContour.size()));
}

void CPatternArea::Rotate(float angle)
{
    tile->tileRotation = NormalizeAngle(tile->tileRotation + angle);
    // Tracks the turn that undoes all turns so far: from 0, a turn by 90 leaves 270, and another
    // by 90 leaves 180. ResetRotation relies on it.
    tile->turnBackAngle = NormalizeAngle(tile->turnBackAngle + 360.0f - angle);
    tile->TurnPicture(angle);
    // The copied outline is relative again, so SetPosition adds the unchanged position back. It
    // shifts the old gap contour and marks as well, which is why they need BuildShape before use.
    CopyOutline();
    SetPosition(position.x(), position.y());
}

void CPatternArea::ResetRotation()
{
    tile->tileRotation = tile->scaledRotation;
    // The stored angle has to be used here before it is cleared below.
    tile->TurnPicture(tile->turnBackAngle);
    CopyOutline();
    SetPosition(position.x(), position.y());
    tile->turnBackAngle = 0.0f;
}

// Works on the outline wherever it lies, relative or placed, and the gap shapes come out in the
// same coordinates.
void CPatternArea::BuildShape(int32_t gap)
{
    std::vector<CPoint2D> points;
    points.reserve(outline.size());
    for (const QPoint p : outline)
        points.emplace_back(static_cast<float>(p.x()), static_cast<float>(p.y()));
    OutlineClassification c;
    ClassifyOutlineVertices(points.data(), static_cast<int32_t>(points.size()), &c);

    GapContourBuilder b{outline, c, gap, outline.size() == 4, {}};
    // The calls run clockwise on screen from the top-left corner, and their order is the order of
    // the contour's points. A 100 x 50 rectangle at (0, 0) with gap 5 gives (-5, -5), (105, -5),
    // (105, 55), (-5, 55).
    b.Corner(c.topLeft, -1, -1, c.leftSideSetIn, true);
    b.Shift(c.topCentre, 0, -1);
    b.Corner(c.topRight, 1, -1, c.rightSideSetIn, false);
    b.Shift(c.rightUpper, 1, 0);
    b.Shift(c.rightMiddle, 1, 0);
    b.Shift(c.rightLower, 1, 0);
    b.Corner(c.bottomRight, 1, 1, c.rightSideSetIn, true);
    b.Shift(c.bottomCentre, 0, 1);
    b.Corner(c.bottomLeft, -1, 1, c.leftSideSetIn, false);
    b.Shift(c.leftLower, -1, 0);
    b.Shift(c.leftMiddle, -1, 0);
    b.Shift(c.leftUpper, -1, 0);
    gapContour = std::move(b.points);
    gapRegion = CRegion::FromPolygon(gapContour.data(), static_cast<int32_t>(gapContour.size()));

    // The search for the smallest coordinates starts from the workspace size.
    const QSize workspace = m_host.settings.PatternWorkspaceSize();
    int32_t x0 = workspace.width(), y0 = workspace.height();
    for (const QPoint p : outline) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
    }
    // Two marks per corner of the bounding box, clockwise from the left of the top-left corner.
    // For a 100 x 50 tile at (10, 20) with gap 5, the first three are (5, 20), (10, 15) and (110,
    // 15).
    const QSize e = Extent();
    const int32_t w = e.width(), h = e.height(), g = gap;
    gapMarks = {{x0 - g, y0},         {x0, y0 - g},         {x0 + w, y0 - g}, {x0 + w + g, y0},
                {x0 + w + g, y0 + h}, {x0 + w, y0 + h + g}, {x0, y0 + h + g}, {x0 - g, y0 + h}};
}

// A partial overlap is enough; only a tile with no area inside the workspace fails.
bool CPatternArea::IsInWorkspace() const
{
    const QSize workspace = m_host.settings.PatternWorkspaceSize();
    return !outlineRegion.And(CRegion::FromRect(QRect(QPoint(0, 0), workspace))).IsEmpty();
}

bool CPatternArea::IsOnGapContour(int32_t x, int32_t y) const
{
    for (size_t i = 0; i < gapContour.size(); ++i)
        if (IsPointOnSegment(QPoint(x, y), gapContour[i], EdgeEnd(gapContour, i)))
            return true;
    return false;
}

// The contour test accepts points on the boundary even where the region does not contain them.
bool CPatternArea::IsHitAt(int32_t x, int32_t y) const
{
    return gapRegion.Contains(QPoint(x, y)) || IsOnGapContour(x, y);
}

QSize CPatternArea::Extent() const
{
    return QSize(static_cast<int32_t>(tile->pixelWidth), static_cast<int32_t>(tile->pixelHeight));
}

bool CPatternArea::FindEdge(QPoint point, int32_t tolerance, QPoint& start, QPoint& end, double& distance,
                            QPoint& foot) const
{
    return FindEdgeOf(outline, point, tolerance, start, end, distance, foot);
}

bool CPatternArea::FindGapEdge(QPoint point, int32_t tolerance, QPoint& start, QPoint& end, double& distance,
                               QPoint& foot) const
{
    return FindEdgeOf(gapContour, point, tolerance, start, end, distance, foot);
}

bool CPatternArea::FindEdgeDirection(int32_t x, int32_t y, QPoint& direction, QPoint& foot) const
{
    QPoint start, end;
    double distance = 0.0;
    // On a miss the direction becomes (0, 0) and the foot keeps its value.
    if (!FindEdgeOf(outline, QPoint(x, y), 4.0, start, end, distance, foot)) {
        direction = QPoint(0, 0);
        return false;
    }
    direction = end - start;
    return true;
}

bool CPatternArea::FindVertex(QPoint point, int32_t tolerance, QPoint& vertex) const
{
    return FindPointOf(outline, point, tolerance, vertex);
}

bool CPatternArea::FindGapVertex(QPoint point, int32_t tolerance, QPoint& vertex) const
{
    return FindPointOf(gapContour, point, tolerance, vertex);
}

bool CPatternArea::FindGapMark(QPoint point, int32_t tolerance, QPoint& mark) const
{
    return FindPointOf(gapMarks, point, tolerance, mark);
}

void CPatternArea::PrepareRotations(float angle, bool enable)
{
    // Freed first so that repeated calls do not pile up pictures, and so that disabling leaves
    // none.
    FreeRotations();
    if (!enable)
        return;
    std::vector<float> turns;
    switch (tile->symmetry) {
    case 0: rotationActive = false; return;
    case 1: turns = {angle + 180.0f}; break;
    case 2: turns = {angle + 90.0f, angle + 180.0f, angle + 270.0f}; break;
    default: return;
    }
    // The turns apply to the scaled picture as it stands: angle 90 with symmetry 1 makes one
    // picture turned by 270 degrees. RotateImage takes radians.
    for (const float turn : turns) {
        QImage picture;
        RotateImage(tile->ScaledPicture(), picture, ToRadians(turn));
        rotationPictures.push_back(std::move(picture));
    }
}

void CPatternArea::FreeRotations() { rotationPictures.clear(); }

// ---- Drawing ----

void CPatternArea::DrawPicture(QPainter& painter, const std::vector<QPoint>& deviceOutline, QPoint at,
                               bool intersect) const
{
    SetDeviceClip(painter, CRegion::FromPolygon(deviceOutline.data(), static_cast<int32_t>(deviceOutline.size())),
                  intersect);
    const QImage& picture = tile->ScaledPicture();
    // One pixel per millimetre: the painter's mapping brings it to the zoom.
    painter.drawImage(QRect(at, picture.size()), picture);
}

void CPatternArea::Draw(QPainter& painter) const
{
    painter.save();
    DrawPicture(painter, ToDevicePoints(painter, outline), position, false);
    // The gap contour and marks lie outside the outline, so its clip would hide them. The final
    // restore brings back the caller's clip.
    painter.setClipping(false);
    if (!gapContour.empty() && m_host.view.IsGapDisplayOn()) {
        DrawClosedPolyline(painter, gapContour, m_host.pens.Pen(IViewPens::ViewPen::HLineAuto));
        DrawMarks(painter, gapMarks, m_host.pens.PatternVectorPen().color());
    }
    if (selected)
        DrawClosedPolyline(painter, outline, m_host.pens.Pen(IViewPens::ViewPen::Pick));
    painter.restore();
}

void CPatternArea::DrawGapMarks(QPainter& painter) const
{
    if (m_host.view.IsGapDisplayOn() && !gapMarks.empty())
        DrawMarks(painter, gapMarks, m_host.pens.PatternVectorPen().color());
}

void CPatternArea::DrawSelection(QPainter& painter) const
{
    if (selected)
        DrawClosedPolyline(painter, outline, m_host.pens.Pen(IViewPens::ViewPen::Pick));
}

void CPatternArea::DrawCopy(QPainter& painter, int32_t x, int32_t y) const
{
    std::vector<QPoint> shifted = outline;
    // The outline is already absolute, so only the difference is added: a copy at (600, 500) of a
    // tile at (500, 500) shifts by (100, 0).
    for (QPoint& p : shifted)
        p += QPoint(x, y) - position;
    painter.save();
    // Intersecting keeps the caller's clip in force, so the copy stays inside it.
    DrawPicture(painter, ToDevicePoints(painter, shifted), QPoint(x, y), true);
    painter.restore();
}

void CPatternArea::DrawAt(QPainter& painter, int32_t dx, int32_t dy, bool withGap) const
{
    painter.save();
    std::vector<QPoint> shifted = outline;
    for (QPoint& p : shifted)
        p += QPoint(dx, dy);
    // Replaces the painter's clip until the restore, unlike DrawCopy, which narrows it.
    painter.setClipRegion(CRegion::FromPolygon(shifted.data(), static_cast<int32_t>(shifted.size())).ToQRegion());
    const QImage& picture = tile->ScaledPicture();
    painter.drawImage(position + QPoint(dx, dy), picture);
    painter.setClipping(false);
    if (withGap && !gapContour.empty()) {
        std::vector<QPoint> gap = gapContour;
        for (QPoint& p : gap)
            p += QPoint(dx, dy);
        DrawClosedPolyline(painter, gap, m_host.pens.Pen(IViewPens::ViewPen::HLineAuto));
    }
    painter.restore();
}

void CPatternArea::DrawScaled(QPainter& painter, int32_t dx, int32_t dy, float scaleX, float scaleY,
                              int32_t offsetY) const
{
    // Floor rounds negative values down, where a plain cast would round towards zero: -1.5 becomes
    // -2, not -1.
    auto sx = [&](int32_t x) { return static_cast<int32_t>(std::floor(static_cast<float>(x + dx) * scaleX)); };
    auto sy = [&](int32_t y) {
        // offsetY is added after scaling, so it counts in thumbnail pixels: y = 30 with dy = 10,
        // scaleY = 0.5 and offsetY = 4 gives 24.
        return static_cast<int32_t>(std::floor(static_cast<float>(y + dy) * scaleY)) + offsetY;
    };
    std::vector<QPoint> scaled;
    scaled.reserve(outline.size());
    for (const QPoint p : outline)
        scaled.emplace_back(sx(p.x()), sy(p.y()));
    painter.save();
    painter.setClipRegion(CRegion::FromPolygon(scaled.data(), static_cast<int32_t>(scaled.size())).ToQRegion());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QSize e = Extent();
    // The picture is stretched to the scaled extent, while the clip comes from the separately
    // scaled outline points.
    const QRect target(sx(position.x()), sy(position.y()),
                       static_cast<int32_t>(std::floor(static_cast<float>(e.width()) * scaleX)),
                       static_cast<int32_t>(std::floor(static_cast<float>(e.height()) * scaleY)));
    painter.drawImage(target, tile->ScaledPicture());
    painter.restore();
}
