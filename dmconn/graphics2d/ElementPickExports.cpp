// The host's picking and snapping questions about its 2D element objects.
#include "ElementCallbacks.h"

#include "ElementHitTest.h"
#include "ElementSnap.h"
#include "GraphicElementTable.h"
#include "HostCallbackTables.h"
#include "DragState.h"
#include "LibraryMessages.h"

#include <cmath>

namespace dmconn {

namespace {

constexpr int kSnapOfferSlot = 5;  // HostPrimitiveCallbacks

// Passes the candidates SnapElement finds straight to the host's slot. The two coordinate arrays
// live on the stack, so they are valid just for the length of that call.
class HostSnapSink final : public SnapSink {
public:
    void Offer(PlanPoint at, PlanPoint direction, float distance, bool onVertex) override
    {
        const float point[2] = {at.x, at.y};
        const float along[2] = {direction.x, direction.y};
        CallHostSlot<int32_t>(HostPrimitiveCallbacks, kSnapOfferSlot, point, along, distance, onVertex ? 1 : 0);
    }
};

} // namespace
} // namespace dmconn

using namespace dmconn;

extern "C" {

int32_t dqLinkKonstObjAtPosition(uint32_t hostHandle, const float* point, float pixelScale, uint32_t snapRadius)
{
    const GraphicElementRecord* record = point ? ElementRecordOf(hostHandle) : nullptr;
    if (!record)
        return kNoHit;
    return HitTestElement(record->elementData, {{point[0], point[1]}, pixelScale, snapRadius}, ElementTable().PlanScale());
}

// Stores the position for later use: Draw2DPrimitiveDragFeedback reads the point kept here as the
// pointer's place. A null point or an unknown handle leaves the previous value standing.
void dqLinkKonstObjLastTestetAt(uint32_t hostHandle, const float* point, float pixelScale, uint32_t snapRadius)
{
    if (point && ElementRecordOf(hostHandle))
        CurrentLastHitTest() = {{point[0], point[1]}, pixelScale, float(snapRadius)};
}

float dqLinkKonstObjPickArea(uint32_t hostHandle)
{
    GraphicElementTable& table = ElementTable();
    // An unknown handle gives no record and so an area of 0, which then takes the same replacement
    // path as a real element without extent and returns kElementPi.
    const int32_t index = table.IndexOfHostHandle(hostHandle);
    const GraphicElementRecord* record = table.Record(index);
    const float area = record ? PickAreaOf(record->elementData, table.PlanScale()) : 0.0f;
    // Never 0: the host compares the measures to prefer the smaller element.
    if (std::fabs(area) < kNoRotation) {
        TraceLine(QStringLiteral("dqLinkKonstObjPickArea( id = %1 ) : %2 (returning non null value)\n")
                      .arg(index)
                      .arg(double(area), 0, 'f', 6));
        return kElementPi;
    }
    // The sign is dropped because the measure can come out negative, and a negative one would win
    // any comparison for the smaller element.
    return std::fabs(area);
}

// The caller's array must hold eight floats, filled as x, y pairs for the four corners. When 0 is
// returned it has not been written.
int32_t dqLinkKonstObjGetVertices(uint32_t hostHandle, float* corners, const void* view)
{
    GraphicElementTable& table = ElementTable();
    GraphicElementRecord* record = table.Record(table.IndexOfHostHandle(hostHandle));
    if (!record) {
        TraceLine(QStringLiteral("GetVertices failed - handle %1 not found\n").arg(int32_t(hostHandle)));
        return 0;
    }
    if (!corners)
        return 0;
    const ElementCorners c =
        VerticesOf(&record->elementData, static_cast<const ViewTransform*>(view), table.PlanScale());
    for (int i = 0; i < 4; ++i) {
        corners[2 * i] = c[std::size_t(i)].x;
        corners[2 * i + 1] = c[std::size_t(i)].y;
    }
    return 1;
}

void dqLinkKonstObjSnap(uint32_t hostHandle, const float* point, float radius)
{
    const GraphicElementRecord* record = point ? ElementRecordOf(hostHandle) : nullptr;
    // An element under drag offers nothing, as the pointer would otherwise catch on the very
    // element it is moving.
    if (!record || !(record->elementData.flags & kFlagSnapable) ||
        (record->state & (kStateDragStarted | kStateDragMoving)))
        return;
    HostSnapSink sink;
    SnapElement(record->elementData, {point[0], point[1]}, radius, sink);
}
}
