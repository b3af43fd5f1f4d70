/*
 * Carries out the calls that opening objects share by passing them to numbered slots of the host's
 * model callback table. The caller supplies the slot and handle, so one function serves several
 * kinds of opening. Arguments are read from the DispatchCall, and the answer goes into its result
 * or back through its by-reference arguments. Nothing is kept here between calls.
 */
#include "OpeningRules.h"

#include "CPoint2DCollection.h"
#include "HostCallbackTables.h"
#include "HostText.h"

namespace dmconn {

using namespace platform;

namespace {
// HostModelCallbacks
constexpr int kTextureIdSlot = 105;
constexpr int kTextureNameSlot = 106;
} // namespace

Ref<DispatchObject> PointsOfDescriptor(const PolygonDescriptor* descriptor)
{
    Ref<CPoint2DCollection> points(new CPoint2DCollection);
    // The count is checked before any point is read: 1048576 points are still taken, 1048577 leave
    // the collection empty.
    if (descriptor && descriptor->points && descriptor->pointCount > 0 &&
        descriptor->pointCount <= kMaxDescriptorPoints)
        points->SetPoints(descriptor->pointCount, descriptor->points);
    return points;
}

HRESULT OpeningPolygons(int slot, int32_t handle, bool placed, DispatchCall& call)
{
    // Both outlines are reset to null objects first, so an opening that is not placed leaves no
    // earlier object in the caller's variables.
    call.arguments[0].SetReferenced(Variant(Ref<DispatchObject>()));
    call.arguments[1].SetReferenced(Variant(Ref<DispatchObject>()));
    if (!placed) {
        call.result = Variant(false);
        return S_OK;
    }
    // Starting from null, a side the host does not fill ends as an empty collection.
    const PolygonDescriptor* left = nullptr;
    const PolygonDescriptor* right = nullptr;
    // The depths go to the caller's variables as the host wrote them.
    float depths[2] = {call.arguments[2].Referenced() ? call.arguments[2].Referenced()->AsR4() : 0.0f,
                       call.arguments[3].Referenced() ? call.arguments[3].Referenced()->AsR4() : 0.0f};
    // The depths go in holding the caller's values, or 0 without a variable, so one the host
    // leaves alone comes back unchanged.
    CallHostSlot<void>(HostModelCallbacks, slot, handle, &left, &right, &depths[0], &depths[1]);
    call.arguments[0].SetReferenced(Variant(PointsOfDescriptor(left)));
    call.arguments[1].SetReferenced(Variant(PointsOfDescriptor(right)));
    call.arguments[2].SetReferenced(Variant(depths[0]));
    call.arguments[3].SetReferenced(Variant(depths[1]));
    call.result = Variant(true);
    return S_OK;
}

HRESULT MoveOpening(int slot, int32_t handle, bool placed, DispatchCall& call)
{
    bool moved = false;
    if (placed) {
        const float position[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
        moved = CallHostSlot<int32_t>(HostModelCallbacks, slot, handle, position) != 0;
    }
    call.result = Variant(moved);
    return S_OK;
}

void DeleteOpening(int slot, int32_t handle) { CallHostSlot<void>(HostModelCallbacks, slot, &handle); }

Variant HostTextValue(const char* text) { return Variant(text ? FromHostText(text) : QString()); }

HRESULT SetTextureAt(int slot, int32_t handle, const TextureCount& count, DispatchCall& call)
{
    const int32_t index = call.arguments[0].AsI4();
    // With a count of 3, index 2 passes and 3 is refused; the result is then not set.
    if (index < 0 || index >= count())
        return DISP_E_BADINDEX;
    // The local keeps the bytes alive while the host reads the pointer.
    const QByteArray name = ToHostText(call.arguments[1].AsString());
    const int32_t textureId = CallHostSlot<int32_t>(HostModelCallbacks, kTextureIdSlot, name.constData());
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, slot, handle, index, textureId) != 0);
    return S_OK;
}

HRESULT GetTextureAt(int slot, int32_t handle, const TextureCount& count, DispatchCall& call)
{
    const int32_t index = call.arguments[0].AsI4();
    if (index < 0 || index >= count())
        return DISP_E_BADINDEX;
    int32_t textureId = 0;
    const char* name = nullptr;
    // When the slot answers 0 no name is looked up, and the result is an empty string.
    if (CallHostSlot<int32_t>(HostModelCallbacks, slot, handle, index, &textureId) != 0)
        name = CallHostSlot<const char*>(HostModelCallbacks, kTextureNameSlot, textureId);
    call.result = Variant(name ? FromHostText(name) : QString());
    return S_OK;
}

void AnswerPosition(DispatchCall& call, float x, float y, bool placed)
{
    if (placed) {
        call.arguments[0].SetReferenced(Variant(x));
        call.arguments[1].SetReferenced(Variant(y));
    }
    call.result = Variant(placed);
}

} // namespace dmconn
