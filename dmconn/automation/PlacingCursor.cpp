/*
 * Has the host make a cursor from a point collection and wraps its handle in a placing request.
 * MakePlacingRequest creates the cursor itself; releasing it is a separate call.
 */
#include "PlacingCursor.h"

#include "CPoint2DCollection.h"
#include "HostCallbackTables.h"

namespace dmconn {

namespace {
constexpr int kCreateCursorSlot = 80;  // HostModelCallbacks
constexpr int kReleaseCursorSlot = 81;
} // namespace

int32_t CreatePlacingCursor(const CPoint2DCollection& outline, int32_t penColour, int16_t penStyle)
{
    const std::vector<float> points = outline.GetPoints();
    // The polygon only borrows the array, so points must live until the call returns. Coordinates
    // lie in pairs: 8 floats give a count of 4.
    const CursorPolygon polygon{penStyle, penColour, int32_t(points.size() / 2), points.data()};
    return CallHostSlot<int32_t>(HostModelCallbacks, kCreateCursorSlot, &polygon, int32_t(0));
}

void ReleasePlacingCursor(int32_t* cursor) { CallHostSlot<void>(HostModelCallbacks, kReleaseCursorSlot, cursor); }

PlacingRequest MakePlacingRequest(int32_t flags, const char* description, const CPoint2DCollection& outline,
                                  const float* snapPoints, int32_t penColour, int16_t penStyle)
{
    return {flags, description, CreatePlacingCursor(outline, penColour, penStyle), snapPoints, 0};
}

} // namespace dmconn
