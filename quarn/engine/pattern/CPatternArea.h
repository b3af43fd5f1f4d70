#pragma once

#include "pattern/PatternAreaRoles.h"
#include "kernel/PartPointer.h"
#include "region/CRegion.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

class CAreaTile;
class QPainter;

// One tile of a laying pattern: a catalogue tile at a position in pattern
// space (millimetres, y downward), its outline, the gap contour around it
// (the outline pushed outwards by the pattern's gap), the eight gap marks at
// the corners of the gap around its bounding box, and its selected flag.
// Outline, gap contour, gap marks and both regions always describe the same
// shape at the same position; they are kept ready so that hit tests,
// snapping and drawing during mouse moves do no geometry work.
class CPatternArea
{
public:
    // The host gives the tile its textures and settings and the workspace
    // size; it must outlive the area.
    explicit CPatternArea(PatternAreaRoles host);
    virtual ~CPatternArea();
    CPatternArea(const CPatternArea&) = delete;
    CPatternArea& operator=(const CPatternArea&) = delete;

    // ---- Shape ----
    // Copies the tile (with its pictures) and its outline, relative to the
    // tile's bounding box, and builds the shape with the gap. The caller
    // then places the area (CPatternAreaList::PlaceArea or SetPosition).
    void SetTile(const CAreaTile& tile, int32_t gap);
    // The outline again from the tile (relative to its bounding box).
    void CopyOutline();
    // Sets the position and adds (x, y) to every point of the outline, the
    // gap contour and the gap marks: meant for freshly copied outlines.
    void SetPosition(int32_t x, int32_t y);
    // Moves the position and every point by to - from.
    void MoveBy(QPoint from, QPoint to);
    // Turns the tile by a quarter-turn angle about its own bounding box (the
    // position stays). The gap contour must be rebuilt afterwards.
    void Rotate(float angle);
    // Back to the scaled picture's rotation in one step; the gap contour
    // must be rebuilt afterwards.
    void ResetRotation();
    // Gap contour, gap region and gap marks from the outline.
    void BuildShape(int32_t gap);

    // ---- Tests ----
    // The outline meets the pattern-design workspace.
    bool IsInWorkspace() const;
    // The point lies on an edge of the gap contour, the closing edge included.
    bool IsOnGapContour(int32_t x, int32_t y) const;
    // The point lies in the gap region or on the gap contour: a click on
    // the tile or on its gap.
    bool IsHitAt(int32_t x, int32_t y) const;
    // Width and height of the tile at its tile rotation, millimetres.
    QSize Extent() const;

    // ---- Snapping: each false with the outputs untouched ----
    // The first edge of the outline (closing edge last) nearer than the
    // tolerance: its end points, the distance and the foot.
    bool FindEdge(QPoint point, int32_t tolerance, QPoint& start, QPoint& end, double& distance,
                  QPoint& foot) const;
    bool FindGapEdge(QPoint point, int32_t tolerance, QPoint& start, QPoint& end, double& distance,
                     QPoint& foot) const;
    // The first outline edge nearer than 4: end minus start, and the foot.
    bool FindEdgeDirection(int32_t x, int32_t y, QPoint& direction, QPoint& foot) const;
    // The first point with |dx| and |dy| below the tolerance.
    bool FindVertex(QPoint point, int32_t tolerance, QPoint& vertex) const;
    bool FindGapVertex(QPoint point, int32_t tolerance, QPoint& vertex) const;
    bool FindGapMark(QPoint point, int32_t tolerance, QPoint& mark) const;

    // ---- Random rotation for the laying ----
    // Frees the old pictures; with enable, by the tile's symmetry: 0 none
    // and rotationActive cleared, 1 one picture turned by angle + 180, 2
    // three turned by angle + 90, + 180 and + 270 (degrees).
    void PrepareRotations(float angle, bool enable);
    void FreeRotations();

    // ---- Drawing ----
    // In the view: the painter maps millimetres to device points.
    void Draw(QPainter& painter) const;
    void DrawGapMarks(QPainter& painter) const;
    void DrawSelection(QPainter& painter) const;
    // A neighbouring copy at (x, y): only the clipped picture, inside the
    // painter's current clip.
    void DrawCopy(QPainter& painter, int32_t x, int32_t y) const;
    // Into a picture, one pixel per millimetre, shifted by (dx, dy).
    void DrawAt(QPainter& painter, int32_t dx, int32_t dy, bool withGap) const;
    // Into a thumbnail: every point p becomes (floor((p.x + dx) scaleX),
    // floor((p.y + dy) scaleY) + offsetY).
    void DrawScaled(QPainter& painter, int32_t dx, int32_t dy, float scaleX, float scaleY, int32_t offsetY) const;

    CAreaTile& Tile() { return *tile; }
    const CAreaTile& Tile() const { return *tile; }
    PatternAreaRoles& Host() { return m_host; }
    const PatternAreaRoles& Host() const { return m_host; }

    // The tile's picture turned by the random-rotation variants (0, 1 or 3),
    // made for a laying and freed after it.
    std::vector<QImage> rotationPictures;
    // Cleared when the tile's symmetry is 0.
    bool rotationActive = true;
    // Top-left corner of the tile's bounding box at its tile rotation.
    QPoint position{500, 500};
    // Position minus the primary tile's position (CPatternAreaList::UpdateOffsets).
    QPoint offset;
    CRegion outlineRegion;
    CRegion gapRegion;
    // Absolute points in pattern space, not closed (the closing edge is
    // implied).
    std::vector<QPoint> outline;
    std::vector<QPoint> gapContour;
    std::vector<QPoint> gapMarks;
    // Owned; never null.
    PartPointer<std::unique_ptr<CAreaTile>> tile;
    bool selected = false;

private:
    void RebuildRegions();
    void OffsetPoints(QPoint delta);
    void DrawPicture(QPainter& painter, const std::vector<QPoint>& deviceOutline, QPoint at, bool intersect) const;

    PatternAreaRoles m_host;
};
