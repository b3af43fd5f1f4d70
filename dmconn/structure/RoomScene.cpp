/*
 * Turns a client's scene arguments into one host request and the host's polylines into an array of
 * float arrays. The object arrays are resolved to handles first, so a bad one is refused before
 * the host is called. The host then hands out its own buffers, which are copied into the result
 * and given back through the free slot.
 */
#include "RoomScene.h"

#include "HostCallbackTables.h"
#include "HostPointArrays.h"
#include "ModelWrappers.h"
#include "RoomRecords.h"

#include "SafeArray.h"

#include <vector>

namespace dmconn {

using namespace platform;

namespace {

// HostSceneCallbacks
constexpr int kRenderSlot = 2;
constexpr int kFreeSlot = 3;

// The arguments of RenderScene.
enum Argument : std::size_t {
    // Points take three consecutive arguments and window corners two, so each start follows from
    // the one before: ViewReference is 5, Eye 8, ViewUp 11, FrontClip 14, WindowMin 17 and
    // ViewportMax 23. The last index read is 24, so the call must carry 25 arguments.
    Flags, IgnoredCount, Ignored, AddedCount, Added, ViewReference, Eye = ViewReference + 3, ViewUp = Eye + 3,
    FrontClip = ViewUp + 3, BackClip, Parallel, WindowMin, WindowMax = WindowMin + 2, ViewportMin = WindowMax + 2,
    ViewportMax = ViewportMin + 2
};

// The host handles of the first count objects of a client's array, by value
// or by reference; no value when they are not that many objects of the
// library's 3D objects.
bool HandlesOf(const Variant& argument, int32_t count, std::vector<int32_t>* handles)
{
    if (count < 0)
        return false;
    // With a count of 0 the array argument is not looked at, so it may be empty or of another
    // type.
    if (count == 0)
        return true;
    const Variant& value = argument.IsByRef() ? *argument.Referenced() : argument;
    const SafeArray* array = value.AsArray();
    // The array may be longer than count; the surplus elements are ignored.
    if (!array || array->ElementType() != VT_DISPATCH || array->ElementCount() < std::size_t(count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t handle = 0;
        if (!HandleOfObject(array->At(std::size_t(i)).AsObject().Get(), "IObject3D", &handle))
            return false;
        handles->push_back(handle);
    }
    return true;
}

} // namespace

HRESULT RenderRoomScene(int32_t room, DispatchCall& call)
{
    const std::vector<Variant>& arguments = call.arguments;
    const auto number = [&arguments](std::size_t index) { return arguments[index].AsR4(); };
    std::vector<int32_t> ignored;
    std::vector<int32_t> added;
    if (!HandlesOf(arguments[Ignored], arguments[IgnoredCount].AsI4(), &ignored) ||
        !HandlesOf(arguments[Added], arguments[AddedCount].AsI4(), &added))
        return E_INVALIDARG;

    SceneRequest request{};
    request.flags = arguments[Flags].AsI4();
    request.room = room;
    request.ignoredCount = int32_t(ignored.size());
    // The request borrows the vectors' storage, so both must stay unchanged until the render call
    // returns.
    request.ignored = ignored.empty() ? nullptr : ignored.data();
    request.addedCount = int32_t(added.size());
    request.added = added.empty() ? nullptr : added.data();
    for (std::size_t i = 0; i < 3; ++i) {
        request.viewReference[i] = number(ViewReference + i);
        request.eye[i] = number(Eye + i);
        request.viewUp[i] = number(ViewUp + i);
    }
    request.frontClip = number(FrontClip);
    request.backClip = number(BackClip);
    request.parallel = arguments[Parallel].AsBool() != VARIANT_FALSE ? 1 : 0;
    for (std::size_t i = 0; i < 2; ++i) {
        request.windowMin[i] = number(WindowMin + i);
        request.windowMax[i] = number(WindowMax + i);
        request.viewportMin[i] = number(ViewportMin + i);
        request.viewportMax[i] = number(ViewportMax + i);
    }

    int32_t count = 0;
    int32_t* pointCounts = nullptr;
    float** coordinates = nullptr;
    void* context = nullptr;
    // An answer of 0 is no error to the client: the result stays as it was and the free slot is
    // not called.
    if (CallHostSlot<int32_t>(HostSceneCallbacks, kRenderSlot, &request, &count, &pointCounts, &coordinates,
                              &context) == 0)
        return S_OK;
    std::optional<SafeArray> polylines = SafeArray::Create(VT_VARIANT, {{uint32_t(count > 0 ? count : 0), 0}});
    // Each point has three floats, so a polyline of 4 points is read as 12.
    for (int32_t i = 0; polylines && i < count; ++i)
        polylines->Put(std::size_t(i), FloatArray(coordinates[i], 3 * std::size_t(pointCounts[i])));
    // Must follow the copying, and runs even when the array could not be created, so the host's
    // buffers are still given back.
    CallHostSlot<void>(HostSceneCallbacks, kFreeSlot, &count, &pointCounts, &coordinates, &context);
    if (polylines)
        call.result = Variant(std::move(*polylines));
    return S_OK;
}

} // namespace dmconn
