// The host's mouse drag of a 2D element and its transformation by a matrix.
// The library changes no geometry here: it tells the owning client where
// the pointer is, relative to the reference point of the element it holds,
// and the client moves or scales the element.
#include "ElementCallbacks.h"

#include "DragState.h"
#include "ElementDrag.h"
#include "ElementEventTarget.h"
#include "ElementUndo.h"
#include "GraphicElementTable.h"
#include "HostCallbackTables.h"
#include "LibraryMessages.h"
#include "ModifierKeys.h"

#include "DomalDispids.h"
#include "SafeArray.h"

#include <cstring>

namespace dmconn {
namespace {

using platform::Variant;
namespace Events = dispid::DomalEvents;

constexpr int kViewToPlanSlot = 323;  // HostModelCallbacks: (view, point in, point out)
// No pointer position equals this value, so the first move of a drag differs from lastFired and
// reaches the client even when the pointer has not left its start point.
constexpr float kNeverFired = -1e30f;
constexpr int kMatrixFloats = 9;


// A point of a view's coordinates as a plan point; plan points stay.
PlanPoint PlanPointOf(const float* point, uint32_t view)
{
    // View 0 stands for a point already given in plan coordinates.
    if (view == 0)
        return {point[0], point[1]};
    float in[2] = {point[0], point[1]};
    // The result starts as the input point, so a host call that writes nothing leaves the point
    // unconverted instead of undefined.
    float out[2] = {point[0], point[1]};
    CallHostSlot<void>(HostModelCallbacks, kViewToPlanSlot, view, in, out);
    return {out[0], out[1]};
}

// Exact comparison without tolerance: the smallest change counts as a move.
bool SamePoint(PlanPoint a, PlanPoint b) { return a.x == b.x && a.y == b.y; }

// For these marks dqLinkKonstObjBeforeMouseMove answers from the drag state and the pointer; for
// all others it goes straight to the table's feedback flag.
bool HasDragFeedback(const GraphicElementData& data)
{
    const uint8_t marks = MarksTypeOf(data);
    return marks == kBoxMarks || marks == kBoxCornerMarks || marks == kPolygonMarks;
}

} // namespace
} // namespace dmconn

using namespace dmconn;

extern "C" {

// Opens a drag: fills the shared drag state, then asks the owner whether the element may move.
// Answers 0 for an unknown handle or a null point, 1 without an application object, and otherwise
// the client's decision. The state is complete before the event fires and stays filled when the
// client refuses.
int32_t dqLinkKonstObjStartMoving(uint32_t hostHandle, const float* point, float pixelFactor, int32_t extended,
                                  uint32_t view)
{
    const ElementEventTarget target(hostHandle);
    GraphicElementRecord* record = target.Record();
    if (!record || !point)
        return 0;
    DragState& drag = CurrentDragState();
    drag.lastFired = {kNeverFired, kNeverFired};
    drag.view = int32_t(view);
    const PlanPoint p = PlanPointOf(point, view);
    drag.start = p;
    const DragReference reference =
        FindDragReference(record->elementData, p, pixelFactor, CurrentLastHitTest().snapRadius);
    drag.reference = reference.reference;
    drag.grabOffset = reference.grabOffset;
    drag.savedOffset = reference.grabOffset;
    drag.toggled = false;
    drag.dragged = target.Index();
    // Leftovers of an earlier drag are cleared first. The started bit lasts until the first
    // dqLinkKonstObjBeforeMouseMove of an element with drag feedback turns it into moving and
    // feedback.
    record->state = (record->state & ~(kStateDragMoving | kStateDragFeedback)) | kStateDragStarted;
    drag.current = p;
    CurrentLastHitTest().point = p;
    // An element without marks has no handles, so it is held by its body, marker 0.
    drag.marker = MarksTypeOf(record->elementData) == kNoMarks ? 0 : FindMarkerIndex(record->elementData, p, pixelFactor);
    if (!target.Application())
        return 1;
    // Passed by reference and true at first, so a client that leaves it alone allows the move.
    Variant allowMove = EventBool(true);
    target.Fire(Events::Graphics2DStartMoving, {target.ElementArgument(), Variant(p.x), Variant(p.y),
                                                Variant(pixelFactor), EventBool(extended), Variant(drag.marker),
                                                Variant::ByRef(&allowMove)});
    // The index is used here, not the record pointer, because the handler may have changed the
    // table. This runs whatever the client answered.
    SaveElementUndo(target.Index());
    return EventBoolIsTrue(allowMove) ? 1 : 0;
}

// Reports the pointer to the client, then works out the answer to the host. With drag feedback the
// first call after the start gives 0, and later ones give 1 when the pointer moved or the
// reference point was toggled. What remains is answered by the table's feedback flag.
int32_t dqLinkKonstObjBeforeMouseMove(uint32_t hostHandle, uint32_t view, const float* point)
{
    const ElementEventTarget target(hostHandle);
    if (!target.Found() || !point) {
        TraceLine(QStringLiteral("dqLinkKonstObjBeforeMouseMove: object %1 not found\n").arg(hostHandle));
        return 0;
    }
    DragState& drag = CurrentDragState();
    // The conversion uses the view stored when the drag began; the view parameter is merely handed
    // on to the client.
    const PlanPoint p = PlanPointOf(point, uint32_t(drag.view));
    if (!SamePoint(p, drag.lastFired)) {
        PlanPoint q = p;
        const GraphicElementData& data = target.Record()->elementData;
        // A handle moves in the element's own unturned frame.
        if (drag.marker != 0 && IsRotated(data.angle)) {
            // The copy with angle 0 yields the unturned box, whose centre is the pivot for turning
            // the pointer back. With the centre at (0, 0) and a quarter turn, a pointer at (0, 5)
            // becomes (5, 0), on the unturned element's right.
            GraphicElementData unrotated = data;
            unrotated.angle = 0;
            RotatePoint(QuadCenter(RotatedCorners(unrotated)), -data.angle, &q);
        }
        drag.lastFired = q;
        if (!target.Application())
            return 1;
        target.Fire(Events::Graphics2DMove, {target.ElementArgument(), Variant(q.x + drag.grabOffset.x),
                                             Variant(q.y + drag.grabOffset.y), Variant(int32_t(view))});
    }
    GraphicElementTable& table = ElementTable();
    // Read here but taken at the very end, so the early returns below do not take it.
    const bool feedbackChanged = table.FeedbackChanged();
    // Looked up again after the event, since a handler may have removed the element; the result
    // can be null.
    GraphicElementRecord* record = target.Record();
    if (record && HasDragFeedback(record->elementData)) {
        // The first move only switches the state from started to moving and remembers the pointer
        // for the hit test.
        if (record->state & kStateDragStarted) {
            CurrentLastHitTest().point = p;
            record->state = (record->state & ~kStateDragStarted) | kStateDragMoving | kStateDragFeedback;
            return 0;
        }
        if (!SamePoint(p, drag.current)) {
            drag.current = p;
            return 1;
        }
        // A toggled reference point counts as a change though the pointer stands still;
        // dqLinkKonstObjAfterMouseMove clears the flag.
        if (drag.toggled)
            return 1;
    }
    table.TakeFeedbackChanged();
    return feedbackChanged ? 1 : 0;
}

void dqLinkKonstObjAfterMouseMove(uint32_t hostHandle)
{
    const ElementEventTarget target(hostHandle);
    const GraphicElementRecord* record = target.Record();
    if (!record)
        return;
    ElementTable().EndPrimitivesXorMove(record->ownerConnection);
    DragState& drag = CurrentDragState();
    // Until this point savedOffset still holds the offset from before the toggle; from here on it
    // matches the new reference point.
    if (drag.toggled) {
        drag.toggled = false;
        drag.savedOffset = drag.grabOffset;
    }
}

void dqLinkKonstObjEndMoving(uint32_t hostHandle, int32_t aborted)
{
    // The keys are read on entry, before the client's handler can run and take time.
    const ModifierKeys keys = CurrentModifierKeys();
    const ElementEventTarget target(hostHandle);
    GraphicElementRecord* record = target.Record();
    if (!record)
        return;
    record->state &= ~(kStateDragStarted | kStateDragMoving);
    DragState& drag = CurrentDragState();
    // The drag is closed before the event fires, so a handler already finds no element being
    // dragged.
    drag.dragged = kNoElement;
    drag.view = 0;
    target.Fire(Events::Graphics2DEndMoving,
                {target.ElementArgument(), EventBool(aborted), EventBool(keys.shift), EventBool(keys.ctrl)});
}

// Moves the hold to the next reference point in the middle of a drag. It takes no handle but works
// on the element stored in the drag state, and does nothing without one or while a handle is held.
void dqLinkNotifyToggleRefPoint()
{
    DragState& drag = CurrentDragState();
    const GraphicElementRecord* record = drag.dragged >= 0 ? ElementTable().Record(drag.dragged) : nullptr;
    if (!record || drag.marker != 0)
        return;
    const GraphicElementData& data = record->elementData;
    const PlanPoint before = ReferencePosition(data, drag.reference, drag.start);
    // Advances drag.reference in place, so the old position has to be computed before this call.
    if (!NextReference(data, &drag.reference))
        return;
    const PlanPoint after = ReferencePosition(data, drag.reference, drag.start);
    // Keeps the held point where it is while the reference changes. With the held point at x 10
    // and the reference at 8 the offset is 2; a new reference at 4 makes it 2 + 8 - 4 = 6, which
    // is 10 - 4.
    drag.grabOffset.x += before.x - after.x;
    drag.grabOffset.y += before.y - after.y;
    drag.toggled = true;
}

// The matrix goes to the client filled, in the order the host gave it.
int32_t dqLinkKonstObjTransform(uint32_t hostHandle, const float* matrix)
{
    // The answer is 1 in every case, also for an unknown handle or a null matrix, which fire
    // nothing.
    const ElementEventTarget target(hostHandle);
    if (!target.Found() || !matrix)
        return 1;
    platform::SafeArray array = *platform::SafeArray::Create(platform::VT_R4, {{3, 0}, {3, 0}});
    // Copies nine floats, so the host's pointer must refer to a full 3 by 3 matrix.
    std::memcpy(array.Bytes().data(), matrix, kMatrixFloats * sizeof(float));
    Variant filled(std::move(array));
    target.Fire(Events::Graphics2DObjectTransform, {target.ElementArgument(), Variant::ByRefVariant(&filled)});
    return 1;
}
}
