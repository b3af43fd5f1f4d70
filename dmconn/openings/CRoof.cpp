/*
 * Serves a roof to dispatch clients by turning property reads and methods into calls of numbered
 * host slots with the roof's handle. Sums, counts, story and flags come out of a record that
 * ReadRoof fetches anew for each read, so nothing of it is cached. The one lasting piece of state
 * is the roof construction: Construction makes it at first use, OnHandleWillBeDestroyed moves it
 * to new data or drops it, and the destructor closes it. Handle -1, the default roof, is answered
 * in many places without asking the host.
 */
#include "CRoof.h"

#include "CModelCollection.h"
#include "CPoint2DCollection.h"
#include "CPolygon2D.h"
#include "CRoofWindow.h"
#include "CRoofWoodCollection.h"
#include "LibraryEnvironment.h"
#include "LibraryMessages.h"
#include "ElementRecords.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"
#include "OpeningRules.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
// Used both for the Gauben collection and for the dormer CreateGaube returns, so both ask for
// wrappers of the same kind.
constexpr int32_t kDormerKind = 29;

// One of the sums of a group (the roof's, the dormers' or the totals).
RecordField<RoofRecord, double> Sum(std::size_t group, std::size_t offset) { return {group + offset}; }
} // namespace

CRoof::CRoof() : CModelObject(&Members(), kSlots, 0) {}

CRoof::~CRoof()
{
    // Construction hands out references, so a client may hold the construction longer than the
    // roof lives. Opening it on nullptr takes this roof away from it before the roof is gone.
    if (!m_construction)
        return;
    // Once the library's cleanup has run, the construction is no longer called; a trace line is
    // all that happens.
    if (LibraryEnvironment::CleanupDone())
        TraceLine(QStringLiteral("Not cleaning up RoofConstruction: it's too late now!\n"));
    else
        m_construction->Open(nullptr, 0);
}

const DispatchInterface& CRoof::Members()
{
    using K = DispatchKind;
    using R = RoofRecord;
    using S = RoofSums;
    // Gives the texture helpers a callable instead of a number, so the host's record is read when
    // they ask for the count and not before. It refers to the roof by reference and must not be
    // kept beyond the dispatch call.
    const auto textureCount = [](DispatchObject& self) {
        return [&self] { return static_cast<CRoof&>(self).ReadRoof().textureCount; };
    };
    // The roof, dormer and total sums share one layout, RoofSums, placed three times in the
    // record. Sum adds the group's offset to the sum's own: a group at 40 and a sum at 8 inside it
    // would be read at 48. A new sum therefore needs an entry for each group. The collections pair
    // a count method with a method giving the handle at an index.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IRoof"),
        {
            {"DachSummeFirstlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, roof), offsetof(S, ridge)))},
            {"DachSummeFlaeche", K::PropertyGet, RecordGetter(Sum(offsetof(R, roof), offsetof(S, area)))},
            {"DachSummeGratlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, roof), offsetof(S, hip)))},
            {"DachSummeKehlenlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, roof), offsetof(S, valley)))},
            {"DachSummeOrtganglaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, roof), offsetof(S, verge)))},
            {"DachSummePultdachFirstlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, roof), offsetof(S, monoPitchRidge)))},
            {"DachSummeTrauflaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, roof), offsetof(S, eaves)))},
            {"FlaecheDerEindeckungUebermessen", K::PropertyGet, RecordGetter(HOST_FIELD(R, coveringAreaMeasuredOver))},
            {"GaubenSummeFirstlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, dormers), offsetof(S, ridge)))},
            {"GaubenSummeFlaeche", K::PropertyGet, RecordGetter(Sum(offsetof(R, dormers), offsetof(S, area)))},
            {"GaubenSummeGratlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, dormers), offsetof(S, hip)))},
            {"GaubenSummeKehlenlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, dormers), offsetof(S, valley)))},
            {"GaubenSummeOrtganglaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, dormers), offsetof(S, verge)))},
            {"GaubenSummePultdachFirstlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, dormers), offsetof(S, monoPitchRidge)))},
            {"GaubenSummeTrauflaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, dormers), offsetof(S, eaves)))},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"Polygon", K::PropertyGet, Handler(&CRoof::Polygon)},
            {"Story", K::PropertyGet, Handler(&CRoof::Story)},
            {"TotalSummeFirstlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, total), offsetof(S, ridge)))},
            {"TotalSummeFlaeche", K::PropertyGet, RecordGetter(Sum(offsetof(R, total), offsetof(S, area)))},
            {"TotalSummeGratlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, total), offsetof(S, hip)))},
            {"TotalSummeKehlenlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, total), offsetof(S, valley)))},
            {"TotalSummeOrtganglaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, total), offsetof(S, verge)))},
            {"TotalSummePultdachFirstlaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, total), offsetof(S, monoPitchRidge)))},
            {"TotalSummeTrauflaenge", K::PropertyGet, RecordGetter(Sum(offsetof(R, total), offsetof(S, eaves)))},
            {"Windows", K::PropertyGet,
             CollectionGetter("IWindowCollection", kRoofWindowKind, &CRoof::GetWindowCount, &CRoof::GetWindow)},
            {"RoofAreas", K::PropertyGet,
             CollectionGetter("IRoofAreaCollection", kRoofAreaKind, &CRoof::GetRoofAreaCount, &CRoof::GetRoofArea)},
            {"Gauben", K::PropertyGet,
             CollectionGetter("IGaubenCollection", kDormerKind, &CRoof::GetGaubeCount, &CRoof::GetGaube)},
            {"Construction", K::PropertyGet, Handler(&CRoof::Construction)},
            {"TextureCount", K::PropertyGet, RecordGetter(HOST_FIELD(R, textureCount))},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"Delete", K::Method, Handler(&CRoof::Delete)},
            {"Edit", K::Method, Handler(&CRoof::Edit)},
            {"CreateGaube", K::Method, Handler(&CRoof::CreateGaube)},
            {"SetTexture", K::Method,
             [textureCount](DispatchObject& self, DispatchCall& call) {
                 return SetTextureAt(kSetTextureSlot, static_cast<CRoof&>(self).HostHandle(), textureCount(self), call);
             }},
            {"GetTexture", K::Method,
             [textureCount](DispatchObject& self, DispatchCall& call) {
                 return GetTextureAt(kGetTextureSlot, static_cast<CRoof&>(self).HostHandle(), textureCount(self), call);
             }},
            {"GetWoodConstruction", K::Method, Handler(&CRoof::GetWoodConstruction)},
            {"PlaceWindow", K::Method, Handler(&CRoof::PlaceWindow)},
            {"BeyondAllBuildings", K::Method, Handler(&CRoof::BeyondAllBuildings)},
            {"GetHeightAt", K::Method, Handler(&CRoof::GetHeightAt)},
        });
    return table;
}

RoofRecord CRoof::ReadRoof() const
{
    // Zeroed first, so the default roof reports counts of 0, sums of 0 and false flags, and its
    // collections have nothing to list.
    RoofRecord record{};
    if (HostHandle() != -1)
        CallHostSlot<void>(HostModelCallbacks, kSlots.getRecord, HostHandle(), &record);
    return record;
}

// The doubles sit at 4-byte alignment: they are copied out by offset.
template<class Value>
DispatchHandler CRoof::RecordGetter(RecordField<RoofRecord, Value> field)
{
    // Every property read fetches the whole record again. A client reading several sums in a row
    // makes one host call for each, and the values may differ in age if the roof changes in
    // between.
    return [field](DispatchObject& self, DispatchCall& call) {
        call.result = Variant(field.Read(static_cast<CRoof&>(self).ReadRoof()));
        return S_OK;
    };
}

bool CRoof::Place(int32_t story, int32_t pointCount, const float* points, bool withDialog)
{
    // The descriptor only points to the caller's coordinates, so they must stay alive until the
    // host call returns. pointCount counts x, y pairs, not floats.
    const PolygonDescriptor request{{0, 0}, pointCount, points};
    return BindPlaced(
        CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, story, &request, withDialog ? 1 : 0, 0, 0));
}

bool CRoof::PlaceAutomatic(int32_t story, float x, float y, bool withDialog)
{
    const float point[2] = {x, y};
    return BindPlaced(CallHostSlot<int32_t>(HostModelCallbacks, kPlaceAutomaticSlot, story, point, withDialog ? 1 : 0));
}

bool CRoof::PlaceOnStory(const StoryPlacement& placement)
{
    // Coordinates are stored flat as x, y, so 8 values make an outline of 4 points.
    if (placement.form == StoryPlacement::Form::ByPolygon)
        return Place(placement.story, int32_t(placement.coordinates.size() / 2), placement.coordinates.data(),
                     placement.withDialog);
    // The other form needs one whole point. With fewer than two values the placement fails before
    // the host is asked, and the roof's binding stays as it was.
    if (placement.coordinates.size() < 2)
        return false;
    return PlaceAutomatic(placement.story, placement.coordinates[0], placement.coordinates[1], placement.withDialog);
}

// The count comes from the record, while the handle at an index comes from a slot of its own. The
// index is passed on unchecked, so callers must keep it between 0 and the count minus 1. Faces and
// dormers below work the same way.
int32_t CRoof::GetWindowCount() const { return ReadRoof().windowCount; }
int32_t CRoof::GetWindow(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kWindowSlot, HostHandle(), index);
}
int32_t CRoof::GetRoofAreaCount() const { return ReadRoof().roofAreaCount; }
int32_t CRoof::GetRoofArea(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kRoofAreaSlot, HostHandle(), index);
}
int32_t CRoof::GetGaubeCount() const { return ReadRoof().dormerCount; }
int32_t CRoof::GetGaube(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kDormerSlot, HostHandle(), index);
}

// The outline as the host gives it now; none for the default roof or when
// the host gives none.
HRESULT CRoof::Polygon(DispatchCall& call)
{
    // A null object rather than an empty variant, so the client can test the result as an object
    // on each early return.
    call.result = Variant(Ref<DispatchObject>());
    if (HostHandle() == -1)
        return S_OK;
    const auto* outline = CallHostSlot<const PolygonDescriptor*>(HostModelCallbacks, kOutlineSlot, HostHandle());
    if (!outline)
        return S_OK;
    Ref<CPolygon2D> polygon(new CPolygon2D);
    // The count is tested before any point is read. A missing point array, or a count outside 1 to
    // kMaxDescriptorPoints, still returns a polygon object, but one whose points were never set;
    // null is kept for having no outline at all.
    if (outline->points && outline->pointCount > 0 && outline->pointCount <= kMaxDescriptorPoints)
        polygon->SetPointArray(outline->pointCount, outline->points);
    call.result = Variant(Ref<DispatchObject>(polygon));
    return S_OK;
}

HRESULT CRoof::Story(DispatchCall& call)
{
    // The story's handle is taken from a fresh record. The default roof gives null, since its
    // zeroed record would otherwise name story 0.
    call.result = Variant(HostHandle() == -1 ? Ref<DispatchObject>() : FindOrCreateWrapper(ReadRoof().story, kStoryKind));
    return S_OK;
}

// The wrapper keeps its handle until the host's deletion notice.
HRESULT CRoof::Delete(DispatchCall&)
{
    // The slot takes the handle's address, so it gets a local copy and whatever the host writes
    // there does not reach the roof's own handle.
    int32_t handle = HostHandle();
    CallHostSlot<void>(HostModelCallbacks, kDeleteSlot, &handle);
    return S_OK;
}

HRESULT CRoof::Edit(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kEditSlot, HostHandle()) != 0);
    return S_OK;
}

// (Type, Contur, retval): the contour must be the library's point list,
// checked before the host hears of the dormer.
HRESULT CRoof::CreateGaube(DispatchCall& call)
{
    // The result is null until a dormer exists. The argument check comes before the test for the
    // default roof, so a wrong contour is refused there too, while a valid one gives null with
    // S_OK.
    call.result = Variant(Ref<DispatchObject>());
    CPoint2DCollection* contour = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[1], "IPoint2DCollection", &contour); refusal != S_OK)
        return refusal;
    if (HostHandle() == -1)
        return S_OK;
    // A flat list of x, y pairs, hence the division by 2 below. The local vector keeps the points
    // alive during the host call.
    const std::vector<float> points = contour->GetPoints();
    const int32_t dormer = CallHostSlot<int32_t>(HostModelCallbacks, kCreateDormerSlot, call.arguments[0].AsI4(),
                                                 HostHandle(), int32_t(points.size() / 2), points.data());
    call.result = Variant(FindOrCreateWrapper(dormer, kDormerKind));
    return S_OK;
}

// (aRoofWindow, x, y, retval): the window must be the library's own.
HRESULT CRoof::PlaceWindow(DispatchCall& call)
{
    call.result = Variant(false);
    CRoofWindow* window = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IRoofWindow", &window); refusal != S_OK)
        return refusal;
    // The window does the placing and binds itself; the roof only supplies its handle and passes
    // the window's answer on. On the default roof the result stays false.
    if (HostHandle() != -1)
        call.result = Variant(window->Place(HostHandle(), call.arguments[1].AsR4(), call.arguments[2].AsR4()));
    return S_OK;
}

HRESULT CRoof::BeyondAllBuildings(DispatchCall& call)
{
    call.result = Variant(ReadRoof().beyondAllBuildings != 0);
    return S_OK;
}

// One construction for the roof's life, opened on the roof's data
// reference as the host's record (also the default roof's) gives it.
HRESULT CRoof::Construction(DispatchCall& call)
{
    // Later reads return the same object without asking the host again, so clients share one
    // construction and its state.
    if (!m_construction) {
        RoofRecord record{};
        // Calls the slot directly instead of ReadRoof, which would leave the record zeroed for
        // handle -1 and so open the default roof's construction on reference 0.
        CallHostSlot<void>(HostModelCallbacks, kSlots.getRecord, HostHandle(), &record);
        m_construction = Ref<CRoofConstruction>(new CRoofConstruction);
        m_construction->Open(this, record.construction);
    }
    call.result = Variant(Ref<DispatchObject>(m_construction));
    return S_OK;
}

HRESULT CRoof::OnHandleWillBeDestroyed(int32_t value)
{
    // Without a construction there is nothing to close; a later first read takes the reference
    // from the host's record at that time.
    if (!m_construction)
        return S_OK;
    // Closing comes first, while the old data still exists. A value other than 0 reopens the same
    // object, so references held by clients go on working with the new data. With 0 the roof lets
    // go of it, clients keep a closed one, and the next Construction read makes another.
    m_construction->Open(nullptr, 0);
    if (value == 0)
        m_construction.Reset();
    else
        m_construction->Open(this, value);
    return S_OK;
}

// (collapse, epsilon, retval): the default roof has no timber.
HRESULT CRoof::GetWoodConstruction(DispatchCall& call)
{
    // Made before the handle is tested, so the default roof returns an unfilled collection and not
    // null.
    Ref<CRoofWoodCollection> timber(new CRoofWoodCollection);
    if (HostHandle() != -1)
        timber->Fill(ReadRoof().construction, call.arguments[0].AsBool() != 0, call.arguments[1].AsR4());
    call.result = Variant(Ref<DispatchObject>(timber));
    return S_OK;
}

// (addEindeckung, x, y, out foundPolNo, out foundHeight, out dirXx, dirXy,
// dirXz, out dirYx, dirYy, dirYz, retval).
HRESULT CRoof::GetHeightAt(DispatchCall& call)
{
    std::vector<Variant>& arguments = call.arguments;
    // Arguments 3 to the last are outputs. All are tested before the host is called, so a refusal
    // with E_POINTER leaves none of them half written.
    for (std::size_t i = 3; i < arguments.size(); ++i) {
        if (!arguments[i].Referenced())
            return E_POINTER;
    }
    const float point[2] = {arguments[1].AsR4(), arguments[2].AsR4()};
    // The outputs start at 0, so they hold defined values even where the host writes nothing.
    int32_t face = 0;
    float height = 0;
    float directionX[3] = {0, 0, 0};
    float directionY[3] = {0, 0, 0};
    const int32_t found =
        CallHostSlot<int32_t>(HostModelCallbacks, kHeightSlot, HostHandle(), arguments[0].AsBool() != 0 ? 1 : 0, point,
                              &face, &height, directionX, directionY);
    // The outputs are written whether or not a face was found, so clients must look at the return
    // value before using them.
    arguments[3].SetReferenced(Variant(face));
    arguments[4].SetReferenced(Variant(height));
    // Spreads the two vectors over arguments 5 to 7 and 8 to 10: for i = 1 the y components go to
    // arguments 6 and 9.
    for (int i = 0; i < 3; ++i) {
        arguments[5 + i].SetReferenced(Variant(directionX[i]));
        arguments[8 + i].SetReferenced(Variant(directionY[i]));
    }
    call.result = Variant(found != 0);
    return S_OK;
}

} // namespace dmconn
