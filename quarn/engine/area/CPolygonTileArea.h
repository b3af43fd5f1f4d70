#pragma once

#include "area/CTileArea.h"

#include <QPoint>

#include <cstdint>
#include <vector>

// A tile area whose outline is a closed polygon: edge i runs from vertex i
// to vertex i + 1, the closing edge from the last vertex back to vertex 0.
// No orientation is imposed.
class CPolygonTileArea : public CTileArea
{
public:
    explicit CPolygonTileArea(TileAreaRoles host);
    ~CPolygonTileArea() override;

    // Base data, a copy of the vertices, a new outline region and bounds.
    void CopyFrom(const CPolygonTileArea& source);

    // ---- Building the outline (the caller finishes with OnShapeChanged) ----
    // Relative input (x to the right, y up the screen) from the last vertex.
    void AppendVertex(bool absolute, int32_t x, int32_t y);
    // One leg of the right triangle (the horizontal one with legFlag) and
    // the angle; false (nothing changes) for a refused input.
    bool AppendVertexByAngle(bool absolute, float angle, int32_t length, bool legFlag);
    // Drops vertices within 10 units in x and y of the last kept vertex, and
    // a last vertex that near vertex 0.
    void DropCloseVertices();

    // ---- Overrides ----
    int32_t GetPoints(std::vector<HostPoint>& points, int32_t height, int32_t unused, int32_t originX,
                      int32_t offsetY) override;
    AreaRect GetBoundRect() override { return BoundRectAfterUpdate(); }
    void BlitLaying(QPainter& painter, int32_t x, int32_t y, int32_t size) override
    {
        BlitLayingBitmap(painter, x, y, size);
    }
    void DrawLayingScaled(QPainter& painter, int32_t offsetX, int32_t offsetY, int32_t divisor) override;
    void UpdateCoefWork() override { coefWork = 1.0f; }
    bool SnapToVertex(QPoint point, int32_t tolerance, double& distance, QPoint& vertex) const override;
    bool SnapToEdge(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                    QPoint& end) const override;
    bool SetLayingOrigin(QPoint point) override { return SetLayingOriginOnEdge(point); }
    bool PickEdge(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot) override;
    void ClearShape() override;
    bool AddVertexPolar(bool absolute, float angle, int32_t length) override;
    bool InsertVertex(CTileArea** replacement, bool useSavedPick) override;
    bool DeleteVertex(CTileArea** replacement, bool useSavedPick) override;
    void UpdateBounds() override;
    void OnShapeChanged() override;
    void RefreshShape() override;
    bool HitTest(int32_t x, int32_t y) override { return HitTestOutline(x, y); }
    int32_t PickVertex(int32_t x, int32_t y, int32_t tolerance, bool savePick) override;
    void Draw(QPainter& painter, LayingRoles laying) override;
    void DrawExport(int32_t divisor, QPainter& painter, LayingRoles laying) override;
    void Move(QPoint from, QPoint to) override;
    void MovePickedVertex(int32_t x, int32_t y, bool useSavedPick) override;
    bool ContainsPoint(int32_t x, int32_t y) override;
    void DrawOutline(QPainter& painter) const override;
    void DrawOutlineExport(int32_t divisor, QPainter& painter) override;
    void RestorePickedVertex(bool fromSaved) override;
    void PrepareOutline() override { workOutline = vertices; }
    void BuildDeviceRegion(const QPainter& painter) override;
    void BuildDeviceRegionScaled(int32_t divisor, const QPainter& painter) override;
    void BuildDimensionLabels() override;
    void CollectIntersections(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<QPoint>& points) override;
    void CollectEdgeMidpoints(std::vector<QPoint>& points) override;

    // The point lies on an edge (after rounding), the closing edge last.
    bool IsOnOutline(int32_t x, int32_t y) const;
    void UpdatePerimeter();

    // Grows and shrinks at its exact size.
    std::vector<QPoint> vertices;
    int32_t VertexCount() const { return static_cast<int32_t>(vertices.size()); }

private:
    void AppendPoint(QPoint point);
    void RebuildShape(bool marks);
    std::vector<QPoint> DividedVertices(int32_t divisor) const;
};
