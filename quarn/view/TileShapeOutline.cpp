/*
 * Builds a tile's outline corner by corner, clockwise from the top left, each corner adding one
 * point when whole and two when cut.
 */
#include "TileShapeOutline.h"

void TileShapeOutline::UpdateShape()
{
    const int32_t w = width;
    const int32_t h = height;
    const int32_t c = cutSize;
    // Only the count is reset, so entries of points from pointCount on may be left from an earlier
    // shape and must not be read.
    pointCount = 0;
    // There is no bounds check: four corners with at most two points each just fill kMaxPoints.
    auto add = [this](int32_t x, int32_t y) { points[size_t(pointCount++)] = QPoint(x, y); };
    if (shape == 0) {
        add(0, 0);
        add(w, 0);
        add(w, h);
        add(0, h);
        return;
    }
    // Each corner: as it is, cut straight, or cut inversely.
    if (!cutTopLeft) {
        add(0, 0);
    } else if (!inverseLeft) {
        add(0, c);
        add(c, 0);
    } else {
        add(c, c);
        add(0, 0);
    }
    if (!cutTopRight) {
        add(w, 0);
    } else if (!inverseRight) {
        add(w - c, 0);
        add(w, c);
    } else {
        add(w, 0);
        add(w - c, c);
    }
    if (!cutBottomRight) {
        add(w, h);
    } else if (!inverseRight) {
        // The first point lies on the side the outline arrives along: for 40 x 40 and a cut of 10
        // it runs (40, 30), then (30, 40).
        add(w, h - c);
        add(w - c, h);
    } else {
        add(w - c, h - c);
        add(w, h);
    }
    if (!cutBottomLeft) {
        add(0, h);
    } else if (!inverseLeft) {
        add(c, h);
        add(0, h - c);
    } else {
        add(0, h);
        add(c, h - c);
    }
}
