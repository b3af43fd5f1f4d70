#pragma once

#include <QPoint>

#include <cstdint>

// The tiles of the active pattern as pattern-design snapping asks them: each
// query walks the tiles from the topmost down and the first tile that
// answers gives the result. Points and tolerances are millimetres of the
// pattern workspace. Vertices and marks are found in a square (|dx| and |dy|
// below the tolerance); edges by their perpendicular distance.
class IPatternSnapTargets
{
public:
    virtual ~IPatternSnapTargets() = default;

    // A vertex of a tile's outline.
    virtual bool FindVertex(QPoint point, int32_t tolerance, QPoint& vertex) const = 0;
    // A vertex of a tile's gap contour.
    virtual bool FindGapVertex(QPoint point, int32_t tolerance, QPoint& vertex) const = 0;
    // A gap mark: the points offered for the ends of the shift vectors.
    virtual bool FindGapMark(QPoint point, int32_t tolerance, QPoint& mark) const = 0;
    // An edge of a tile's outline: its end points, the distance and the foot.
    virtual bool FindEdge(QPoint point, int32_t tolerance, QPoint& start, QPoint& end, double& distance,
                          QPoint& foot) const = 0;
    // An edge of a tile's gap contour, as FindEdge.
    virtual bool FindGapEdge(QPoint point, int32_t tolerance, QPoint& start, QPoint& end, double& distance,
                             QPoint& foot) const = 0;
};
