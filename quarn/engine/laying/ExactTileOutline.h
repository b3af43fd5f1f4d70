#pragma once

#include <QPoint>
#include <QPointF>

#include <vector>

class CAreaTile;

// The tile's outline turned to the angle it was last turned to, exactly
// (real coordinates), where its turned outline (rounded to whole units)
// lies: the frame corner of the tile that the laying puts on its lattice
// point (anchor, a corner position of the turned tile such as its
// reference or top-left corner) lies exactly there, and the tile turns
// exactly about it. Rounding moves the other corners of the turned outline
// by up to a unit, which can take a corner that lies on an area's edge
// across it; the exact outline says where the tile lies.
//
// At 0, 90, 180 and 270 degrees, and for an anchor that lies no frame
// corner of the tile, the turned outline itself.
std::vector<QPointF> ExactTurnedOutline(const CAreaTile& tile, QPoint anchor);
