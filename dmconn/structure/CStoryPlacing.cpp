// The story's hit tests, the members that place new objects on it and the
// queries on the whole story (its 3D objects and outline polygons).
#include "CStory.h"

#include "CPolygon3DWithHoles.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"
#include "PlanGraphics.h"
#include "WrapperArrays.h"

#include "SafeArray.h"

namespace dmconn {

using namespace platform;

namespace {

constexpr int kOutlinePolygonsSlot = 56;  // HostModelCallbacks

// The shape of a platform is passed on as the client gave it.
constexpr char kShapeInterface[] = "IPoly2DWithHolesCollection";

} // namespace

// The host's hit-test slot takes the story's handle (also -1) and the point
// and answers the handle found, 0 for none.
DispatchHandler CStory::HitTest(int slot, int32_t kind)
{
    return [slot, kind](DispatchObject& self, DispatchCall& call) {
        call.result = Variant(Ref<DispatchObject>());
        const float point[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
        const int32_t found =
            CallHostSlot<int32_t>(HostModelCallbacks, slot, static_cast<CStory&>(self).HostHandle(), point);
        if (found != 0)
            call.result = Variant(FindOrCreateWrapper(found, kind));
        return S_OK;
    };
}

// The object placed comes first, then the geometry; withDialog: the last
// argument is the dialog flag. Every argument is checked before the host
// hears of the placing.
DispatchHandler CStory::Place(const char* interfaceName, StoryPlacement::Form form, bool withDialog)
{
    return [interfaceName, form, withDialog](DispatchObject& self, DispatchCall& call) {
        call.result = Variant(false);
        const std::vector<Variant>& arguments = call.arguments;
        Ref<DispatchObject> placed;
        if (const HRESULT refusal = OwnObjectArgument(arguments[0], interfaceName, &placed); refusal != S_OK)
            return refusal;
        if (!DomalObjectOf(placed.Get()))
            return E_INVALIDARG;
        StoryPlacement placement;
        placement.story = static_cast<CStory&>(self).HostHandle();
        placement.form = form;
        const std::size_t geometryEnd = arguments.size() - (withDialog ? 1 : 0);
        if (form == StoryPlacement::Form::ByPolygon) {
            if (const HRESULT refusal = PolygonPointsArgument(arguments[1], &placement.coordinates); refusal != S_OK)
                return refusal;
        } else if (form == StoryPlacement::Form::ByShape) {
            if (const HRESULT refusal = OwnObjectArgument(arguments[1], kShapeInterface, &placement.shape);
                refusal != S_OK)
                return refusal;
        } else {
            for (std::size_t i = 1; i < geometryEnd; ++i)
                placement.coordinates.push_back(arguments[i].AsR4());
        }
        placement.withDialog = withDialog && arguments.back().AsBool() != VARIANT_FALSE;
        auto* placeable = dynamic_cast<IStoryPlaceable*>(placed.Get());
        if (!placeable)
            return E_NOTIMPL;
        call.result = Variant(placeable->PlaceOnStory(placement));
        return S_OK;
    };
}

HRESULT CStory::Objects(DispatchCall& call)
{
    call.result = WrapperArrayOf(kObject3DKind, GetChildCount(StoryObjects3D),
                                 [this](int32_t index) { return GetChild(StoryObjects3D, index); });
    return S_OK;
}

// No outline, or a count or array the host did not fill, gives an empty
// VARIANT rather than an array.
HRESULT CStory::GetConturPolys(DispatchCall& call)
{
    call.result = Variant();
    float z = 0;
    int32_t count = 0;
    const PlanPolygonWithHoles* polygons = nullptr;
    if (CallHostSlot<int32_t>(HostModelCallbacks, kOutlinePolygonsSlot, HostHandle(), call.arguments[0].AsI4(),
                              call.arguments[1].AsI4(), call.arguments[2].AsI4(), &z, &count, &polygons) == 0 ||
        count < 1 || !polygons)
        return S_OK;
    std::optional<SafeArray> array = SafeArray::Create(VT_DISPATCH, {{uint32_t(count), 0}});
    if (!array)
        return S_OK;
    for (int32_t i = 0; i < count; ++i) {
        Ref<CPolygon3DWithHoles> polygon(new CPolygon3DWithHoles);
        polygon->SetFrom2D(polygons[i], z);
        array->Put(std::size_t(i), Variant(Ref<DispatchObject>(polygon)));
    }
    call.result = Variant(std::move(*array));
    return S_OK;
}

} // namespace dmconn
