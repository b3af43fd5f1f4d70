/*
 * Implements chimneys and supports as one template, with the differences settled at compile time
 * by kSupport and the Host constants. Both begin as a detached record; Place sends a copy of it
 * with a position to the host, and BindPlaced receives the handle that comes back. The position is
 * what differs most: x and y are fields of a ChimneyRecord, but for a support they lie beside the
 * record in a SupportBuffer. Angles differ too, as only a support converts between radians and
 * degrees.
 */
#include "CStandingElement.h"

#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {

// The host's value of pi for a support's angle: one unit below the float
// nearest to pi.
constexpr float kPi = 3.1415925f;

// HostModelCallbacks
template<class Record>
struct Host;
// The base class gets kSlots, while placing and deleting are used here by Place and the member
// table. A Record without such a specialization does not compile.
template<>
struct Host<ChimneyRecord> {
    static constexpr const char* kInterface = "IChimney";
    static constexpr ModelSlots kSlots{157, 158, 161, 162};
    static constexpr int kPlaceSlot = 159;
    static constexpr int kDeleteSlot = 160;
};
// Laid out like the chimney's, each number 9 higher, such as 168 for 159 when placing. A mixed-up
// number would hand the host a record of the other kind.
template<>
struct Host<SupportRecord> {
    static constexpr const char* kInterface = "ISupport";
    static constexpr ModelSlots kSlots{166, 167, 170, 171};
    static constexpr int kPlaceSlot = 168;
    static constexpr int kDeleteSlot = 169;
};

} // namespace

template<class Record>
CStandingElement<Record>::CStandingElement() : Base(&Members(), Host<Record>::kSlots, -1)
{
    this->AddNotificationFlags(IDomalObject::kNotifyDataChanged);
}

template<class Record>
const DispatchInterface& CStandingElement<Record>::Members()
{
    using K = DispatchKind;
    using Self = CStandingElement<Record>;
    // Each instantiation has its own static table, so the same list of names serves IChimney and
    // ISupport with handlers for the right record.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface(Host<Record>::kInterface),
        {
            {"Angle", K::PropertyPut, Handler(&Self::PutAngle)},
            {"Angle", K::PropertyGet, Handler(&Self::GetAngle)},
            {"height", K::PropertyPut, Base::PutData(HOST_FIELD(Record, height))},
            {"height", K::PropertyGet, Base::GetData(HOST_FIELD(Record, height))},
            {"History", K::PropertyGet, Base::HistoryGetter()},
            {"id", K::PropertyGet, Base::IdGetter()},
            {"Remark", K::PropertyGet, Handler(&Self::Remark)},
            {"Story", K::PropertyGet, Base::WrapperGetter(HOST_FIELD(StandingMeasures, story), kStoryKind)},
            {"Texture", K::PropertyGet, Base::TextureGetter(&Record::texture, 0)},
            {"Thickness", K::PropertyPut, Base::PutData(HOST_FIELD(Record, thickness))},
            {"Thickness", K::PropertyGet, Base::GetData(HOST_FIELD(Record, thickness))},
            {"ToCeiling", K::PropertyPut, Base::PutFlag(HOST_FIELD(Record, toCeiling))},
            {"ToCeiling", K::PropertyGet, Base::GetFlag(HOST_FIELD(Record, toCeiling))},
            {"Type", K::PropertyPut, Base::PutData(HOST_FIELD(Record, type))},
            {"Type", K::PropertyGet, Base::GetData(HOST_FIELD(Record, type))},
            {"width", K::PropertyPut, Base::PutData(HOST_FIELD(Record, width))},
            {"width", K::PropertyGet, Base::GetData(HOST_FIELD(Record, width))},
            {"ItemText", K::PropertyPut, Base::ItemTextSetter()},
            {"ItemText", K::PropertyGet, Base::ItemTextGetter()},
            {"Delete", K::Method, Base::DeleteHandler(Host<Record>::kDeleteSlot)},
            {"GetPos", K::Method, Handler(&Self::GetPos)},
            {"SetPos", K::Method, Handler(&Self::SetPos)},
        });
    return table;
}

// The record keeps degrees; a support's clients give radians.
template<class Record>
HRESULT CStandingElement<Record>::GetAngle(DispatchCall& call)
{
    const float degrees = HOST_FIELD(Record, angle).Read(this->ReadData());
    // For a support 90 degrees become about 1.570796. The product is formed in double and rounded
    // to float once, at the end.
    call.result = Variant(kSupport ? float(double(degrees) * double(kPi) / 180.0) : degrees);
    return S_OK;
}

template<class Record>
HRESULT CStandingElement<Record>::PutAngle(DispatchCall& call)
{
    const float value = call.arguments[0].AsR4();
    // The inverse of GetAngle with the same kPi, so an angle reads back as it was set, apart from
    // float rounding.
    const float degrees = kSupport ? float(double(value) * 180.0 / double(kPi)) : value;
    return this->Change([degrees](Record& data) { HOST_FIELD(Record, angle).Write(data, degrees); });
}

template<class Record>
HRESULT CStandingElement<Record>::Remark(DispatchCall& call)
{
    // Comes from the measures and not from the record, which is why the table offers no setter for
    // it.
    call.result = Variant(FromHostText(this->ReadMeasures().remark));
    return S_OK;
}

// A chimney's position is part of its record (also of a detached or default
// one); a support's follows the record of a placed support only.
template<class Record>
HRESULT CStandingElement<Record>::GetPos(DispatchCall& call)
{
    float x = 0;
    float y = 0;
    // Has to be decided at compile time, since a chimney has no SupportBuffer to read and that
    // branch would not compile for it.
    if constexpr (kSupport) {
        // The two referenced arguments are left untouched here, so clients must look at the result
        // before they use x and y.
        if (!this->IsUsable()) {
            call.result = Variant(false);
            return S_OK;
        }
        const SupportBuffer buffer = this->ReadHostRecord();
        x = HOST_FIELD(SupportBuffer, x).Read(buffer);
        y = HOST_FIELD(SupportBuffer, y).Read(buffer);
    } else {
        const ChimneyRecord data = this->ReadData();
        x = HOST_FIELD(ChimneyRecord, x).Read(data);
        y = HOST_FIELD(ChimneyRecord, y).Read(data);
    }
    call.arguments[0].SetReferenced(Variant(x));
    call.arguments[1].SetReferenced(Variant(y));
    call.result = Variant(true);
    return S_OK;
}

template<class Record>
HRESULT CStandingElement<Record>::SetPos(DispatchCall& call)
{
    const float x = call.arguments[0].AsR4();
    const float y = call.arguments[1].AsR4();
    if constexpr (kSupport) {
        if (!this->IsUsable()) {
            call.result = Variant(false);
            return S_OK;
        }
        // Read first because the buffer is written back whole: starting from an empty one would
        // wipe the support's other values along with the old position.
        SupportBuffer buffer = this->ReadHostRecord();
        HOST_FIELD(SupportBuffer, x).Write(buffer, x);
        HOST_FIELD(SupportBuffer, y).Write(buffer, y);
        this->WriteHostRecord(buffer);
    } else {
        // Goes through Change like the other chimney fields, because here the position is ordinary
        // record data.
        this->Change([x, y](ChimneyRecord& data) {
            HOST_FIELD(ChimneyRecord, x).Write(data, x);
            HOST_FIELD(ChimneyRecord, y).Write(data, y);
        });
    }
    call.result = Variant(true);
    return S_OK;
}

template<class Record>
bool CStandingElement<Record>::Place(int32_t story, float x, float y)
{
    if (!this->IsDetached())
        return false;
    int32_t handle = 0;
    if constexpr (kSupport) {
        // Zeroed first, so whatever the record and the position do not fill reaches the host as 0
        // and not as stray memory.
        SupportBuffer request{};
        request.record = this->ReadData();
        HOST_FIELD(SupportBuffer, x).Write(request, x);
        HOST_FIELD(SupportBuffer, y).Write(request, y);
        handle = CallHostSlot<int32_t>(HostModelCallbacks, Host<Record>::kPlaceSlot, story, &request);
    } else {
        // The position is written to this local copy and not to the wrapper's own detached record.
        ChimneyRecord request = this->ReadData();
        HOST_FIELD(ChimneyRecord, x).Write(request, x);
        HOST_FIELD(ChimneyRecord, y).Write(request, y);
        handle = CallHostSlot<int32_t>(HostModelCallbacks, Host<Record>::kPlaceSlot, story, &request);
    }
    return this->BindPlaced(handle);
}

template<class Record>
bool CStandingElement<Record>::PlaceOnStory(const StoryPlacement& placement)
{
    const std::vector<float>& c = placement.coordinates;
    // Takes exactly two coordinates. The size is tested first, so a shorter list is never read
    // beyond its end, and a longer one is refused without calling the host.
    return c.size() == 2 && Place(placement.story, c[0], c[1]);
}

// The member bodies are defined only in this source file, so each record type in use has to be
// instantiated here.
template class CStandingElement<ChimneyRecord>;
template class CStandingElement<SupportRecord>;

} // namespace dmconn
