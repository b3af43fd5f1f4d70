#pragma once

#include <cstdint>

class IPatternSnapTargets;
class QPoint;

// What the snapping of the laying and pattern environments finds in the
// document: outline vertices and edges, the areas' vertices and edges and
// the active pattern's tiles.
class ISnapSources
{
public:
    virtual ~ISnapSources() = default;

    // Kind 0 the walls, 1 the openings (any other kind: false): the nearest
    // outline vertex within the tolerance, with its distance.
    virtual bool FindNearestOutlineVertex(int32_t kind, QPoint point, int32_t tolerance, double& distance,
                                          QPoint& vertex) const = 0;
    // Kind 0 the walls, 1 the openings: the foot on the first outline with
    // an edge within the tolerance, and that edge's end points.
    virtual bool HitTestOutlineEdge(int32_t kind, QPoint point, int32_t tolerance, QPoint& foot, QPoint& start,
                                    QPoint& end) const = 0;
    // The area list's snaps: the first area (areas being reshaped skipped)
    // with a vertex or an edge within the tolerance answers.
    virtual bool SnapToAreaVertices(QPoint point, int32_t tolerance, QPoint& vertex) const = 0;
    virtual bool SnapToAreaEdges(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                                 QPoint& end) const = 0;
    // The tiles of the active pattern as snap targets; null without an
    // active pattern.
    virtual const IPatternSnapTargets* ActivePatternTiles() const = 0;
};
