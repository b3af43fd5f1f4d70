/*
 * Keeps the draggable handles of a wall preview and converts between their pixel positions and the
 * wall's measures. SetTemplate fixes the box and resets the handles, and SetProportions then
 * places the four sloped-top handles inside that box, so a later SetTemplate would undo it. Press
 * stores the handle under the mouse in dragged, and Drag moves that handle and writes the matching
 * field of the wall until Release clears it.
 */
#include "WallShapeHandles.h"

#include "numbers/Rounding.h"

#include <algorithm>

namespace {

bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// A measure in proportion to the handle's distance from the box's edge.
int64_t Proportional(int64_t length, int32_t distance, int32_t span)
{
    // The product is formed in double before the division, so only the final result is rounded. A
    // wall 2600 high with its handle 70 pixels down a span of 260 gives 2600 * 70 / 260 = 700. The
    // span must not be zero.
    return RoundHalfUp(double(length) * distance / span);
}

} // namespace

void WallShapeHandles::SetTemplate(bool wide)
{
    drawingWidth = wide ? 400 : 300;
    drawingHeight = 300;
    left = 30;
    top = 30;
    right = wide ? 370 : 270;
    bottom = 290;
    leftHandle = QPoint(20, 100);
    rightHandle = wide ? QPoint(380, 100) : QPoint(280, 100);
    leftTopHandle = wide ? QPoint(100, 20) : QPoint(50, 20);
    rightTopHandle = wide ? QPoint(300, 20) : QPoint(250, 20);
    // In the narrow box the arch handle starts midway between 30 and 270, and at top + 240 / 2 =
    // 150, the highest centre that Drag allows.
    archHandle = wide ? QPoint(0, 0) : QPoint(150, 150);
    dragged = kNone;
    topToggle = true;
    // Both templates start as a sloped top, so an arched wall needs its kind set after this call.
    kind = kSlopedTop;
}

void WallShapeHandles::SetProportions(float leftDrop, float leftTopOffset, float rightTopOffset, float rightDrop)
{
    leftHandle.setY(top + RoundHalfUp(double(bottom - top) * leftDrop));
    leftTopHandle.setX(left + RoundHalfUp(double(right - left) * leftTopOffset));
    // The right offset counts inwards from the right edge, hence the subtraction: in the wide box
    // 0.25 gives 370 - 85 = 285.
    rightTopHandle.setX(right - RoundHalfUp(double(right - left) * rightTopOffset));
    rightHandle.setY(top + RoundHalfUp(double(bottom - top) * rightDrop));
}

void WallShapeHandles::Press(QPoint point)
{
    const int32_t x = point.x();
    const int32_t y = point.y();
    if (kind == kSlopedTop) {
        // Each handle is grabbed only on its side away from the box, here x 15 to 20 for a tip at
        // 20. A miss leaves dragged as it was, so Press relies on an earlier Release.
        if (Within(x, leftHandle.x() - kReach, leftHandle.x()) && Within(y, leftHandle.y() - kReach, leftHandle.y() + kReach))
            dragged = kLeft;
        bool leftTopHit = false;
        if (Within(x, leftTopHandle.x() - kReach, leftTopHandle.x() + kReach)
            && Within(y, leftTopHandle.y() - kReach, leftTopHandle.y())) {
            dragged = kLeftTop;
            leftTopHit = true;
        }
        if (Within(x, rightTopHandle.x() - kReach, rightTopHandle.x() + kReach)
            && Within(y, rightTopHandle.y() - kReach, rightTopHandle.y())) {
            // Coinciding top handles: repeated clicks take them in turn.
            if (!leftTopHit) {
                dragged = kRightTop;
            } else if (topToggle) {
                topToggle = false;
                dragged = kRightTop;
            } else {
                // dragged keeps the kLeftTop set above, so this click takes the left handle and
                // the next one the right.
                topToggle = true;
            }
        }
        if (Within(x, rightHandle.x(), rightHandle.x() + kReach)
            && Within(y, rightHandle.y() - kReach, rightHandle.y() + kReach))
            dragged = kRight;
    } else if (kind == kArchedTop) {
        if (Within(x, archHandle.x() - kReach, archHandle.x() + kReach)
            && Within(y, archHandle.y() - kReach, archHandle.y()))
            dragged = kArch;
    }
}

int32_t WallShapeHandles::Drag(QPoint point, WallShapeDimensions& wall)
{
    const int32_t height = bottom - top;
    const int32_t width = right - left;
    switch (dragged) {
    case kLeft:
        leftHandle.setY(std::clamp(point.y(), top, bottom));
        wall.leftDrop = Proportional(wall.height, leftHandle.y() - top, height);
        break;
    case kLeftTop:
        // Never past the other top handle.
        leftTopHandle.setX(std::max(left, std::min(point.x(), std::min(rightTopHandle.x(), right))));
        wall.leftTopOffset = Proportional(wall.width, leftTopHandle.x() - left, width);
        break;
    case kRightTop:
        // The left top handle is the lower limit here, so the two can meet but not cross.
        rightTopHandle.setX(std::min(right, std::max(point.x(), std::max(leftTopHandle.x(), left))));
        wall.rightTopOffset = Proportional(wall.width, right - rightTopHandle.x(), width);
        break;
    case kRight:
        rightHandle.setY(std::clamp(point.y(), top, bottom));
        wall.rightDrop = Proportional(wall.height, rightHandle.y() - top, height);
        break;
    case kArch: {
        // The arch is at most a half circle: its centre never rises above
        // half the box's width below the top.
        archHandle.setY(std::max(top + width / 2, std::min(point.y(), bottom)));
        const float proportion = float(archHandle.y() - top) / float(height);
        wall.archProportion = proportion;
        const int64_t halfWidth = wall.width / 2;
        // Runs linearly from half the wall's width at proportion 0 to its full height at 1. For a
        // wall of 2400 by 2600 and a proportion of 0.5 this is 1400 * 0.5 + 1200 = 1900.
        wall.arch = RoundHalfUp(double(wall.height - halfWidth) * proportion + double(halfWidth));
        break;
    }
    default:
        return kNone;
    }
    return dragged;
}
