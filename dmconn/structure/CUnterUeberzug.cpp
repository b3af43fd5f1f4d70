/*
 * Serves an under- or overbeam to automation clients and carries its placement and moves to the
 * host. Plain properties are table entries that tie a name to a field of the beam's record, while
 * the corners lie outside that record and have their own methods. A detached beam collects its
 * settings first; Place then sends them with eight corner coordinates and binds the object to the
 * handle the host answers. From then on GetPos and SetPos work on the host's beam.
 */
#include "CUnterUeberzug.h"

#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalTypeLibrary.h"

#include <algorithm>

namespace dmconn {

using namespace platform;

CUnterUeberzug::CUnterUeberzug() : CModelObject(&Members(), kSlots, 0) { AddNotificationFlags(kNotifyDataChanged); }

const DispatchInterface& CUnterUeberzug::Members()
{
    using K = DispatchKind;
    using R = BeamRecord;
    // The table is built once and shared by all beams. Each texture has its own number, 0 for the
    // cover and 1 to 4 for the sides, and the putter and getter of one texture must use the same
    // number and field. Story is read from the measures, not from the record, and can't be put.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IUnterUeberzug"),
        {
            {"DeckelTextur", K::PropertyPut, TexturePutter(&R::coverTexture, 0)},
            {"DeckelTextur", K::PropertyGet, TextureGetter(&R::coverTexture, 0)},
            {"height", K::PropertyPut, PutData(HOST_FIELD(R, height))},
            {"height", K::PropertyGet, GetData(HOST_FIELD(R, height))},
            {"Length", K::PropertyPut, PutData(HOST_FIELD(R, length))},
            {"Length", K::PropertyGet, GetData(HOST_FIELD(R, length))},
            {"Schraffur", K::PropertyPut, PutData(HOST_FIELD(R, hatch))},
            {"Schraffur", K::PropertyGet, GetData(HOST_FIELD(R, hatch))},
            {"SchraffurFarbe", K::PropertyPut, ColourSetter(HOST_FIELD(R, hatchColour))},
            {"SchraffurFarbe", K::PropertyGet, ColourGetter(HOST_FIELD(R, hatchColour))},
            {"Seg1LinienFarbe", K::PropertyPut, ColourSetter(HOST_FIELD(R, side1LineColour))},
            {"Seg1LinienFarbe", K::PropertyGet, ColourGetter(HOST_FIELD(R, side1LineColour))},
            {"Seg1LinienTyp", K::PropertyPut, PutData(HOST_FIELD(R, side1LineStyle))},
            {"Seg1LinienTyp", K::PropertyGet, GetData(HOST_FIELD(R, side1LineStyle))},
            {"Seg1Textur", K::PropertyPut, TexturePutter(&R::side1Texture, 1)},
            {"Seg1Textur", K::PropertyGet, TextureGetter(&R::side1Texture, 1)},
            {"Seg2LinienFarbe", K::PropertyPut, ColourSetter(HOST_FIELD(R, side2LineColour))},
            {"Seg2LinienFarbe", K::PropertyGet, ColourGetter(HOST_FIELD(R, side2LineColour))},
            {"Seg2LinienTyp", K::PropertyPut, PutData(HOST_FIELD(R, side2LineStyle))},
            {"Seg2LinienTyp", K::PropertyGet, GetData(HOST_FIELD(R, side2LineStyle))},
            {"Seg2Textur", K::PropertyPut, TexturePutter(&R::side2Texture, 2)},
            {"Seg2Textur", K::PropertyGet, TextureGetter(&R::side2Texture, 2)},
            {"Seg3LinienFarbe", K::PropertyPut, ColourSetter(HOST_FIELD(R, side3LineColour))},
            {"Seg3LinienFarbe", K::PropertyGet, ColourGetter(HOST_FIELD(R, side3LineColour))},
            {"Seg3LinienTyp", K::PropertyPut, PutData(HOST_FIELD(R, side3LineStyle))},
            {"Seg3LinienTyp", K::PropertyGet, GetData(HOST_FIELD(R, side3LineStyle))},
            {"Seg3Textur", K::PropertyPut, TexturePutter(&R::side3Texture, 3)},
            {"Seg3Textur", K::PropertyGet, TextureGetter(&R::side3Texture, 3)},
            {"Seg4LinienFarbe", K::PropertyPut, ColourSetter(HOST_FIELD(R, side4LineColour))},
            {"Seg4LinienFarbe", K::PropertyGet, ColourGetter(HOST_FIELD(R, side4LineColour))},
            {"Seg4LinienTyp", K::PropertyPut, PutData(HOST_FIELD(R, side4LineStyle))},
            {"Seg4LinienTyp", K::PropertyGet, GetData(HOST_FIELD(R, side4LineStyle))},
            {"Seg4Textur", K::PropertyPut, TexturePutter(&R::side4Texture, 4)},
            {"Seg4Textur", K::PropertyGet, TextureGetter(&R::side4Texture, 4)},
            {"Story", K::PropertyGet, WrapperGetter(HOST_FIELD(BeamMeasures, story), kStoryKind)},
            {"Thickness", K::PropertyPut, PutData(HOST_FIELD(R, thickness))},
            {"Thickness", K::PropertyGet, GetData(HOST_FIELD(R, thickness))},
            {"Ueberzug", K::PropertyPut, PutFlag(HOST_FIELD(R, overbeam))},
            {"Ueberzug", K::PropertyGet, GetFlag(HOST_FIELD(R, overbeam))},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"Delete", K::Method, DeleteHandler(kDeleteSlot)},
            {"GetPos", K::Method, Handler(&CUnterUeberzug::GetPos)},
            {"SetPos", K::Method, Handler(&CUnterUeberzug::SetPos)},
        });
    return table;
}

bool CUnterUeberzug::Place(int32_t story, const float (&corners)[8])
{
    // A beam can be placed only while detached, so a second Place on a bound one is refused before
    // the host is asked.
    if (!IsDetached())
        return false;
    // The buffer starts zeroed, then takes the collected record and the corners behind it; the
    // host gets both through the one pointer. It is a local, so it lasts only for the call.
    BeamBuffer request{};
    request.record = ReadData();
    HOST_FIELD(BeamBuffer, corners).Write(request, std::to_array(corners));
    const int32_t handle = CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, story, &request);
    // The handle goes on unchecked: BindPlaced turns it into the answer, including the case of a
    // host that refused.
    return BindPlaced(handle);
}

// Only a placed beam has corners.
bool CUnterUeberzug::PlaceOnStory(const StoryPlacement& placement)
{
    // The copy below has no bound of its own and corners holds eight floats, so the count must be
    // exact: six values would leave two unset, ten would write past the end.
    if (placement.coordinates.size() != 8)
        return false;
    float corners[8];
    std::copy(placement.coordinates.begin(), placement.coordinates.end(), corners);
    return Place(placement.story, corners);
}

HRESULT CUnterUeberzug::GetPos(DispatchCall& call)
{
    // The caller's eight arguments stay as they were; only the False result tells that there is no
    // position.
    if (!IsUsable()) {
        call.result = Variant(false);
        return S_OK;
    }
    // One read of the host's buffer supplies all eight values, so the corners belong together.
    // They go out in pairs: arguments 0 and 1 are x1 and y1, arguments 6 and 7 are x4 and y4.
    const std::array<float, 8> corners = HOST_FIELD(BeamBuffer, corners).Read(ReadHostRecord());
    for (std::size_t i = 0; i < corners.size(); ++i)
        call.arguments[i].SetReferenced(Variant(corners[i]));
    call.result = Variant(true);
    return S_OK;
}

HRESULT CUnterUeberzug::SetPos(DispatchCall& call)
{
    bool moved = false;
    if (IsUsable()) {
        // The same order as in GetPos, so values read there can be passed back here. They go
        // straight to the host and no copy of them is kept in this object.
        float corners[8];
        for (std::size_t i = 0; i < 8; ++i)
            corners[i] = call.arguments[i].AsR4();
        moved = CallHostSlot<int32_t>(HostModelCallbacks, kSetPositionSlot, HostHandle(), corners) != 0;
    }
    // An unusable beam and a move the host turns down both give False with S_OK; the caller can't
    // tell them apart.
    call.result = Variant(moved);
    return S_OK;
}

} // namespace dmconn
