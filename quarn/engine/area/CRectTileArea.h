#pragma once

#include "area/CTileArea.h"

#include <QPoint>

#include <cstdint>
#include <vector>

// A tile area whose outline is an axis-parallel rectangle given by two
// opposite corners, kept as entered. Corners A (x1, y1), B (x1, y2),
// C (x2, y2), D (x2, y1); side i runs from corner i to the next, sides 0
// and 2 vertical, 1 and 3 horizontal. Inserting or deleting a vertex hands
// out a polygon area to take its place; the rectangle itself stays as it is.
class CRectTileArea : public CTileArea
{
public:
    explicit CRectTileArea(TileAreaRoles host);
    ~CRectTileArea() override;

    void CopyFrom(const CRectTileArea& source);
    // The next corner: absolute, or relative to the previous corner with y
    // up the screen. The second corner completes the shape. Always true.
    bool SetCorner(bool absolute, int32_t x, int32_t y);
    bool SetCornerByAngle(bool absolute, float angle, int32_t length, bool legFlag);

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
    void MovePickedEdge(int32_t x, int32_t y, bool useSavedPick) override;
    bool ContainsPoint(int32_t x, int32_t y) override;
    void DrawOutline(QPainter& painter) const override;
    void DrawOutlineExport(int32_t divisor, QPainter& painter) override;
    void RestorePickedVertex(bool fromSaved) override;
    void PrepareOutline() override { workOutline = Corners(); }
    void BuildDeviceRegion(const QPainter& painter) override;
    void BuildDeviceRegionScaled(int32_t divisor, const QPainter& painter) override;
    void BuildDimensionLabels() override;
    void CollectIntersections(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<QPoint>& points) override;
    void CollectEdgeMidpoints(std::vector<QPoint>& points) override;

    void Normalize();
    void UpdateSurface();
    // The point lies on one of the four sides (after rounding).
    bool IsOnOutline(int32_t x, int32_t y) const;
    // A, B, C, D.
    std::vector<QPoint> Corners() const;

    int32_t cornerCount = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    AreaRect normRect;

private:
    void EnterCorner(QPoint corner);
    bool ReplaceByPolygon(CTileArea** replacement, bool useSavedPick, bool insert);
    void RebuildShape(bool marks);
    QPoint PreviousCorner() const { return cornerCount == 0 ? QPoint() : QPoint(x1, y1); }
    std::vector<QPoint> NormRectCorners(int32_t divisor) const;
    int32_t HighlightedSide() const;
};
