#pragma once

#include <QPointF>

#include <vector>

class CAreaTile;

// Which corner of a turned tile the laying puts on a lattice point.
enum class LatticeCorner { Reference, TopLeft };

// The tile's outline turned exactly (real coordinates), in the frame of its
// turned outline (rounded to whole units), placed where the laying puts it:
// the corner named (the tile's lower-left corner for Reference, its top-left
// one for TopLeft, both at the laying angle) lies exactly on that corner's
// position in the turned frame (CAreaTile::ReferenceCorner or TopLeftCorner,
// a whole unit), and the tile is turned exactly about it to the angle it was
// last turned to. Every vertex follows from the corner alone, so a corner
// on an area's edge lies exactly there however far the rounded outline
// strays from it.
//
// The laying angle is the one the tile was turned for; a further turn (half
// a turn, a quarter for a square tile) turns the tile within the same
// footprint, so its corners stay where the laying angle puts them. At 0,
// 90, 180 and 270 degrees the turned outline itself.
std::vector<QPointF> ExactTurnedOutline(const CAreaTile& tile, LatticeCorner corner, float layingAngle);

// The exact vector from the tile's lower-left corner to its top-left one at
// the laying angle; at 0, 90, 180 and 270 degrees the whole-unit one of its
// turned outline. A pattern copy hangs on its primary tile's lower-left
// corner by it, so that every tile of the copy keeps its exact offset.
QPointF ExactTopLeftFromReference(const CAreaTile& tile, float layingAngle);
