#pragma once

#include "contour/ContourInputRoles.h"
#include "kernel/PartPointer.h"
#include "region/CRegion.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class CArcSegment;
class CContourSegment;
class CTileArea;
class IViewState;
class QPainter;
class QPainterPath;
struct PolygonVertex;
class VertexPool;

// The outline of a wall surface or of an opening: a closed chain of edges
// from the start point back to it. It keeps its bounding rectangle and a
// cached region built from the drawing path of its edges (plan units).
class CAreaContour
{
public:
    // Input states: no point yet, and built (by AddLine, from the file or
    // closed). In between, 0 after the first point and one more per edge.
    static constexpr int32_t kNoPoint = -2;
    static constexpr int32_t kBuilt = -1;

    CAreaContour();
    virtual ~CAreaContour();
    CAreaContour(const CAreaContour&) = delete;
    CAreaContour& operator=(const CAreaContour&) = delete;

    // ---- Building and changing ----
    void AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Appends an edge as the project reader and the host import build them;
    // the owner then calls UpdateBounds and UpdateRegion.
    void AppendSegment(std::unique_ptr<CContourSegment> segment);
    // Interactive input at the mouse point, after the view has set the new
    // end point: the first point, a tangent click, or the next edge (the
    // user confirms or edits it in the segment dialog).
    void AddCurveSegment(ContourInputRoles host, int32_t x, int32_t y);
    void AddArcSegment(ContourInputRoles host, int32_t x, int32_t y);
    // Appends the edge back to the start point; false (nothing changed) with
    // fewer than 2 edges.
    bool ClosePolygon(ContourInputRoles host);
    // A contour of straight edges through the vertices of a polygon tile area.
    static std::unique_ptr<CAreaContour> FromPolygonArea(const std::vector<QPoint>& vertices);
    // A contour of the four sides of a rectangle tile area (window-system
    // rectangle): (left, top), (left, bottom), (right, bottom), (right, top).
    static std::unique_ptr<CAreaContour> FromRectArea(const QRect& rect);
    void CopySegments(const CAreaContour& source);
    void MoveBy(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Stretches the outline to a new width and height: points on the left
    // edge stay, points on the right edge move by dx and points in between
    // in proportion to their distance from the left edge; points on the
    // bottom edge move by dy.
    void StretchBy(int32_t dx, int32_t dy);

    // ---- Geometry and hit tests ----
    void UpdateBounds();
    bool HasSameExtent(CAreaContour& other);
    bool FindNearestVertex(QPoint point, int32_t tolerance, double& distance, QPoint& vertex) const;
    bool HitTestEdge(QPoint point, int32_t tolerance, QPoint& foot, QPoint& start, QPoint& end) const;
    bool HitTestTangent(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot) const;
    // The polygon of the edges' start points as a vertex list of the polygon
    // operations (orientation request 0 keep, 1 non-positive, 2 positive);
    // false (no list) for fewer than 3 edges. The list's nodes are the pool's.
    bool ToVertexList(VertexPool& pool, int32_t orientation, PolygonVertex*& first, PolygonVertex*& last) const;
    // Crossings of p-q with the chords of the Bezier edges (arcs skipped).
    void CollectEdgeCrossings(std::vector<QPoint>& crossings, QPoint p, QPoint q) const;
    void CollectCrossingsWith(std::vector<QPoint>& crossings, const CAreaContour& other) const;
    // For the chord of every Bezier edge, has the tile area collect its
    // crossings with it (the area's CollectIntersections).
    template <class TileArea>
    void CollectAreaCrossings(const TileArea& area, std::vector<QPoint>& crossings) const
    {
        for (const auto& [a, d] : BezierChords())
            area.CollectIntersections(a.x(), a.y(), d.x(), d.y(), crossings);
    }
    void CollectEdgeMidpoints(std::vector<QPoint>& midpoints) const;

    // Start and end of every Bezier edge, in order; arcs are left out.
    std::vector<std::pair<QPoint, QPoint>> BezierChords() const;

    // ---- Paths, regions and drawing ----
    // Empty for a contour without edges.
    QPainterPath BuildPath() const;
    QPainterPath BuildPathScaled(int32_t divisor) const;
    // Builds the cached region from the path when it is not valid.
    void UpdateRegion();
    void InvalidateRegion() { m_regionValid = false; }
    // Polygon region of the edges' start points divided by the divisor, in
    // device units of the painter, or of the design view without one.
    void CreatePolygonRegion(CRegion& region, const QPainter* painter, int32_t divisor, const IViewState& view) const;
    // The same in device units of the painter. (A print preview that maps
    // printer to screen points will add its shift here.)
    void CreatePrintRegion(CRegion& region, const QPainter& painter, int32_t divisor) const;
    void DrawInputMarkers(QPainter& painter) const;
    // The edge that the next click would add toward the mouse point.
    void DrawCurveFeedback(QPainter& painter, QPoint mouse) const;
    void DrawArcFeedback(QPainter& painter, QPoint mouse) const;

    // ---- State ----
    // As changeable as the contour: a const contour's segments cannot be moved.
    std::span<PartPointer<std::unique_ptr<CContourSegment>>> Segments() { return m_segments; }
    const std::vector<PartPointer<std::unique_ptr<CContourSegment>>>& Segments() const { return m_segments; }
    int32_t InputState() const { return m_inputState; }
    // The user has given its first point and not yet closed it.
    bool IsBeingDrawn() const { return m_inputState >= 0; }
    QPoint StartPoint() const { return m_start; }
    QPoint LastPoint() const { return m_last; }
    QPoint CurrentTangentPoint() const { return m_currentTangent; }
    QPoint NextTangentPoint() const { return m_nextTangent; }
    void SetNewEndPoint(QPoint point) { m_newEnd = point; }
    QPoint NewEndPoint() const { return m_newEnd; }
    float Radius() const { return m_radius; }
    const QRect& Bounds() const { return m_bounds; }
    const CRegion& Region() const { return m_region; }
    bool IsRegionValid() const { return m_regionValid; }

    // Persistent and bookkeeping fields.
    int32_t sequenceNumber = 0;
    uint32_t color = 0xFFFFFF; // 0x00BBGGRR
    QString name;
    int32_t constructionType = 0;
    int32_t id = 0;
    int32_t sideIndex = 0;
    int32_t offset = 0;
    bool selected = false;
    // The tile areas on this wall side; not owned.
    std::vector<PartPointer<CTileArea*>> areas;

private:
    void AppendStraight(QPoint from, QPoint to);
    void BeginInput(int32_t x, int32_t y);
    // The first click starts the outline and a tangent click sets the next
    // tangent; false for both. Any other click ends an edge: true.
    bool TakeEdgeClick(ContourInputRoles host, int32_t x, int32_t y);
    void StartFromFirstSegment();
    void RefreshShape();
    std::unique_ptr<CArcSegment> ConstructArc(int32_t mode, QPoint end, QPoint through) const;
    void CloseWithCurve(ContourInputRoles host);
    void CloseWithArc(ContourInputRoles host);
    std::vector<QPoint> ScaledStartPoints(int32_t divisor) const;

    int32_t m_inputState = kNoPoint;
    std::vector<PartPointer<std::unique_ptr<CContourSegment>>> m_segments;
    QPoint m_start;
    QPoint m_firstTangent;
    QPoint m_last;
    QPoint m_currentTangent;
    QPoint m_newEnd;
    QPoint m_nextTangent;
    float m_radius = 0.0f;
    QRect m_bounds;
    CRegion m_region;
    bool m_regionValid = false;
};
