#pragma once

// Helpers over a tile's outline (millimetres, single precision): its bounds,
// the classification of its vertices for the gap contour of a pattern tile,
// and the turning of its corner code.

#include <cstdint>

class CPoint2D;

struct OutlineBox
{
    float minX = 1e20f;
    float minY = 1e20f;
    float maxX = -1e20f;
    float maxY = -1e20f;
};

// Vertex indices by class, each -1 when no vertex falls in it.
struct OutlineClassification
{
    int32_t leftUpper = -1;
    int32_t leftLower = -1;
    int32_t leftMiddle = -1;
    int32_t rightUpper = -1;
    int32_t rightLower = -1;
    int32_t rightMiddle = -1;
    int32_t topLeft = -1;
    int32_t topRight = -1;
    int32_t topCentre = -1;
    int32_t bottomLeft = -1;
    int32_t bottomRight = -1;
    int32_t bottomCentre = -1;
    uint8_t leftSideSetIn = 0;
    uint8_t rightSideSetIn = 0;
};

OutlineBox OutlineBounds(const CPoint2D* points, int32_t count);

// Fills the record and returns the number of points of the gap contour; 0
// (record untouched) for no array, no record or a count of 0.
int32_t ClassifyOutlineVertices(const CPoint2D* points, int32_t count, OutlineClassification* record);

// Corner code bits 1, 2, 4, 8 turned by one, two or three quarter turns for
// an angle of exactly 90, 180 or 270; any other angle leaves the code as it is.
int32_t RotateCornerCode(int32_t code, float angle);
