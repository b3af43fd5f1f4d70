/*
 * Presents a wall hole to automation clients, with fields of the host's hole record as properties
 * and a few methods for outline, position and neighbouring segments. An outline travels as a flat
 * list of x, y pairs that the record only points to, so whoever sends one must keep the list alive
 * for the length of the call. Placing sends the detached record with position and outline and
 * binds the hole with the host's answer. Position and segments come from the information record,
 * which Info fetches anew at each request.
 */
#include "CHole.h"

#include "CPolygon2D.h"
#include "ModelKinds.h"
#include "ObjectArguments.h"
#include "OpeningRules.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CHole::CHole() : CModelObject(&Members(), kSlots, 0) { AddNotificationFlags(kNotifyDataChanged); }

const DispatchInterface& CHole::Members()
{
    using K = DispatchKind;
    using D = HoleRecord;
    // Built once and shared by all holes. The texture can only be read as a property, and the two
    // segments are methods here, unlike in the door's table.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IHole"),
        {
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"LeftAngle", K::PropertyPut, PutData(HOST_FIELD(D, leftAngle))},
            {"LeftAngle", K::PropertyGet, GetData(HOST_FIELD(D, leftAngle))},
            {"LeftBase", K::PropertyPut, PutData(HOST_FIELD(D, leftBase))},
            {"LeftBase", K::PropertyGet, GetData(HOST_FIELD(D, leftBase))},
            {"LeftHeight", K::PropertyPut, PutData(HOST_FIELD(D, leftHeight))},
            {"LeftHeight", K::PropertyGet, GetData(HOST_FIELD(D, leftHeight))},
            {"LeftToTop", K::PropertyPut, PutFlag(HOST_FIELD(D, leftToTop))},
            {"LeftToTop", K::PropertyGet, GetFlag(HOST_FIELD(D, leftToTop))},
            {"Polygon", K::PropertyPut, Handler(&CHole::PutPolygon)},
            {"Polygon", K::PropertyGet, Handler(&CHole::GetPolygon)},
            {"RightAngle", K::PropertyPut, PutData(HOST_FIELD(D, rightAngle))},
            {"RightAngle", K::PropertyGet, GetData(HOST_FIELD(D, rightAngle))},
            {"RightBase", K::PropertyPut, PutData(HOST_FIELD(D, rightBase))},
            {"RightBase", K::PropertyGet, GetData(HOST_FIELD(D, rightBase))},
            {"RightHeight", K::PropertyPut, PutData(HOST_FIELD(D, rightHeight))},
            {"RightHeight", K::PropertyGet, GetData(HOST_FIELD(D, rightHeight))},
            {"RightToTop", K::PropertyPut, PutFlag(HOST_FIELD(D, rightToTop))},
            {"RightToTop", K::PropertyGet, GetFlag(HOST_FIELD(D, rightToTop))},
            {"Texture", K::PropertyGet, TextureGetter(&HoleRecord::texture, 0)},
            {"width", K::PropertyPut, PutData(HOST_FIELD(D, width))},
            {"width", K::PropertyGet, GetData(HOST_FIELD(D, width))},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"Delete", K::Method, Handler(&CHole::Delete)},
            {"GetPolygons", K::Method, Handler(&CHole::GetPolygons)},
            {"SetPos", K::Method, Handler(&CHole::SetPos)},
            {"GetPos", K::Method, Handler(&CHole::GetPos)},
            {"LeftSegment", K::Method,
             [](DispatchObject& self, DispatchCall& call) {
                 // The member pointer selects which handle of the information record Segment
                 // wraps, so one method serves both sides.
                 return static_cast<CHole&>(self).Segment(call, &HoleInfoRecord::leftSegment);
             }},
            {"RightSegment", K::Method,
             [](DispatchObject& self, DispatchCall& call) {
                 return static_cast<CHole&>(self).Segment(call, &HoleInfoRecord::rightSegment);
             }},
        });
    return table;
}

void CHole::InitNew() { CModelObject::InitNew(0); }

bool CHole::PlaceInWall(int32_t wall, const WallOpeningPlace& place)
{
    // A hole already bound is refused before the host is called.
    if (!IsDetached())
        return false;
    // The record below receives a pointer into this vector, so the place must stay unchanged until
    // the host has returned.
    const std::vector<float>& outline = place.outline;
    // Working on a copy keeps the outline pointer out of the hole's own record, where it would
    // outlast the caller's points.
    HoleRecord record = ReadData();
    record.hasOutline = outline.empty() ? 0 : 1;
    // Two floats make one point: an outline of 8 floats is sent as a count of 4.
    HOST_FIELD(HoleRecord, outlineCount).Write(record, int32_t(outline.size() / 2));
    HOST_FIELD(HoleRecord, outline).Write(record, outline.empty() ? nullptr : outline.data());
    const float position[2] = {place.x, place.y};
    return BindPlaced(CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, wall, position, &record));
}

// The information record of a placed hole; *filled tells whether the host
// gave it.
HoleInfoRecord CHole::Info(bool* filled) const
{
    // Zeroed, so that a hole that is not usable returns defined values without a host call. The
    // typed null in the call below asks for the information record alone, without the data record.
    HoleInfoRecord info{};
    *filled = IsUsable() && CallHostSlot<int32_t>(HostModelCallbacks, kSlots.getRecord, HostHandle(),
                                                  static_cast<HoleRecord*>(nullptr), &info) != 0;
    return info;
}

// Only a hole in the host takes an outline; a detached hole gets its
// outline from PlaceHole. The has-outline flag stays as the host keeps it.
HRESULT CHole::PutPolygon(DispatchCall& call)
{
    CPolygon2D* polygon = nullptr;
    // The argument is checked before the state, so a wrong object is refused even on a hole that
    // would ignore a right one.
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IPolygon2D", &polygon); refusal != S_OK)
        return refusal;
    // A valid polygon given to a hole that is not usable is dropped without an error.
    if (!IsUsable())
        return S_OK;
    // Must outlive Change, because the record takes only the address of the points. An empty
    // polygon writes a count of 0 and a null pointer.
    const std::vector<float> points = polygon->GetPointArray();
    return Change([&points](HoleRecord& data) {
        HOST_FIELD(HoleRecord, outlineCount).Write(data, int32_t(points.size() / 2));
        HOST_FIELD(HoleRecord, outline).Write(data, points.empty() ? nullptr : points.data());
    });
}

HRESULT CHole::GetPolygon(DispatchCall& call)
{
    // Set first, so that both early returns below answer a null object.
    call.result = Variant(Ref<DispatchObject>());
    if (!IsUsable())
        return S_OK;
    const HoleRecord data = ReadData();
    // The flag decides, not the count: a hole without it has no polygon even if the record carries
    // points.
    if (data.hasOutline == 0)
        return S_OK;
    const int32_t count = HOST_FIELD(HoleRecord, outlineCount).Read(data);
    const float* points = HOST_FIELD(HoleRecord, outline).Read(data);
    Ref<CPolygon2D> polygon(new CPolygon2D);
    // Count and pointer come from the host and are checked before any point is read. If they do
    // not hold, the client gets an empty polygon instead of null.
    if (points && count > 0 && count <= kMaxDescriptorPoints)
        polygon->SetPointArray(count, points);
    call.result = Variant(Ref<DispatchObject>(polygon));
    return S_OK;
}

// In every state, unlike doors: a detached hole sends handle 0.
HRESULT CHole::Delete(DispatchCall&)
{
    DeleteOpening(kDeleteSlot, HostHandle());
    return S_OK;
}

HRESULT CHole::GetPolygons(DispatchCall& call) { return OpeningPolygons(kPolygonsSlot, HostHandle(), IsUsable(), call); }

HRESULT CHole::SetPos(DispatchCall& call)
{
    return MoveOpening(kSetPositionSlot, HostHandle(), IsUsable(), call);
}

// A placed hole whose information the host cannot give answers (0, 0).
HRESULT CHole::GetPos(DispatchCall& call)
{
    // The two out arguments stay untouched in this case.
    if (!IsUsable()) {
        call.result = Variant(false);
        return S_OK;
    }
    bool filled = false;
    const HoleInfoRecord info = Info(&filled);
    // The out arguments are set even without information, but the result is then false, so a
    // client can tell this from a hole really at the origin.
    call.arguments[0].SetReferenced(Variant(filled ? info.x : 0.0f));
    call.arguments[1].SetReferenced(Variant(filled ? info.y : 0.0f));
    call.result = Variant(filled);
    return S_OK;
}

HRESULT CHole::Segment(DispatchCall& call, int32_t HoleInfoRecord::*side)
{
    bool filled = false;
    const HoleInfoRecord info = Info(&filled);
    // The handle is turned into an object only when the host has filled the record; otherwise the
    // answer is a null object, still with S_OK.
    call.result = Variant(filled ? FindOrCreateWrapper(info.*side, kWallSegmentKind) : Ref<DispatchObject>());
    return S_OK;
}

} // namespace dmconn
