#pragma once

// The lattice of a laying: the step vectors of the tiles or of the pattern
// copies, turned to the laying angle, oriented and ordered into the row
// vector R (from one row to the next) and the step vector S (from one tile
// to the next in a row), the first lattice point of the walk, and the corner
// shift of tiles whose cut corners interlock. Plan coordinates, y downward.

#include <QPoint>
#include <QPointF>

#include <cstdint>

class CAreaTile;

// The two vectors turned by -angle degrees: each coordinate x cos - y sin,
// x sin + y cos with x, y, cos and sin in single precision, summed in double
// and rounded half down.
void TurnVectorPair(QPoint& first, QPoint& second, float angle);
// One point turned with the cosine and sine given (single precision), as
// TurnVectorPair turns.
QPoint TurnPointBy(QPoint point, float cosine, float sine);
// The vector turned by -angle degrees in double precision: where the tiles
// lie, a turned step being no whole number of units. At 0, 90, 180 and 270
// degrees the rounded turn, which is exact there.
QPointF TurnExactly(QPoint vector, float angle);
void OffsetPoints(QPoint* points, int32_t count, int32_t dx, int32_t dy);

// The lattice point near T from which the rows are walked: P moves by +R,
// -R, +S, -S (in that order, each round) while that brings it nearer to T,
// until it lies above and left of T within twice the longer step; where
// no such step brings it nearer first, it goes on to the lattice point
// above and left of T nearest to T, found exactly for every lattice whose
// steps are not parallel, however long and thin its cell. Every step
// toggles the parity.
QPointF FindFirstLatticePoint(QPointF start, QPointF rowStep, QPointF tileStep, QPoint target, bool& parity);

// The width step and the height step with their signs chosen so that the
// rows run down the screen and the tiles along each row.
void OrientStepVectors(QPointF& widthStep, QPointF& heightStep);

// Real-valued: a turned tile steps by its exact size, so that the tiles lie
// side by side as they are, neither overlapping nor drifting apart.
struct OrderedSteps
{
    QPointF rowStep;  // R
    QPointF tileStep; // S
    // The rows above the first lattice point need a pass of their own.
    bool backward = false;
};
// R is the vector nearer to the downward direction (the second on a tie).
OrderedSteps OrderStepVectors(QPointF first, QPointF second);
// A step (or a pattern tile's offset) turned to the laying angle: exactly
// where tiles are counted and exported, rounded to whole units where they
// are drawn and painted, so that every joint of a turned laying shows one
// width on the screen.
QPointF TurnedStep(QPoint vector, float angle, bool exact);
// The width and height steps turned so to the laying angle, oriented and
// ordered.
OrderedSteps TurnedLatticeSteps(QPoint widthStep, QPoint heightStep, float angle, bool exact);

// The segment crosses one of the n - 1 edges of the outline.
bool SegmentCrossesOutline(const QPoint* outline, int32_t n, QPoint from, QPoint to);

// +1: the width step loses the tile's corner size; -1: the height step does;
// 0: no shift. Angles in degrees (truncated).
int32_t CornerShiftSingle(bool lRev, bool rRev, float angle, int32_t cornerCode);
int32_t CornerShiftPair(const CAreaTile& primary, float primaryAngle, const CAreaTile& secondary,
                        float secondaryAngle);
// The cut corners of two alternating tiles fit into each other; with swap
// the secondary tile lies turned by half a turn.
bool CornerCutsInterlock(const CAreaTile& primary, const CAreaTile& secondary, bool swap);
