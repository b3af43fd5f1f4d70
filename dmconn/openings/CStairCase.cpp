/*
 * Presents a staircase to dispatch clients, from its input points to its floor outline. A detached
 * staircase takes its points, its type and perhaps a spiral construction; Place then sends them
 * through one of two host slots and binds the result. After placing, the host's information record
 * supplies the stair number, with which names and step lengths are asked from the stair component,
 * while floor shapes, moves and editing go to the host by handle. Figures come from either source,
 * depending on that number.
 */
#include "CStairCase.h"

#include "AusbModule.h"
#include "CPoint2DCollection.h"
#include "CPolygonWendelConstruction.h"
#include "HostPointArrays.h"
#include "ModelKinds.h"
#include "OpeningRules.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
// The level limits of the floor queries: (useMin, min, useMax, max); a
// limit the client does not use goes as none.
struct LevelLimits {
    // minAddress and maxAddress point at min and max of the same object, so a copy would still
    // refer to the original.
    float min;
    float max;
    const float* minAddress;
    const float* maxAddress;
};
// Fills the caller's object in place rather than returning one, so that the stored addresses hold
// for as long as the caller keeps it.
void ReadLimits(const DispatchCall& call, LevelLimits* limits)
{
    limits->min = call.arguments[1].AsR4();
    limits->max = call.arguments[3].AsR4();
    // Arguments true, 0.5, false, 9 give an address for 0.5 and null for the upper limit; the 9 is
    // read but not passed on.
    limits->minAddress = call.arguments[0].AsBool() != 0 ? &limits->min : nullptr;
    limits->maxAddress = call.arguments[2].AsBool() != 0 ? &limits->max : nullptr;
}
} // namespace

CStairCase::CStairCase() : CModelObject(&Members(), kSlots, 0) {}

const DispatchInterface& CStairCase::Members()
{
    using K = DispatchKind;
    using D = StairCaseRecord;
    using M = StairCaseInfoRecord;
    using F = StairFiguresRecord;
    // The count is read only when the texture helper calls the closure, which refers to self and
    // must not outlive the call.
    const auto textureCount = [](DispatchObject& self) {
        return [&self] { return static_cast<CStairCase&>(self).ReadMeasures().textureCount; };
    };
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IStairCase"),
        {
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"Story", K::PropertyGet, WrapperGetter(HOST_FIELD(M, story), kStoryKind)},
            {"Type", K::PropertyPut, PutData(&D::type)},
            {"Type", K::PropertyGet, GetData(&D::type)},
            {"x1", K::PropertyPut, PutData(&D::x1)},
            {"x1", K::PropertyGet, GetData(&D::x1)},
            {"y1", K::PropertyPut, PutData(&D::y1)},
            {"y1", K::PropertyGet, GetData(&D::y1)},
            {"x2", K::PropertyPut, PutData(&D::x2)},
            {"x2", K::PropertyGet, GetData(&D::x2)},
            {"y2", K::PropertyPut, PutData(&D::y2)},
            {"y2", K::PropertyGet, GetData(&D::y2)},
            {"X3", K::PropertyPut, PutData(&D::x3)},
            {"X3", K::PropertyGet, GetData(&D::x3)},
            {"Y3", K::PropertyPut, PutData(&D::y3)},
            {"Y3", K::PropertyGet, GetData(&D::y3)},
            {"LaufLaenge", K::PropertyGet, FigureGetter(&F::runLength)},
            {"LaufBreiteAussen", K::PropertyGet, FigureGetter(&F::outerRunWidth)},
            {"LaufPlattenDicke", K::PropertyGet, FigureGetter(&F::slabThickness)},
            {"Hoehe", K::PropertyGet, FigureGetter(&F::height)},
            {"AuftrittsBreite", K::PropertyGet, FigureGetter(&F::treadWidth)},
            {"Steigung", K::PropertyGet, FigureGetter(&F::rise)},
            {"GelaenderLaengeLinks", K::PropertyGet, FigureGetter(&F::railingLengthLeft)},
            {"GelaenderLaengeRechts", K::PropertyGet, FigureGetter(&F::railingLengthRight)},
            {"GelaenderHoeheLinks", K::PropertyGet, FigureGetter(&F::railingHeightLeft)},
            {"GelaenderHoeheRechts", K::PropertyGet, FigureGetter(&F::railingHeightRight)},
            {"TextureCount", K::PropertyGet, GetMeasure(HOST_FIELD(M, textureCount))},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"Delete", K::Method, DeleteHandler(kDeleteSlot)},
            {"Edit", K::Method, Handler(&CStairCase::Edit)},
            {"SetTexture", K::Method,
             [textureCount](DispatchObject& self, DispatchCall& call) {
                 return SetTextureAt(kSetTextureSlot, static_cast<CStairCase&>(self).HostHandle(),
                                     textureCount(self), call);
             }},
            {"GetTexture", K::Method,
             [textureCount](DispatchObject& self, DispatchCall& call) {
                 return GetTextureAt(kGetTextureSlot, static_cast<CStairCase&>(self).HostHandle(),
                                     textureCount(self), call);
             }},
            {"GetPolygonWendelConstruction", K::Method, Handler(&CStairCase::GetPolygonWendelConstruction)},
            {"FloorArea", K::Method, Handler(&CStairCase::FloorArea)},
            {"FloorPolygon", K::Method, Handler(&CStairCase::FloorPolygon)},
            {"FloorPolygon3D", K::Method, Handler(&CStairCase::FloorPolygon3D)},
            {"Move", K::Method, Handler(&CStairCase::Move)},
            {"GetName", K::Method, Handler(&CStairCase::GetName)},
            {"SetName", K::Method, Handler(&CStairCase::SetName)},
            {"GetStepLength", K::Method, Handler(&CStairCase::GetStepLength)},
            {"GetStepLengthSum", K::Method, Handler(&CStairCase::GetStepLengthSum)},
        });
    return table;
}

void CStairCase::InitNew() { CModelObject::InitNew(0); }

void CStairCase::SetType(int32_t type)
{
    Change([type](StairCaseRecord& record) { record.type = type; });
}

// Only remembers the values; they take effect in Place, so this must come first. Stair 0 leaves
// the ordinary placing in force.
void CStairCase::SetConstruction(int32_t stair, float originX, float originY)
{
    m_constructionStair = stair;
    m_origin[0] = originX;
    m_origin[1] = originY;
}

bool CStairCase::Place(int32_t story, bool withDialog)
{
    if (!IsDetached())
        return false;
    StairCaseRecord record = ReadData();
    const int32_t flag = withDialog ? 1 : 0;
    // With a construction the host gets the stair number, the type and the origin, and the
    // record's points are not sent. Without one it gets the whole record.
    const int32_t handle =
        m_constructionStair != 0
            ? CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSpiralSlot, story, m_constructionStair, record.type,
                                    static_cast<const float*>(m_origin), flag)
            : CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, story, &record, flag);
    // Called even with handle 0, unlike the roof window's placing, so a refusal also ends the
    // detached state.
    return BindPlaced(handle);
}

bool CStairCase::PlaceOnStory(const StoryPlacement& placement) { return Place(placement.story, placement.withDialog); }

// The host has no slot that writes a staircase's input back: a put on a
// placed staircase would change nothing the host keeps.
HRESULT CStairCase::MayPut() const { return IsDetached() ? S_OK : DISP_E_BADCALLEE; }

// Clears the record before asking, so callers that ignore the answer find stair 0 when the host
// writes nothing.
bool CStairCase::ReadInfo(StairCaseInfoRecord* info) const
{
    *info = {};
    return CallHostSlot<int32_t>(HostModelCallbacks, kSlots.getRecord, HostHandle(),
                                 static_cast<StairCaseRecord*>(nullptr), info) != 0;
}

// The stair component computes the figures of its stairs, the host those of
// the others. A component that is not there answers through its stand-in
// (which tells the user once) with 0.
StairFiguresRecord CStairCase::ReadFigures() const
{
    StairFiguresRecord figures{};
    if (IsDetached() || HostHandle() == -1)
        return figures;
    EnsureAusbBound();
    StairCaseInfoRecord info{};
    // Without information or with stair 0 there is no stair to name to the component, and the
    // host's slot is asked instead.
    if (!ReadInfo(&info) || info.stair == 0) {
        // A refusal may leave the figures half written, so they are cleared to zero.
        if (CallHostSlot<int32_t>(HostModelCallbacks, kHostFiguresSlot, HostHandle(), &figures) == 0)
            figures = {};
    } else {
        Ausb().Entries().treppeOcxHoleDatenAllg(info.stair, &figures);
    }
    return figures;
}

// The member pointer picks one figure out of the record at call time. Nothing is kept between
// reads, so a client that asks for length, width and height causes three full queries.
DispatchHandler CStairCase::FigureGetter(float StairFiguresRecord::*figure)
{
    return [figure](DispatchObject& self, DispatchCall& call) {
        call.result = Variant(static_cast<CStairCase&>(self).ReadFigures().*figure);
        return S_OK;
    };
}

HRESULT CStairCase::Edit(DispatchCall& call)
{
    // Only a positive answer counts; 0 and negative ones both give false.
    call.result = Variant(!IsDetached() && CallHostSlot<int32_t>(HostModelCallbacks, kEditSlot, HostHandle()) > 0);
    return S_OK;
}

HRESULT CStairCase::GetPolygonWendelConstruction(DispatchCall& call)
{
    // A null object rather than an empty value, so the client gets the expected type when there is
    // no construction.
    call.result = Variant(Ref<DispatchObject>());
    if (!HasHostObject())
        return S_OK;
    StairCaseRecord record{};
    StairCaseInfoRecord info{};
    // Both records are needed: info for the stair number, record for the origin. The return value
    // can be ignored because info starts at zero, which reads as no polygonal spiral.
    CallHostSlot<int32_t>(HostModelCallbacks, kSlots.getRecord, HostHandle(), &record, &info);
    if (info.isPolygonalSpiral == 0)
        return S_OK;
    Ref<CPolygonWendelConstruction> construction(new CPolygonWendelConstruction);
    construction->Bind(info.stair, HostHandle(), record.x1, record.y1);
    call.result = Variant(Ref<DispatchObject>(construction));
    return S_OK;
}

HRESULT CStairCase::FloorArea(DispatchCall& call)
{
    LevelLimits limits{};
    ReadLimits(call, &limits);
    float area = 0;
    if (HasHostObject())
        CallHostSlot<int32_t>(HostModelCallbacks, kFloorAreaSlot, HostHandle(), limits.minAddress, limits.maxAddress,
                              &area);
    call.result = Variant(area);
    return S_OK;
}

// The host's buffer goes back to it once copied.
HRESULT CStairCase::FloorPolygon(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>());
    if (!HasHostObject())
        return S_OK;
    LevelLimits limits{};
    ReadLimits(call, &limits);
    int32_t count = 0;
    float* points = nullptr;
    const int32_t done = CallHostSlot<int32_t>(HostModelCallbacks, kFloorPolygonSlot, HostHandle(), limits.minAddress,
                                               limits.maxAddress, &count, &points);
    // The count is checked at both ends before SetPoints gets the buffer; an outline that fails
    // here leaves the null object set above as the answer.
    if (done != 0 && count > 0 && count <= kMaxDescriptorPoints && points) {
        Ref<CPoint2DCollection> polygon(new CPoint2DCollection);
        polygon->SetPoints(count, points);
        call.result = Variant(Ref<DispatchObject>(polygon));
    }
    // Stands outside the test so that the buffer goes back even when its contents are not used.
    GiveHostArrayBack(points);
    return S_OK;
}

// The 3D floor's buffer is the host's too and goes back like the plan's.
HRESULT CStairCase::FloorPolygon3D(DispatchCall& call)
{
    call.result = Variant();
    if (!HasHostObject())
        return S_OK;
    int32_t count = 0;
    float* points = nullptr;
    if (CallHostSlot<int32_t>(HostModelCallbacks, kFloorPolygon3DSlot, HostHandle(), &count, &points) != 0 &&
        count <= kMaxDescriptorPoints)
        call.result = PointTripleArray(points, count);
    GiveHostArrayBack(points);
    return S_OK;
}

// (x, y, phi, relative, retval).
HRESULT CStairCase::Move(DispatchCall& call)
{
    const float position[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
    const int32_t relative = call.arguments[3].AsBool() != 0 ? 1 : 0;
    // Without a host object the && gives false and the host is not called.
    call.result = Variant(HasHostObject() && CallHostSlot<int32_t>(HostModelCallbacks, kMoveSlot, HostHandle(), position,
                                                                   call.arguments[2].AsR4(), relative) > 0);
    return S_OK;
}

HRESULT CStairCase::GetName(DispatchCall& call)
{
    call.result = Variant(QString());
    if (!EnsureAusbBound())
        return S_OK;
    StairCaseInfoRecord info{};
    // If the host gives nothing, the component is asked with stair 0.
    ReadInfo(&info);
    call.result = HostTextValue(Ausb().Entries().treppeOcxGetName(info.stair));
    return S_OK;
}

// A null name goes to the component as none.
HRESULT CStairCase::SetName(DispatchCall& call)
{
    call.result = Variant(false);
    if (!EnsureAusbBound())
        return S_OK;
    StairCaseInfoRecord info{};
    ReadInfo(&info);
    // Taken from the original string, because constData of a QByteArray is not null even for a
    // null text. An empty name thus reaches the component as an empty text and a null one as
    // nullptr.
    const bool named = !call.arguments[0].AsString().isNull();
    const QByteArray name = ToHostText(call.arguments[0].AsString());
    call.result = Variant(Ausb().Entries().treppeOcxSetName(named ? name.constData() : nullptr, info.stair) != 0);
    return S_OK;
}

// (out leftLength, out rightLength, retval).
HRESULT CStairCase::GetStepLength(DispatchCall& call)
{
    call.result = Variant(false);
    // Both places are tested before the component is asked, so a missing one cannot leave the
    // other filled in.
    if (!call.arguments[0].Referenced() || !call.arguments[1].Referenced())
        return E_POINTER;
    if (!EnsureAusbBound())
        return S_OK;
    StairCaseInfoRecord info{};
    ReadInfo(&info);
    // The component writes doubles and the client gets floats; the locals between them also keep a
    // failed query from touching the client's variables.
    double lengths[2] = {0, 0};
    if (Ausb().Entries().treppeOcxHoleLaengen(info.stair, &lengths[0], &lengths[1]) == 0)
        return S_OK;
    call.arguments[0].SetReferenced(Variant(float(lengths[0])));
    call.arguments[1].SetReferenced(Variant(float(lengths[1])));
    call.result = Variant(true);
    return S_OK;
}

// (whichLength, out sum, retval).
HRESULT CStairCase::GetStepLengthSum(DispatchCall& call)
{
    call.result = Variant(false);
    // Argument 0 is input, so only argument 1 needs a place to write to.
    if (!call.arguments[1].Referenced())
        return E_POINTER;
    if (!EnsureAusbBound())
        return S_OK;
    StairCaseInfoRecord info{};
    ReadInfo(&info);
    double sum = 0;
    if (Ausb().Entries().treppeOcxHoleSummeStufenLaengen(info.stair, call.arguments[0].AsI4(), &sum) == 0)
        return S_OK;
    call.arguments[1].SetReferenced(Variant(float(sum)));
    call.result = Variant(true);
    return S_OK;
}

} // namespace dmconn
