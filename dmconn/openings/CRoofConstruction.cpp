/*
 * Exposes the roof component's construction data to automation clients and turns a finished
 * contour into a host roof. Open obtains a component handle, and most members check it first and
 * answer false, 0, empty or null when it is 0. Scalar fields travel in whole blocks through
 * ReadBlock, Get and Put, while contour, face and rafter members call a component entry directly.
 * CreateRoof closes the construction, places the roof with the data reference that closing
 * returned, and registers a static callback for double-clicks. GetPolygons works from the data
 * reference instead of the handle and fills the selection that GetPolygonEntry serves.
 */
#include "CRoofConstruction.h"

#include "CRCPolygon3D.h"
#include "ClientConnections.h"
#include "DachModule.h"
#include "LibraryEnvironment.h"
#include "ElementRecords.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "IDomalObject.h"
#include "LibraryMessages.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"
#include "OpeningRecords.h"

#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "SafeArray.h"

#include <QByteArray>

#include <array>

namespace dmconn {

using namespace platform;

namespace {
constexpr int32_t kRoofObjectKind = 6;
constexpr std::size_t kErrorTextSize = 2048;
// More contour points than a request can carry make no roof.
constexpr int32_t kMaxContourPoints = 1 << 16;
// A polygon of more points than this is not taken from the component.
constexpr int32_t kMaxPolygonPoints = 1 << 20;

using Field = RoofConstructionField;

// The component's read and write entries of a block.
struct BlockEntries {
    int32_t (*DachEntries::*read)(int32_t, void*);
    int32_t (*DachEntries::*write)(int32_t, const void*);
};
// Pairs each block with its two entries as member pointers, so that ReadBlock and Put share one
// choice and a block is written back through the entry that belongs to its read. TimberSizes
// leaves the switch and gets the pair at the end.
BlockEntries EntriesOf(RoofBlock block)
{
    switch (block) {
    case RoofBlock::General:
        return {&DachEntries::DachOcxHoleDatenAllg, &DachEntries::DachOcxSetzeDatenAllg};
    case RoofBlock::Details:
        return {&DachEntries::DachOcxHoleDatenDetails, &DachEntries::DachOcxSetzeDatenDetails};
    case RoofBlock::TimberConstruction:
        return {&DachEntries::DachOcxHoleDatenHlzKonst, &DachEntries::DachOcxSetzeDatenHlzKonst};
    case RoofBlock::TimberSizes:
        break;
    }
    return {&DachEntries::DachOcxHoleDatenHlzAbmes, &DachEntries::DachOcxSetzeDatenHlzAbmes};
}

const DachEntries& Component() { return Dach().Entries(); }

CRoofConstruction& Self(DispatchObject& self) { return static_cast<CRoofConstruction&>(self); }

// A member that needs an open construction: false without one, else the
// component's answer as a truth value.
template<class Call>
DispatchHandler IfOpen(Call call)
{
    // The handle is read at call time, not when the table is built, since one handler serves all
    // constructions. A handle of 0 short-circuits: the component is not called, and out arguments
    // stay as the caller passed them.
    return [call](DispatchObject& self, DispatchCall& c) {
        const int32_t handle = Self(self).Handle();
        c.result = Variant(handle != 0 && call(handle, c.arguments) != 0);
        return S_OK;
    };
}

// The same for the members a newer component has: E_NOTIMPL without the
// component.
template<class Call>
DispatchHandler IfNewerAndOpen(Call call)
{
    return [call](DispatchObject& self, DispatchCall& c) {
        // Checked before the handle, so a missing component gives E_NOTIMPL even for a
        // construction that never opened. With the component there, the same construction gets
        // false.
        if (!EnsureDachBound())
            return E_NOTIMPL;
        const int32_t handle = Self(self).Handle();
        c.result = Variant(handle != 0 && call(handle, c.arguments) != 0);
        return S_OK;
    };
}

// A face or edge query: 0 without an open construction, calling nothing.
template<class Call>
DispatchHandler FaceQuery(Call call)
{
    return [call](DispatchObject& self, DispatchCall& c) {
        const int32_t handle = Self(self).Handle();
        // The call builds its own Variant, so a query keeps the type its entry returns. The closed
        // case is an integer 0, also for GetDachkanteAktiv, whose open answer is a truth value.
        c.result = handle != 0 ? call(handle, c.arguments) : Variant(int32_t(0));
        return S_OK;
    };
}

template<class Value>
void SetOut(const Variant& argument, Value value)
{
    argument.SetReferenced(Variant(value));
}

// The edge's start or end point into the three out arguments.
DispatchHandler EdgePoint(int32_t (*DachEntries::*entry)(int32_t, int32_t, int32_t, float*))
{
    // Arguments 0 and 1 pick the edge, and 2 to 4 receive the coordinates. The point starts at
    // zero and is handed out whatever the entry answers, so a caller needs the truth value to tell
    // a point at the origin from one that was not found.
    return IfOpen([entry](int32_t h, std::vector<Variant>& a) {
        float point[3] = {0, 0, 0};
        const int32_t found = (Component().*entry)(h, a[0].AsI4(), a[1].AsI4(), point);
        for (int i = 0; i < 3; ++i)
            SetOut(a[2 + std::size_t(i)], point[i]);
        return found;
    });
}

Variant ObjectArray(const std::vector<Ref<DispatchObject>>& objects)
{
    // One dimension with lower bound 0. An empty list still asks for an array, of 0 elements; only
    // a failed creation gives an empty Variant.
    std::optional<SafeArray> array = SafeArray::Create(VT_DISPATCH, {{uint32_t(objects.size()), 0}});
    if (!array)
        return Variant();
    for (std::size_t i = 0; i < objects.size(); ++i)
        array->Put(i, Variant(objects[i]));
    return Variant(std::move(*array));
}

// The component's entries, each with its own copy of its points; a count
// below 0 or above the limits takes nothing.
std::vector<SelectedRoofPolygon> CopyEntries(const RoofPolygonEntry* entries, int32_t count)
{
    std::vector<SelectedRoofPolygon> copies;
    if (!entries || count <= 0 || count > kMaxPolygonPoints)
        return copies;
    copies.reserve(std::size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        SelectedRoofPolygon copy{entries[i], {}};
        // The copied entry must not lead back into the component's array; readers use the copied
        // points.
        copy.entry.points = nullptr;
        const int32_t n = entries[i].count;
        // An entry with no points, or with too many, is still added, just without points, so that
        // index i here stays index i in the component's list.
        if (entries[i].points && n > 0 && n <= kMaxPolygonPoints)
            copy.points.assign(entries[i].points, entries[i].points + 3 * std::size_t(n));
        // Recounted from what was copied: 4 points give 12 floats and 12 / 3 = 4, while skipped
        // points give 0. The count therefore agrees with the vector whatever the component
        // reported.
        copy.entry.count = int32_t(copy.points.size() / 3);
        copies.push_back(std::move(copy));
    }
    return copies;
}
} // namespace

CRoofConstruction::CRoofConstruction() : DispatchObject(&Members()) { BindDach(); }

CRoofConstruction::~CRoofConstruction()
{
    if (m_handle == 0)
        return;
    // Once the library's cleanup is done the component is no longer called, so the handle is left
    // as it is and only a trace line is written.
    if (LibraryEnvironment::CleanupDone()) {
        TraceLine(QStringLiteral("Not closing DachOcx handle: it's too late now!\n"));
        return;
    }
    // The null second argument drops the data reference that closing can hand back; ContourPoints
    // passes an address there to receive it.
    Component().DachOcxSchliessen(&m_handle, nullptr);
}

const DispatchInterface& CRoofConstruction::Members()
{
    using K = DispatchKind;
    using A = std::vector<Variant>;
    // The lambda runs once for all constructions. It joins a get and a put for each entry of the
    // field list with the handlers written out below.
    static const DispatchInterface table = [] {
        std::vector<typelib::MemberHandler> handlers;
        // field must stay a reference to the list element. The handlers keep a reference to it for
        // as long as the table lives, and a copy made per iteration would leave them dangling.
        for (const Field& field : kRoofConstructionFields) {
            handlers.push_back({field.name, K::PropertyGet, Getter(field)});
            handlers.push_back({field.name, K::PropertyPut, Putter(field)});
        }
        // Methods by their call form, but they read and write a block field as the properties do.
        // Put takes its value from the last argument, which suits both forms.
        handlers.push_back({"GetPfettenKopfTyp", K::Method, Getter(kPurlinHeadKindField)});
        handlers.push_back({"SetPfettenKopfTyp", K::Method, Putter(kPurlinHeadKindField)});
        handlers.push_back({"Fehler", K::PropertyGet, Handler(&CRoofConstruction::Fehler)});
        handlers.push_back({"CreateRoof", K::Method, Handler(&CRoofConstruction::CreateRoof)});
        handlers.push_back({"AreaIsPartOfGaube", K::Method, Handler(&CRoofConstruction::AreaIsPartOfGaube)});
        handlers.push_back({"GetPolygons", K::Method, Handler(&CRoofConstruction::GetPolygons)});
        const typelib::MemberHandler contour[] = {
            {"SetzeAnzahlKonturPunkte", K::Method, IfOpen([](int32_t h, A& a) {
                 return Component().DachOcxSetzeAnzahlKonturPunkte(h, a[0].AsI4());
             })},
            {"SetzeKonturPunkt", K::Method, IfOpen([](int32_t h, A& a) {
                 return Component().DachOcxSetzeKonturPunkt(h, a[0].AsI4(), a[1].AsR8(), a[2].AsR8());
             })},
            {"SetzeUeberstand", K::Method, IfOpen([](int32_t h, A& a) {
                 return Component().DachOcxSetzeUeberstand(h, a[0].AsI4(), a[1].AsR8());
             })},
            {"SetzeAnzahlKnicke", K::Method, IfOpen([](int32_t h, A& a) {
                 return Component().DachOcxSetzeAnzahlKnicke(h, a[0].AsI4(), a[1].AsI4());
             })},
            {"SetzeKnickNeigung", K::Method, IfOpen([](int32_t h, A& a) {
                 return Component().DachOcxSetzeKnickNeigung(h, a[0].AsI4(), a[1].AsI4(), a[2].AsR8());
             })},
            {"SetzeKnickHoehe", K::Method, IfOpen([](int32_t h, A& a) {
                 return Component().DachOcxSetzeKnickHoehe(h, a[0].AsI4(), a[1].AsI4(), a[2].AsR8());
             })},
            {"HoleAnzahlKonturPunkte", K::Method, IfOpen([](int32_t h, A& a) {
                 // Here and in the other Hole members below, the value starts at 0 and goes to the
                 // caller even when the entry answers 0, so the truth value decides whether it
                 // counts.
                 int32_t count = 0;
                 const int32_t found = Component().DachOcxHoleAnzahlKonturPunkte(h, &count);
                 SetOut(a[0], count);
                 return found;
             })},
            {"HoleKonturPunkt", K::Method, IfOpen([](int32_t h, A& a) {
                 double x = 0, y = 0;
                 const int32_t found = Component().DachOcxHoleKonturPunkt(h, a[0].AsI4(), &x, &y);
                 SetOut(a[1], x);
                 SetOut(a[2], y);
                 return found;
             })},
            {"HoleUeberstand", K::Method, IfOpen([](int32_t h, A& a) {
                 double overhang = 0;
                 const int32_t found = Component().DachOcxHoleUeberstand(h, a[0].AsI4(), &overhang);
                 SetOut(a[1], overhang);
                 return found;
             })},
            {"HoleAnzahlKnicke", K::Method, IfOpen([](int32_t h, A& a) {
                 int32_t count = 0;
                 const int32_t found = Component().DachOcxHoleAnzahlKnicke(h, a[0].AsI4(), &count);
                 SetOut(a[1], count);
                 return found;
             })},
            {"HoleKnickNeigung", K::Method, IfOpen([](int32_t h, A& a) {
                 double pitch = 0;
                 const int32_t found = Component().DachOcxHoleKnickNeigung(h, a[0].AsI4(), a[1].AsI4(), &pitch);
                 SetOut(a[2], pitch);
                 return found;
             })},
            {"HoleKnickHoehe", K::Method, IfOpen([](int32_t h, A& a) {
                 double height = 0;
                 const int32_t found = Component().DachOcxHoleKnickHoehe(h, a[0].AsI4(), a[1].AsI4(), &height);
                 SetOut(a[2], height);
                 return found;
             })},
            // Faces and their edges, as the component analysed the roof.
            {"GetAnzahlFlaechen", K::Method,
             FaceQuery([](int32_t h, A&) { return Variant(Component().DachOcxGetAnzahlFlaechen(h)); })},
            {"GetFlaechenTyp", K::Method,
             FaceQuery([](int32_t h, A& a) { return Variant(Component().DachOcxGetFlaechenTyp(h, a[0].AsI4())); })},
            {"GetFlaechenNeigung", K::Method, FaceQuery([](int32_t h, A& a) {
                 return Variant(Component().DachOcxGetFlaechenNeigung(h, a[0].AsI4()));
             })},
            {"GetFlaechenRichtung", K::Method, FaceQuery([](int32_t h, A& a) {
                 return Variant(Component().DachOcxGetFlaechenRichtung(h, a[0].AsI4()));
             })},
            {"GetFlaechenVater", K::Method, FaceQuery([](int32_t h, A& a) {
                 return Variant(Component().DachOcxGetFlaechenVater(h, a[0].AsI4()));
             })},
            {"GetAnzahlKanten", K::Method,
             FaceQuery([](int32_t h, A& a) { return Variant(Component().DachOcxGetAnzahlKanten(h, a[0].AsI4())); })},
            {"GetDachkantenTyp", K::Method, FaceQuery([](int32_t h, A& a) {
                 return Variant(Component().DachOcxGetDachkantenTyp(h, a[0].AsI4(), a[1].AsI4()));
             })},
            {"GetDachkanteAktiv", K::Method, FaceQuery([](int32_t h, A& a) {
                 return Variant(Component().DachOcxGetDachkanteAktiv(h, a[0].AsI4(), a[1].AsI4()) != 0);
             })},
            {"GetDachkantenNachbarflaeche", K::Method, FaceQuery([](int32_t h, A& a) {
                 return Variant(Component().DachOcxGetDachkantenNachbarflaeche(h, a[0].AsI4(), a[1].AsI4()));
             })},
            {"GetDachkantenPunktAnfang", K::Method, EdgePoint(&DachEntries::DachOcxGetDachkantenPunktAnfang)},
            {"GetDachkantenPunktEnde", K::Method, EdgePoint(&DachEntries::DachOcxGetDachkantenPunktEnde)},
            // Free-form faces and rafters, of a newer component.
            {"BeginNewArea", K::Method, IfNewerAndOpen([](int32_t h, A& a) {
                 return Component().DachOcxNeueFlaeche(h, a[0].AsI4());
             })},
            {"AddPoint", K::Method, IfNewerAndOpen([](int32_t h, A& a) {
                 return Component().DachOcxSetzePunkt(h, a[0].AsR8(), a[1].AsR8(), a[2].AsR8());
             })},
            {"Analyze", K::Method, IfNewerAndOpen([](int32_t h, A& a) {
                 // Automation's true is -1 (VARIANT_TRUE); the entry is given 1 or 0 instead.
                 return Component().DachOcxDachAnalyse(h, a[0].AsBool() != 0 ? 1 : 0);
             })},
            {"NewRafter", K::Method, IfNewerAndOpen([](int32_t h, A& a) {
                 const QString name = a[1].AsString();
                 // Held in a named variable because constData points into it and has to stay valid
                 // through the call. An empty name is passed as null, not as an empty text.
                 const QByteArray text = ToHostText(name);
                 return Component().DachOcxNeuerBalken(h, a[0].AsI4(), name.isEmpty() ? nullptr : text.constData(),
                                                       a[2].AsR8(), a[3].AsR8());
             })},
            {"RafterSetGeo", K::Method, IfNewerAndOpen([](int32_t h, A& a) {
                 return Component().DachOcxBalkenSetzeGeo(h, a[0].AsI4(), a[1].AsR8(), a[2].AsR8(), a[3].AsR8());
             })},
            {"SetFussPfette", K::Method, IfNewerAndOpen([](int32_t h, A& a) {
                 // The first four arguments travel as one array, the last two singly.
                 const double line[4] = {a[0].AsR8(), a[1].AsR8(), a[2].AsR8(), a[3].AsR8()};
                 return Component().DachOcxSetFussPfette(h, line, a[4].AsR8(), a[5].AsR8());
             })},
            {"GetBeyondAllBuildings", K::Method, IfNewerAndOpen([](int32_t h, A&) {
                 // The result is the flag and not the entry's own answer, so false can also mean
                 // that the entry wrote nothing.
                 int32_t flag = 0;
                 Component().DachOcxHoleUeberAlleGebaeude(h, &flag);
                 return flag;
             })},
            {"SetBeyondAllBuildings", K::Method,
             [](DispatchObject& self, DispatchCall& c) {
                 // Written out because this member sets no result, which IfNewerAndOpen would do.
                 // A construction that is not open drops the value and still answers S_OK.
                 if (!EnsureDachBound())
                     return E_NOTIMPL;
                 if (const int32_t h = Self(self).Handle(); h != 0)
                     Component().DachOcxSetzeUeberAlleGebaeude(h, c.arguments[0].AsBool() != 0 ? 1 : 0);
                 return S_OK;
             }},
        };
        handlers.insert(handlers.end(), std::begin(contour), std::end(contour));
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IRoofConstruction"), handlers);
    }();
    return table;
}

// Binds a field description to a handler that finds the construction at call time, so that one Get
// and one Put serve all the listed fields.
DispatchHandler CRoofConstruction::Getter(const Field& field)
{
    return [&field](DispatchObject& self, DispatchCall& call) { return Self(self).Get(field, call); };
}
DispatchHandler CRoofConstruction::Putter(const Field& field)
{
    return [&field](DispatchObject& self, DispatchCall& call) { return Self(self).Put(field, call); };
}

bool CRoofConstruction::Open(IDomalObject* roof, int32_t reference)
{
    m_reference = reference;
    // Clearing m_opened here is what allows a later Open. CreateRoof closes the handle without
    // clearing it, so a construction it used up stays refused.
    if (m_handle != 0 && reference == 0) {
        Component().DachOcxSchliessen(&m_handle, nullptr);
        m_opened = false;
        return true;
    }
    if (m_opened || m_handle != 0)
        return false;
    // Without the component (reported when it was bound) nothing opens.
    const DachBinding& dach = Dach();
    // A missing entry leaves the handle at 0, yet the construction counts as opened and Open
    // returns true; the members then give their answers for a closed construction.
    m_handle = dach.Has(&DachEntries::DachOcxOeffnen) ? dach.Entries().DachOcxOeffnen(reference) : 0;
    m_opened = true;
    m_roof = 0;
    // m_roof was set to 0 just before, so a new construction without a roof keeps 0.
    if (roof)
        roof->GetHandle(&m_roof);
    return true;
}

bool CRoofConstruction::ReadBlock(RoofBlock block, RoofBlockBytes* bytes) const
{
    *bytes = {};
    // The bytes are cleared before the handle is tested, so a construction that is not open leaves
    // the caller a zeroed block along with false.
    return m_handle != 0 && (Component().*EntriesOf(block).read)(m_handle, bytes->data()) != 0;
}

HRESULT CRoofConstruction::Get(const Field& field, DispatchCall& call)
{
    RoofBlockBytes block;
    // The entry may have filled part of the block before it failed. Clearing it again makes a
    // failed read give 0 or false instead of a partial value.
    if (!ReadBlock(field.block, &block))
        block = {};
    switch (field.type) {
    case Field::Type::Double:
        // The template type decides how many bytes are taken at the offset, 8 for a double and 4
        // for an int32_t. A flag is stored as an int32_t, and any nonzero value reads as true.
        call.result = Variant(ConstructionValue<double>(block, field.offset));
        break;
    case Field::Type::Long:
        call.result = Variant(ConstructionValue<int32_t>(block, field.offset));
        break;
    case Field::Type::Flag:
        call.result = Variant(ConstructionValue<int32_t>(block, field.offset) != 0);
        break;
    }
    return S_OK;
}

// Every put reads the whole block, changes its one field and writes it back.
HRESULT CRoofConstruction::Put(const Field& field, DispatchCall& call)
{
    RoofBlockBytes block;
    // Without a good read nothing may be written: the block would be zeros, and writing it would
    // wipe the other fields it holds.
    if (!ReadBlock(field.block, &block))
        return S_OK;
    // The value is the last argument in a property put as well as in the method SetPfettenKopfTyp.
    const Variant& value = call.arguments.back();
    switch (field.type) {
    case Field::Type::Double:
        PutConstructionValue(block, field.offset, value.AsR8());
        break;
    case Field::Type::Long:
        PutConstructionValue(block, field.offset, value.AsI4());
        break;
    case Field::Type::Flag:
        // The type is named so that four bytes are written, and VARIANT_TRUE, which is -1, is
        // stored as 1.
        PutConstructionValue<int32_t>(block, field.offset, value.AsBool() != 0 ? 1 : 0);
        break;
    }
    (Component().*EntriesOf(field.block).write)(m_handle, block.data());
    return S_OK;
}

HRESULT CRoofConstruction::Fehler(DispatchCall& call)
{
    // Set first, so that a construction that is not open gives an empty text instead of no result.
    call.result = Variant(QString());
    if (m_handle == 0)
        return S_OK;
    std::array<char, kErrorTextSize> text{};
    Component().DachOcxError(m_handle, text.data());
    text.back() = '\0';
    call.result = Variant(FromHostText(text.data()));
    return S_OK;
}

// The contour as float pairs, from a fresh open of the construction's data;
// false (the construction left open) when it has no points or too many.
bool CRoofConstruction::ContourPoints(std::vector<float>* points)
{
    const DachEntries& dach = Component();
    int32_t reference = 0;
    // Closing returns the data reference, and opening on it gives the handle the points are read
    // from. Both members must follow, because the old handle and reference are replaced.
    dach.DachOcxSchliessen(&m_handle, &reference);
    m_reference = reference;
    m_handle = dach.DachOcxOeffnen(reference);
    int32_t count = 0;
    dach.DachOcxHoleAnzahlKonturPunkte(m_handle, &count);
    // count stays 0 when the entry writes nothing, so that case ends here too. The bound also
    // keeps a bad count from sizing the allocation below.
    if (count < 1 || count > kMaxContourPoints)
        return false;
    points->assign(2 * std::size_t(count), 0.0f);
    // The component numbers the points from 1, the vector from 0: side 3 fills elements 4 and 5.
    for (int32_t side = 1; side <= count; ++side) {
        double x = 0, y = 0;
        dach.DachOcxHoleKonturPunkt(m_handle, side, &x, &y);
        (*points)[2 * std::size_t(side - 1)] = float(x);
        (*points)[2 * std::size_t(side - 1) + 1] = float(y);
    }
    // This last close yields the reference that CreateRoof sends with its request, so it has to
    // come after the points are read and before the request is made.
    dach.DachOcxSchliessen(&m_handle, &reference);
    m_reference = reference;
    return true;
}

// (aStory, retval): the story must be the library's own. The construction
// is closed for good once it made its contour into a placing request.
HRESULT CRoofConstruction::CreateRoof(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>());
    int32_t story = 0;
    // The story is checked before ContourPoints runs, so a refused argument leaves the
    // construction open and unchanged.
    if (const HRESULT refusal = HandleArgument(call.arguments[0], "IStory", &story); refusal != S_OK)
        return refusal;
    std::vector<float> points;
    if (m_handle == 0 || !ContourPoints(&points))
        return S_OK;
    // The descriptor only points into the vector, so points must outlive the host call. The vector
    // holds two floats per point: 8 floats make a count of 4.
    const PolygonDescriptor request{{0, 0}, int32_t(points.size() / 2), points.data()};
    const int32_t roof = CallHostSlot<int32_t>(HostModelCallbacks, kPlaceRoofSlot, story, &request, 0, m_reference,
                                               &CRoofConstruction::OnRoofDoubleClicked);
    // The host placed nothing. The caller gets the null set above with S_OK, and the construction
    // has been closed by then.
    if (roof == 0)
        return S_OK;
    Ref<DispatchObject> wrapper = FindOrCreateWrapper(roof, kRoofObjectKind);
    // Stores the client's index with the roof, since the double-click callback receives only a
    // roof handle and has to find the client from it.
    if (auto* constructed = dynamic_cast<IConstructedRoof*>(wrapper.Get()))
        constructed->SetConnection(m_connection);
    call.result = Variant(wrapper);
    return S_OK;
}

int32_t CRoofConstruction::OnRoofDoubleClicked(const int32_t* roof)
{
    // Here and below, 1 is the answer whenever no client can be asked, so the host shows its own
    // dialog.
    if (!roof || *roof == 0)
        return 1;
    Ref<DispatchObject> wrapper = FindOrCreateWrapper(*roof, kRoofObjectKind);
    const auto* constructed = dynamic_cast<const IConstructedRoof*>(wrapper.Get());
    // -1 stands for no client, the same value a construction has before SetConnection.
    const int32_t connection = constructed ? constructed->GetConnection() : -1;
    IClientApplication* application = ClientConnections().Application(connection);
    if (!application)
        return 1;
    // Passed by reference so that the client's event handler can set it to false. It starts true,
    // so a client that ignores the event still gets the host's dialog.
    Variant showDialog = Variant::Bool(VARIANT_TRUE);
    application->FireEvent(dispid::DomalEvents::RoofDoubleClicked, {Variant::ByRef(&showDialog)});
    return showDialog.AsBool() != VARIANT_FALSE ? 1 : 0;
}

// (areaIndex, retval): the dormer the face belongs to, else null.
HRESULT CRoofConstruction::AreaIsPartOfGaube(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>());
    if (m_handle == 0)
        return S_OK;
    const int32_t dormerNumber = DachOcxGetGaubenID(m_handle, call.arguments[0].AsI4());
    // Numbers below 1 mean that the face belongs to no dormer, and the null result stays.
    if (dormerNumber < 1)
        return S_OK;
    // The component counts dormers from 1 and the host from 0, so dormer 1 is asked for as index 0
    // of the roof given to Open.
    const int32_t dormer = CallHostSlot<int32_t>(HostModelCallbacks, kRoofDormerSlot, m_roof, dormerNumber - 1);
    call.result = Variant(FindOrCreateWrapper(dormer, kGaubeKind));
    return S_OK;
}

bool CRoofConstruction::SelectPolygons(int32_t selector)
{
    // The polygon entries take the data reference, not the handle, so a construction without a
    // reference has nothing to select, even when it is open.
    if (m_reference == 0)
        return false;
    const DachEntries& dach = Component();
    using List = void (*)(int32_t, int32_t, RoofPolygonEntry**, int32_t*);
    List polygons = nullptr;
    List holes = nullptr;
    int32_t componentSelector = 0;
    if (selector == kRoofPolygonsOutside) {
        polygons = dach.GetRoofOutsidePolygons;
        holes = dach.GetRoofOutsideHoles;
    } else if (selector == kRoofPolygonsLowerExterior || selector == kRoofPolygonsLowerInterior) {
        polygons = dach.GetRoofInsidePolygons;
        holes = dach.GetRoofInsideHoles;
        // Both lower selections use the same pair of entries, and only this argument tells them
        // apart: 1 for the exterior, 0 for the interior. The outside entries are given 0.
        componentSelector = selector == kRoofPolygonsLowerExterior ? 1 : 0;
    } else {
        return true;  // the previous selection stays
    }
    m_selector = selector;
    RoofPolygonEntry* entries = nullptr;
    int32_t count = 0;
    polygons(m_reference, componentSelector, &entries, &count);
    m_polygons = CopyEntries(entries, count);
    // Reset so that a holes call that writes nothing leaves an empty list and does not copy the
    // polygons a second time.
    entries = nullptr;
    count = 0;
    holes(m_reference, componentSelector, &entries, &count);
    m_holes = CopyEntries(entries, count);
    return true;
}

const SelectedRoofPolygon* CRoofConstruction::GetPolygonEntry(int32_t index, int32_t kind) const
{
    // Any kind other than 1 reads the holes. The pointer returned leads into the vector, so it is
    // good only until the next GetPolygons that makes a new selection.
    const std::vector<SelectedRoofPolygon>& list = kind == 1 ? m_polygons : m_holes;
    // The sign is tested before the cast, since -1 as an unsigned size would be a huge number.
    return index >= 0 && std::size_t(index) < list.size() ? &list[std::size_t(index)] : nullptr;
}

// (whichPoly, out polygons, out Holes, retval).
HRESULT CRoofConstruction::GetPolygons(DispatchCall& call)
{
    std::vector<Variant>& a = call.arguments;
    // Both out arguments are emptied first, so a refused selection leaves no old arrays with the
    // caller.
    a[1].SetReferenced(Variant());
    a[2].SetReferenced(Variant());
    const bool selected = SelectPolygons(a[0].AsI4());
    call.result = Variant(selected);
    // An unknown selector also counts as selected: the arrays below are then built from the lists
    // of the previous selection, or are empty when there was none.
    if (!selected)
        return S_OK;
    for (int32_t kind : {1, 0}) {
        std::vector<Ref<DispatchObject>> objects;
        const std::size_t count = (kind == 1 ? m_polygons : m_holes).size();
        for (std::size_t i = 0; i < count; ++i) {
            Ref<CRCPolygon3D> polygon(new CRCPolygon3D);
            // The object receives a counted reference to this construction with an index and a
            // kind, not the points themselves. Objects from an earlier call therefore refer to
            // whatever the selection holds now.
            polygon->Init(Ref<CRoofConstruction>(this), int32_t(i), kind);
            objects.emplace_back(polygon);
        }
        // Polygons, kind 1, go to argument 1 and holes, kind 0, to argument 2.
        a[kind == 1 ? 1 : 2].SetReferenced(ObjectArray(objects));
    }
    return S_OK;
}

} // namespace dmconn
