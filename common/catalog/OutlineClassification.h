#pragma once

#include <cstdint>

class CPoint2D;

// Where the points of an outline lie around the middle of its bounding box:
// each slot holds the index of a point, or -1.
struct OutlineClassification {
    int32_t leftAbove = -1;
    int32_t leftMiddle = -1;
    int32_t leftBelow = -1;
    int32_t rightAbove = -1;
    int32_t rightMiddle = -1;
    int32_t rightBelow = -1;
    int32_t topLeft = -1;
    int32_t topMiddle = -1;
    int32_t topRight = -1;
    int32_t bottomLeft = -1;
    int32_t bottomMiddle = -1;
    int32_t bottomRight = -1;
    // A left (right) side point lies right (left) of the bottom-left
    // (bottom-right) point.
    uint8_t leftInversion = 0;
    uint8_t rightInversion = 0;
};

enum class OutlineTests {
    // A point on the top or bottom edge is only a top or bottom point (the
    // editor's rule).
    FirstMatch,
    // Every test is made for every point (the main program's conversion): a
    // point at the middle x of the top or bottom edge is also a left or
    // right middle point.
    Independent,
};

// Sorts the points into the slots (a later point overwrites an earlier one in
// the same slot). Returns 0, or -1 with nothing written when there are no
// points or no result record.
int32_t ClassifyOutlinePoints(const CPoint2D* points, int32_t count, OutlineClassification* result,
                              OutlineTests tests = OutlineTests::FirstMatch);
