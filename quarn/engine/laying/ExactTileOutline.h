#pragma once

#include <QPoint>
#include <QPointF>

#include <vector>

class CAreaTile;

// The tile's outline turned to the angle it was last turned to, exactly
// (real coordinates), in the frame of its turned outline (rounded to whole
// units): the frame corner of the tile that anchor names (a corner position
// of the turned tile that the laying puts on a whole unit, such as its
// reference or top-left corner) lies exactly on the anchor, and the tile is
// turned exactly about it. The rounded outline may lie up to a unit or so
// off that, which can take a corner that lies on an area's edge across it;
// the exact outline says where the tile lies.
//
// At 0, 90, 180 and 270 degrees, and for an anchor that lies near no frame
// corner of the tile, the turned outline itself.
std::vector<QPointF> ExactTurnedOutline(const CAreaTile& tile, QPoint anchor);
