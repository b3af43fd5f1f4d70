/*
 * Gives automation clients the properties, outline and newel name of a polygonal spiral stair,
 * which live in two records, one for the stair and one for its railing. Every access goes through
 * Access, which works on records held in the object while there is no stair handle, and otherwise
 * fetches both from the component, applies the change and writes both back. CreateStairCase moves
 * from the first state to the second by handing the held records to the component, while Bind
 * attaches an existing stair. The outline is stored relative to an origin that only this object
 * keeps, so SetPolygon and GetPolygon must convert with the same one.
 */
#include "CPolygonWendelConstruction.h"

#include "AusbModule.h"
#include "CPoint2DCollection.h"
#include "CStairCase.h"
#include "DomalErrors.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "ObjectArguments.h"

#include "DomalTypeLibrary.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace dmconn {

using namespace platform;

namespace {
constexpr uint32_t kTooManyPointsError = 5009;

// A yes/no field, stored as 1 or 0; read as yes when above 0.
struct Flag {};

// Reads a record field by the type named in the table: a float, a plain integer, or a Flag, which
// is also stored as an integer. A Flag field holding 1 or 2 reads as true, one holding 0 or -1 as
// false.
template<class Value>
Variant ToVariant(const void* field)
{
    int32_t whole = 0;
    float real = 0;
    if constexpr (std::is_same_v<Value, float>) {
        std::memcpy(&real, field, sizeof real);
        return Variant(real);
    } else {
        std::memcpy(&whole, field, sizeof whole);
        if constexpr (std::is_same_v<Value, Flag>)
            return Variant(whole > 0);
        else
            return Variant(whole);
    }
}

// Counterpart of ToVariant; the Value given for a put must match the one used for the get, or the
// stored bytes are read back as something else.
template<class Value>
void FromVariant(const Variant& value, void* field)
{
    if constexpr (std::is_same_v<Value, float>) {
        const float real = value.AsR4();
        std::memcpy(field, &real, sizeof real);
    } else {
        // A true variant is -1. Stored as it is, it would read back as false, because ToVariant
        // asks for a value above 0; so 1 is stored.
        const int32_t whole = std::is_same_v<Value, Flag> ? (value.AsBool() != 0 ? 1 : 0) : value.AsI4();
        std::memcpy(field, &whole, sizeof whole);
    }
}

// Picks the record the offset belongs to. The offset must have been taken from the same Record
// type, since nothing here can check it.
template<class Record>
void* FieldOf(SpiralRailingRecord& railing, SpiralStairRecord& spiral, std::size_t offset)
{
    if constexpr (std::is_same_v<Record, SpiralRailingRecord>)
        return reinterpret_cast<char*>(&railing) + offset;
    else
        return reinterpret_cast<char*>(&spiral) + offset;
}

// The name of a newel object without its file extension: ".dmo" and ".dqo"
// (any case) go, any other dot stays part of the name.
QByteArray NewelObjectName(QByteArray text)
{
    // Only the last dot counts: "a.b.DMO" becomes "a.b", while "post.v2" stays whole. Without a
    // dot the index is -1 and the text is returned unchanged.
    const qsizetype dot = text.lastIndexOf('.');
    if (dot >= 0) {
        // Lower case is applied to a copy of the extension only, so the name itself keeps its
        // spelling.
        const QByteArray extension = text.mid(dot + 1).toLower();
        if (extension == "dmo" || extension == "dqo")
            text.truncate(dot);
    }
    return text;
}
} // namespace

// The macros name the record once for both the template argument and offsetof, so the two cannot
// disagree. The value type is not checked against the member and must be given correctly in the
// table.
#define RAILING(member, Value) Getter<SpiralRailingRecord, Value>(offsetof(SpiralRailingRecord, member))
#define SET_RAILING(member, Value) Putter<SpiralRailingRecord, Value>(offsetof(SpiralRailingRecord, member))
#define SPIRAL(member, Value) Getter<SpiralStairRecord, Value>(offsetof(SpiralStairRecord, member))
#define SET_SPIRAL(member, Value) Putter<SpiralStairRecord, Value>(offsetof(SpiralStairRecord, member))

CPolygonWendelConstruction::CPolygonWendelConstruction() : DispatchObject(&Members()) {}

const DispatchInterface& CPolygonWendelConstruction::Members()
{
    using K = DispatchKind;
    // Each entry carries an offset and a value type, so the many properties share a few handler
    // templates. LaufLaenge and AuftrittsBreite can only be read.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IPolygonWendelConstruction"),
        {
            {"Bauart", K::PropertyPut, SET_SPIRAL(kind, int32_t)},
            {"Bauart", K::PropertyGet, SPIRAL(kind, int32_t)},
            {"Achslage", K::PropertyPut, SET_SPIRAL(axis, int32_t)},
            {"Achslage", K::PropertyGet, SPIRAL(axis, int32_t)},
            {"LaufBreiteAussen", K::PropertyPut, SET_SPIRAL(outerRunWidth, float)},
            {"LaufBreiteAussen", K::PropertyGet, SPIRAL(outerRunWidth, float)},
            {"AnzahlSteigungen", K::PropertyPut, SET_SPIRAL(riserCount, int32_t)},
            {"AnzahlSteigungen", K::PropertyGet, SPIRAL(riserCount, int32_t)},
            {"NiveauAmAntritt", K::PropertyPut, SET_SPIRAL(startLevel, float)},
            {"NiveauAmAntritt", K::PropertyGet, SPIRAL(startLevel, float)},
            {"Hoehe", K::PropertyPut, SET_SPIRAL(height, float)},
            {"Hoehe", K::PropertyGet, SPIRAL(height, float)},
            {"WinkelAmAntritt", K::PropertyPut, SET_SPIRAL(startAngle, float)},
            {"WinkelAmAntritt", K::PropertyGet, SPIRAL(startAngle, float)},
            {"WinkelAmAustritt", K::PropertyPut, SET_SPIRAL(endAngle, float)},
            {"WinkelAmAustritt", K::PropertyGet, SPIRAL(endAngle, float)},
            {"MitSetzStufen", K::PropertyPut, SET_SPIRAL(withRisers, Flag)},
            {"MitSetzStufen", K::PropertyGet, SPIRAL(withRisers, Flag)},
            {"SchrittMassOptimieren", K::PropertyPut, SET_SPIRAL(optimiseStep, Flag)},
            {"SchrittMassOptimieren", K::PropertyGet, SPIRAL(optimiseStep, Flag)},
            {"LaufLaenge", K::PropertyGet, SPIRAL(runLength, float)},
            {"AuftrittsBreite", K::PropertyGet, SPIRAL(treadWidth, float)},
            {"MitGelaenderLinks", K::PropertyPut, SET_RAILING(left, Flag)},
            {"MitGelaenderLinks", K::PropertyGet, RAILING(left, Flag)},
            {"MitGelaenderRechts", K::PropertyPut, SET_RAILING(right, Flag)},
            {"MitGelaenderRechts", K::PropertyGet, RAILING(right, Flag)},
            {"GelaenderBauart", K::PropertyPut, SET_RAILING(style, int32_t)},
            {"GelaenderBauart", K::PropertyGet, RAILING(style, int32_t)},
            {"HandlaufQuerschnitt", K::PropertyPut, SET_RAILING(handrailSection, int32_t)},
            {"HandlaufQuerschnitt", K::PropertyGet, RAILING(handrailSection, int32_t)},
            {"HandlaufDurchmesser", K::PropertyPut, SET_RAILING(handrailDiameter, float)},
            {"HandlaufDurchmesser", K::PropertyGet, RAILING(handrailDiameter, float)},
            {"HandlaufBreite", K::PropertyPut, SET_RAILING(handrailWidth, float)},
            {"HandlaufBreite", K::PropertyGet, RAILING(handrailWidth, float)},
            {"HandlaufDicke", K::PropertyPut, SET_RAILING(handrailThickness, float)},
            {"HandlaufDicke", K::PropertyGet, RAILING(handrailThickness, float)},
            {"HandlaufHoehe", K::PropertyPut, SET_RAILING(handrailHeight, float)},
            {"HandlaufHoehe", K::PropertyGet, RAILING(handrailHeight, float)},
            {"HandlaufMitKnicken", K::PropertyPut, SET_RAILING(handrailWithKinks, Flag)},
            {"HandlaufMitKnicken", K::PropertyGet, RAILING(handrailWithKinks, Flag)},
            {"MaximaleAuslenkungLinks", K::PropertyPut, SET_RAILING(deviationLeft, float)},
            {"MaximaleAuslenkungLinks", K::PropertyGet, RAILING(deviationLeft, float)},
            {"MaximaleAuslenkungRechts", K::PropertyPut, SET_RAILING(deviationRight, float)},
            {"MaximaleAuslenkungRechts", K::PropertyGet, RAILING(deviationRight, float)},
            {"FusslaufBreite", K::PropertyPut, SET_RAILING(stringerWidth, float)},
            {"FusslaufBreite", K::PropertyGet, RAILING(stringerWidth, float)},
            {"FusslaufDicke", K::PropertyPut, SET_RAILING(stringerThickness, float)},
            {"FusslaufDicke", K::PropertyGet, RAILING(stringerThickness, float)},
            {"MittlererFusslaufAbstand", K::PropertyPut, SET_RAILING(footRailDistance, float)},
            {"MittlererFusslaufAbstand", K::PropertyGet, RAILING(footRailDistance, float)},
            {"StabQuerschnitt", K::PropertyPut, SET_RAILING(balusterSection, int32_t)},
            {"StabQuerschnitt", K::PropertyGet, RAILING(balusterSection, int32_t)},
            {"StabDurchmesser", K::PropertyPut, SET_RAILING(balusterDiameter, float)},
            {"StabDurchmesser", K::PropertyGet, RAILING(balusterDiameter, float)},
            {"StabBreite", K::PropertyPut, SET_RAILING(balusterWidth, float)},
            {"StabBreite", K::PropertyGet, RAILING(balusterWidth, float)},
            {"StabDicke", K::PropertyPut, SET_RAILING(balusterThickness, float)},
            {"StabDicke", K::PropertyGet, RAILING(balusterThickness, float)},
            {"StabMaximalerAbstand", K::PropertyPut, SET_RAILING(balusterSpacing, float)},
            {"StabMaximalerAbstand", K::PropertyGet, RAILING(balusterSpacing, float)},
            {"PfostenQuerschnitt", K::PropertyPut, SET_RAILING(newelSection, int32_t)},
            {"PfostenQuerschnitt", K::PropertyGet, RAILING(newelSection, int32_t)},
            {"PfostenDurchmesser", K::PropertyPut, SET_RAILING(newelDiameter, float)},
            {"PfostenDurchmesser", K::PropertyGet, RAILING(newelDiameter, float)},
            {"PfostenBreite", K::PropertyPut, SET_RAILING(newelWidth, float)},
            {"PfostenBreite", K::PropertyGet, RAILING(newelWidth, float)},
            {"PfostenDicke", K::PropertyPut, SET_RAILING(newelThickness, float)},
            {"PfostenDicke", K::PropertyGet, RAILING(newelThickness, float)},
            {"PfostenLaenge", K::PropertyPut, SET_RAILING(newelLength, float)},
            {"PfostenLaenge", K::PropertyGet, RAILING(newelLength, float)},
            {"PfostenObjektName", K::PropertyPut, Handler(&CPolygonWendelConstruction::PutNewelObjectName)},
            {"PfostenObjektName", K::PropertyGet, Handler(&CPolygonWendelConstruction::GetNewelObjectName)},
            {"GetPolygon", K::Method, Handler(&CPolygonWendelConstruction::GetPolygon)},
            {"SetPolygon", K::Method, Handler(&CPolygonWendelConstruction::SetPolygon)},
            {"CreateStairCase", K::Method, Handler(&CPolygonWendelConstruction::CreateStairCase)},
        });
    return table;
}

#undef RAILING
#undef SET_RAILING
#undef SPIRAL
#undef SET_SPIRAL

void CPolygonWendelConstruction::Bind(int32_t stair, int32_t stairCase, float originX, float originY)
{
    // A stair handle other than 0 switches Access from the held records to the component. The
    // second handle is the one UpdatePlaced gives the host, and the origin must be the one the
    // stair's relative points belong to.
    m_stair = stair;
    m_stairCase = stairCase;
    m_origin[0] = originX;
    m_origin[1] = originY;
}

template<class Record, class Value>
DispatchHandler CPolygonWendelConstruction::Getter(std::size_t offset)
{
    // The lambda keeps only the offset. The inner one may refer to the call because Access runs it
    // before returning, and the result is left unset if Access fails first.
    return [offset](DispatchObject& self, DispatchCall& call) {
        return static_cast<CPolygonWendelConstruction&>(self).Access(
            [&call, offset](SpiralRailingRecord& railing, SpiralStairRecord& spiral) {
                call.result = ToVariant<Value>(FieldOf<Record>(railing, spiral, offset));
            },
            false);
    };
}

template<class Record, class Value>
DispatchHandler CPolygonWendelConstruction::Putter(std::size_t offset)
{
    return [offset](DispatchObject& self, DispatchCall& call) {
        // The new value of a property put is the last argument.
        const Variant& value = call.arguments.back();
        // Ends with the records written; unlike SetPolygon and PutNewelObjectName, this handler
        // does not call UpdatePlaced.
        return static_cast<CPolygonWendelConstruction&>(self).Access(
            [&value, offset](SpiralRailingRecord& railing, SpiralStairRecord& spiral) {
                FromVariant<Value>(value, FieldOf<Record>(railing, spiral, offset));
            },
            true);
    };
}

// Applies a change to both records, wherever they currently live. The callback runs at most once
// and never after a failed fetch; write matters only for a stair of the component, because held
// records are changed in place.
HRESULT CPolygonWendelConstruction::Access(const Change& change, bool write)
{
    // Checked for held records too, so without the component even a new construction answers
    // E_NOTIMPL.
    if (!EnsureAusbBound())
        return E_NOTIMPL;
    if (m_stair == 0) {
        // The held records arise at the first access, even a read. CreateStairCase relies on this,
        // as it does nothing when none exist.
        if (!m_held)
            m_held = std::make_unique<HeldRecords>();
        change(m_held->railing, m_held->spiral);
        return S_OK;
    }
    const AusbEntries& component = Ausb().Entries();
    SpiralRailingRecord railing{};
    SpiralStairRecord spiral{};
    // Both records are fetched even for a single field, because the component takes them back only
    // as a pair and the fields not changed must keep their values.
    if (component.treppeOcxGetPropertysPolygonaleWendeltreppe(m_stair, &railing, &spiral) == 0)
        return E_FAIL;
    change(railing, spiral);
    // Note the order of arguments: the handle comes last here but first when reading. For a read
    // the changed local copies are simply dropped.
    if (write && component.treppeOcxSetPropertysPolygonaleWendeltreppe(&railing, &spiral, m_stair) == 0)
        return E_FAIL;
    return S_OK;
}

void CPolygonWendelConstruction::UpdatePlaced()
{
    // Without a stair handle there is nothing for the host to update. The host gets the origin
    // along with its stair case, as the component's points are relative to it.
    if (m_stair != 0)
        CallHostSlot<void>(HostModelCallbacks, kUpdateStairCaseSlot, m_stairCase, static_cast<const float*>(m_origin));
}

HRESULT CPolygonWendelConstruction::GetNewelObjectName(DispatchCall& call)
{
    return Access(
        [&call](SpiralRailingRecord& railing, SpiralStairRecord&) {
            // The length is bounded by the field size, so a name that fills the field without a
            // NUL is not read past its end.
            const char* field = railing.newelObjectName;
            call.result = Variant(FromHostText(QByteArray(field, qsizetype(strnlen(field, kNewelObjectNameSize)))));
        },
        false);
}

// At most 11 characters and the NUL fit the field.
HRESULT CPolygonWendelConstruction::PutNewelObjectName(DispatchCall& call)
{
    // The extension goes before the length is cut, so it does not use up room: "pfosten1234.dmo"
    // is stored whole as the 11 characters "pfosten1234".
    const QByteArray name = NewelObjectName(ToHostText(call.arguments[0].AsString()));
    const HRESULT done = Access(
        [&name](SpiralRailingRecord& railing, SpiralStairRecord&) {
            char* field = railing.newelObjectName;
            // Longer names are cut without an error; one of 15 bytes keeps its first 11.
            const std::size_t length = std::min<std::size_t>(std::size_t(name.size()), kNewelObjectNameSize - 1);
            // Clearing the whole field supplies the final NUL and removes the rest of a longer
            // earlier name.
            std::memset(field, 0, kNewelObjectNameSize);
            std::memcpy(field, name.constData(), length);
        },
        true);
    // The host is told only once the component has accepted the name.
    if (done == S_OK)
        UpdatePlaced();
    return done;
}

HRESULT CPolygonWendelConstruction::GetPolygon(DispatchCall& call)
{
    // Stands as the answer for a failure and for a stair without points.
    call.result = Variant(Ref<DispatchObject>());
    std::vector<float> points;
    const HRESULT done = Access(
        [this, &points](SpiralRailingRecord&, SpiralStairRecord& spiral) {
            // The count is capped at the size of the record's arrays; a negative one makes the
            // loop run zero times.
            const int32_t count = std::min(spiral.pointCount, kSpiralStairMaxPoints);
            for (int32_t i = 0; i < count; ++i) {
                // Adds back the origin that SetPolygon subtracted, so the client gets the
                // coordinates it gave.
                points.push_back(spiral.x[i] + m_origin[0]);
                points.push_back(spiral.y[i] + m_origin[1]);
            }
        },
        false);
    if (done == S_OK && !points.empty()) {
        Ref<CPoint2DCollection> polygon(new CPoint2DCollection);
        polygon->SetPoints(int32_t(points.size() / 2), points.data());
        call.result = Variant(Ref<DispatchObject>(polygon));
    }
    return done;
}

// The first point becomes the origin, the others are kept relative to it.
// No points store a count of 0 only: the origin and a component's stair
// stay as they were.
HRESULT CPolygonWendelConstruction::SetPolygon(DispatchCall& call)
{
    CPoint2DCollection* given = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IPoint2DCollection", &given); refusal != S_OK)
        return refusal;
    // Access checks this too, but asking here makes the missing component the answer even when
    // there are also too many points.
    if (!EnsureAusbBound())
        return E_NOTIMPL;
    // The record's arrays have a fixed size, so an outline too long is refused whole, before
    // anything is stored.
    if (given->Count() > kSpiralStairMaxPoints)
        return ReportError(kTooManyPointsError, QStringLiteral("Domal.PolygonWendelConstruction"));
    const std::vector<float> points = given->GetPoints();
    const int32_t count = int32_t(points.size() / 2);
    // A local copy: m_origin changes only after Access has succeeded, so a failed write leaves the
    // old origin with the old points.
    float origin[2] = {m_origin[0], m_origin[1]};
    if (count > 0) {
        // For (100, 50), (130, 50), (130, 90) the origin becomes (100, 50) and the stored points
        // are (0, 0), (30, 0), (30, 40).
        origin[0] = points[0];
        origin[1] = points[1];
    }
    // The write flag is false only for an empty outline on a component's stair: the count of 0
    // then lands in a fetched copy that is dropped. Held records take the 0 directly.
    const HRESULT done = Access(
        [&](SpiralRailingRecord&, SpiralStairRecord& spiral) {
            spiral.pointCount = count;
            for (int32_t i = 0; i < count; ++i) {
                spiral.x[i] = points[2 * std::size_t(i)] - origin[0];
                spiral.y[i] = points[2 * std::size_t(i) + 1] - origin[1];
            }
        },
        count > 0 || m_stair == 0);
    // An empty outline leaves here, before the origin is replaced and the host is told.
    if (done != S_OK || count == 0)
        return done;
    m_origin[0] = origin[0];
    m_origin[1] = origin[1];
    // Must follow the new origin, because UpdatePlaced sends m_origin.
    UpdatePlaced();
    return S_OK;
}

// Only a new construction creates, once: the component makes a stair of
// its records, which it keeps from then on.
HRESULT CPolygonWendelConstruction::CreateStairCase(DispatchCall& call)
{
    // Each early return below answers this null object with S_OK, so a client has to test the
    // object and not the error code.
    call.result = Variant(Ref<DispatchObject>());
    if (m_stair != 0 || !m_held || !EnsureAusbBound())
        return S_OK;
    const AusbEntries& component = Ausb().Entries();
    int32_t stair = 0;
    // Kind and height are needed to make the handle; the second call then gives it the full
    // records and runs only if the first succeeded.
    if (component.treppeOcxCreateHandlePolygonaleWendeltreppe(m_held->spiral.kind, double(m_held->spiral.height),
                                                              &stair) == 0 ||
        component.treppeOcxSetPropertysPolygonaleWendeltreppe(&m_held->railing, &m_held->spiral, stair) == 0) {
        // Reached with a handle when the stair was made but refused its records; it is freed so it
        // does not leak. The held records are still there, so the client can correct them and try
        // again.
        if (stair != 0)
            component.treppen32FreeHandle(stair);
        return S_OK;
    }
    // From here on Access uses the component's stair, so the held copy is dropped and a second
    // call creates nothing.
    m_held.reset();
    m_stair = stair;
    Ref<CStairCase> stairCase(new CStairCase);
    // The stair case receives the same origin the points were made relative to.
    stairCase->SetConstruction(stair, m_origin[0], m_origin[1]);
    stairCase->InitNew();
    stairCase->SetType(call.arguments[0].AsI4());
    call.result = Variant(Ref<DispatchObject>(stairCase));
    return S_OK;
}

} // namespace dmconn
