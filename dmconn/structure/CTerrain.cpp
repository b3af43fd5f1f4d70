/*
 * Presents a terrain as a dispatch object in one of three states: new and detached, bound to a
 * host object, or the default of a type. A new terrain gathers its name, remark, data and hedge in
 * this object until Place sends them to the host together with the outline and binds the handle
 * that comes back. From then on the handlers read and write the host's record and border. Changes
 * to these copy the whole structure, alter the wanted fields and send it back, so that the rest is
 * kept.
 */
#include "CTerrain.h"

#include "CHedge.h"
#include "CPoint2DCollection.h"
#include "CModelCollection.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
// The opacity stored when Transparent is set to true; Transparency then reads 1 - 0.5 = 0.5.
constexpr float kTransparentOpacity = 0.5f;
} // namespace

// The terrain hears when the host changes its data, to refresh its texture.
CTerrain::CTerrain() : CModelObject(&Members(), kSlots, -1) { AddNotificationFlags(kNotifyDataChanged); }

// PutData and GetData reach fields of TerrainData only. Type, name and remark lie beside that data
// in TerrainRecord, which is why they have handlers of their own.
const DispatchInterface& CTerrain::Members()
{
    using K = DispatchKind;
    // Built once and shared by all terrains; a handler gets its terrain with the call.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ITerrain"),
        {
            {"AmbientCoefficient", K::PropertyPut, PutData(&TerrainData::ambientCoefficient)},
            {"AmbientCoefficient", K::PropertyGet, GetData(&TerrainData::ambientCoefficient)},
            {"Area", K::PropertyGet, GetMeasure(&TerrainMeasures::area)},
            {"AreaFormula", K::PropertyGet, GetMeasure(&TerrainMeasures::areaFormula)},
            {"Buildings", K::PropertyGet, Handler(&CTerrain::Buildings)},
            {"DiffuseCoefficient", K::PropertyPut, PutData(&TerrainData::diffuseCoefficient)},
            {"DiffuseCoefficient", K::PropertyGet, GetData(&TerrainData::diffuseCoefficient)},
            {"DiffuseColor", K::PropertyPut, ColourSetter(&TerrainData::diffuse)},
            {"DiffuseColor", K::PropertyGet, ColourGetter(&TerrainData::diffuse)},
            {"FacetteLength", K::PropertyPut, PutData(&TerrainData::facetLength)},
            {"FacetteLength", K::PropertyGet, GetData(&TerrainData::facetLength)},
            {"Flags", K::PropertyPut, PutData(&TerrainData::flags)},
            {"Flags", K::PropertyGet, GetData(&TerrainData::flags)},
            {"Hedge", K::PropertyGet, Handler(&CTerrain::Hedge)},
            {"height", K::PropertyPut, PutData(&TerrainData::height)},
            {"height", K::PropertyGet, GetData(&TerrainData::height)},
            {"HighlightExponent", K::PropertyPut, PutData(&TerrainData::highlightExponent)},
            {"HighlightExponent", K::PropertyGet, GetData(&TerrainData::highlightExponent)},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"Name", K::PropertyPut, HeaderText(&TerrainRecord::name, &CTerrain::m_name, true)},
            {"Name", K::PropertyGet, HeaderText(&TerrainRecord::name, &CTerrain::m_name, false)},
            {"Owner", K::PropertyGet, Handler(&CTerrain::Owner)},
            {"Remark", K::PropertyPut, HeaderText(&TerrainRecord::remark, &CTerrain::m_remark, true)},
            {"Remark", K::PropertyGet, HeaderText(&TerrainRecord::remark, &CTerrain::m_remark, false)},
            {"SpecularCoefficient", K::PropertyPut, PutData(&TerrainData::specularCoefficient)},
            {"SpecularCoefficient", K::PropertyGet, GetData(&TerrainData::specularCoefficient)},
            {"SpecularColor", K::PropertyPut, ColourSetter(&TerrainData::specular)},
            {"SpecularColor", K::PropertyGet, ColourGetter(&TerrainData::specular)},
            {"Terrains", K::PropertyGet, Handler(&CTerrain::Terrains)},
            {"Texture", K::PropertyGet, TextureGetter(&TerrainData::texture, 0)},
            {"Transparency", K::PropertyPut, Handler(&CTerrain::PutTransparency)},
            {"Transparency", K::PropertyGet, Handler(&CTerrain::GetTransparency)},
            {"Transparent", K::PropertyPut, Handler(&CTerrain::PutTransparent)},
            {"Transparent", K::PropertyGet, Handler(&CTerrain::GetTransparent)},
            {"Type", K::PropertyPut, Handler(&CTerrain::PutType)},
            {"Type", K::PropertyGet, Handler(&CTerrain::GetType)},
            {"Umfang", K::PropertyGet, GetMeasure(&TerrainMeasures::perimeter)},
            {"UmfangsFormel", K::PropertyGet, GetMeasure(&TerrainMeasures::perimeterFormula)},
            {"Delete", K::Method, Handler(&CTerrain::Delete)},
            {"Edit", K::Method, Handler(&CTerrain::Edit)},
            {"GetTransformation", K::Method, Handler(&CTerrain::GetTransformation)},
            {"SetTransformation", K::Method, Handler(&CTerrain::SetTransformation)},
            {"GetPolygon", K::Method, Handler(&CTerrain::GetPolygon)},
            {"SetPolygon", K::Method, Handler(&CTerrain::SetPolygon)},
            {"GetBorderStyle", K::Method, Handler(&CTerrain::GetBorderStyle)},
            {"SetBorderStyle", K::Method, Handler(&CTerrain::SetBorderStyle)},
        });
    return table;
}

int32_t CTerrain::GetBuildingCount() const { return ReadMeasures().buildingCount; }
int32_t CTerrain::GetTerrainCount() const { return ReadMeasures().terrainCount; }

// Answers handle 0 without a host object, so the slot is never called with a handle that stands
// for no terrain. The index is passed on unchecked and has to stay below GetBuildingCount.
int32_t CTerrain::GetBuilding(int32_t index) const
{
    return HasHostObject() ? CallHostSlot<int32_t>(HostModelCallbacks, kBuildingSlot, HostHandle(), index) : 0;
}

// Follows the same rules as GetBuilding, with GetTerrainCount as the bound.
int32_t CTerrain::GetTerrain(int32_t index) const
{
    return HasHostObject() ? CallHostSlot<int32_t>(HostModelCallbacks, kTerrainSlot, HostHandle(), index) : 0;
}

// The name or remark: the object's own text while new, none for the default
// terrain, else the host record's.
DispatchHandler CTerrain::HeaderText(const char* TerrainRecord::*field, QString CTerrain::*detached, bool put)
{
    // One lambda serves both directions. The two member pointers select the text, so Name and
    // Remark share this code, and put decides whether the argument is stored or the result is
    // filled.
    return [field, detached, put](DispatchObject& object, DispatchCall& call) {
        CTerrain& self = static_cast<CTerrain&>(object);
        // The order of the tests gives the three states. A default terrain matches neither branch,
        // so the call ends with S_OK, the result is left as it was and nothing is stored.
        if (self.IsDetached()) {
            if (put)
                self.*detached = call.arguments[0].AsString();
            else
                call.result = Variant(self.*detached);
        } else if (self.HasHostObject()) {
            if (put) {
                // The record holds only a pointer to the text, so these bytes must stay alive
                // until WriteHostRecord has returned.
                const QByteArray text = ToHostText(call.arguments[0].AsString());
                // The whole record is read first because the whole record is written back; filling
                // in the changed field alone would lose the type, the data and the other text.
                TerrainRecord record = self.ReadHostRecord();
                record.*field = text.constData();
                self.WriteHostRecord(record);
            } else {
                call.result = Variant(FromHostText(self.ReadHostRecord().*field));
            }
        }
        return S_OK;
    };
}

HRESULT CTerrain::Buildings(DispatchCall& call)
{
    // The count and the getter by index belong together: the getter expects an index below that
    // count.
    call.result = Variant(Ref<DispatchObject>(
        CollectionOf("IBuildingCollection", kBuildingKind, this, &CTerrain::GetBuildingCount, &CTerrain::GetBuilding)));
    return S_OK;
}

HRESULT CTerrain::Terrains(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>(
        CollectionOf("ITerrainCollection", kTerrainKind, this, &CTerrain::GetTerrainCount, &CTerrain::GetTerrain)));
    return S_OK;
}

HRESULT CTerrain::Owner(DispatchCall& call)
{
    // The owner is itself a terrain, hence the terrain kind for its wrapper.
    call.result = Variant(FindOrCreateWrapper(ReadMeasures().owner, kTerrainKind));
    return S_OK;
}

// Expects the outline as a flat list of coordinates, two for each point. It works only once, since
// a terrain that is bound is no longer detached and gets false.
bool CTerrain::Place(const std::vector<float>& outline)
{
    if (!IsDetached())
        return false;
    // Both texts need a named variable: the record points into them, and a temporary would be gone
    // before the host call reads it.
    const QByteArray name = ToHostText(m_name);
    const QByteArray remark = ToHostText(m_remark);
    // The current kind becomes the record's type, so a PutType made before placing takes effect
    // here.
    TerrainRecord record{Kind(), name.constData(), remark.constData(), ReadData()};
    // Zeroed, so present stays 0 for a terrain whose hedge was never asked for.
    HedgeRecord hedge{};
    // The hedge object exists only after a read of Hedge, and from then on it is sent with the
    // terrain, whether or not it was edited.
    if (const auto* own = static_cast<const CHedge*>(m_hedge.Get())) {
        hedge = own->Record();
        hedge.present = 1;
    }
    // Eight floats give 4 points; a ninth without a partner would be left out by the division. An
    // empty outline is sent as count 0 with a null pointer.
    const TerrainBorder border{0, 0, int32_t(outline.size() / 2), outline.empty() ? nullptr : outline.data()};
    // The host answers with a handle, and BindPlaced turns it into the result. The record, hedge
    // and border are locals, so their addresses are good only during this call.
    return BindPlaced(CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, &record, &hedge, &border));
}

// The hedge shows the default of the terrain's type. Only a new terrain's
// hedge may be edited: the host keeps no hedge per terrain that an edit of
// another could reach.
HRESULT CTerrain::Hedge(DispatchCall& call)
{
    // Made on the first read and then kept, with the type and the mode that apply at that moment.
    // A bound terrain takes the type from the host's record, the others from their kind.
    if (!m_hedge)
        m_hedge = Ref<DispatchObject>(new CHedge(HasHostObject() ? ReadHostRecord().type : Kind(),
                                                      IsDetached() ? CHedge::Mode::Editable : CHedge::Mode::ReadOnly));
    call.result = Variant(m_hedge);
    return S_OK;
}

HRESULT CTerrain::GetTransparency(DispatchCall& call)
{
    // The record stores the complement: an opacity of 0.75 reads as a transparency of 0.25.
    call.result = Variant(1.0f - ReadData().opacity);
    return S_OK;
}

HRESULT CTerrain::PutTransparency(DispatchCall& call)
{
    // Converted before the change starts, so the lambda carries a plain number and does not need
    // the call.
    const float transparency = call.arguments[0].AsR4();
    return Change([transparency](TerrainData& data) { data.opacity = 1.0f - transparency; });
}

HRESULT CTerrain::GetTransparent(DispatchCall& call)
{
    // Any opacity other than 0 counts, not just the value that PutTransparent stores.
    call.result = Variant(ReadData().opacity != 0.0f);
    return S_OK;
}

HRESULT CTerrain::PutTransparent(DispatchCall& call)
{
    // True stores one fixed value, so it replaces a finer one set through Transparency: an opacity
    // of 0.75 becomes 0.5.
    const float opacity = call.arguments[0].AsBool() != VARIANT_FALSE ? kTransparentOpacity : 0.0f;
    return Change([opacity](TerrainData& data) { data.opacity = opacity; });
}

HRESULT CTerrain::GetType(DispatchCall& call)
{
    // The host's record has priority over the kind, so a type changed on the host's side is seen
    // here.
    call.result = Variant(HasHostObject() ? ReadHostRecord().type : Kind());
    return S_OK;
}

// The type is the kind of a new or default terrain (a default terrain then
// stands for the new type's default); a terrain in the host changes its own.
HRESULT CTerrain::PutType(DispatchCall& call)
{
    const int32_t type = call.arguments[0].AsI4();
    // Done in every state. For a new terrain this is the only place where the type is kept until
    // Place sends it.
    SetKind(type);
    if (HasHostObject()) {
        // Read and written back as a whole, so the name, remark and data go back as they came.
        TerrainRecord record = ReadHostRecord();
        record.type = type;
        WriteHostRecord(record);
    }
    return S_OK;
}

HRESULT CTerrain::Delete(DispatchCall&)
{
    if (HasHostObject()) {
        // The slot wants an address; the copy keeps the host from writing into this object's own
        // handle.
        int32_t handle = HostHandle();
        CallHostSlot<void>(HostModelCallbacks, kDeleteSlot, &handle);
    }
    return S_OK;
}

HRESULT CTerrain::Edit(DispatchCall& call)
{
    // The test for a host object comes first, so a new or default terrain gives false without a
    // host call.
    call.result = Variant(HasHostObject() && CallHostSlot<int32_t>(HostModelCallbacks, kEditSlot, HostHandle()) != 0);
    return S_OK;
}

HRESULT CTerrain::GetTransformation(DispatchCall& call)
{
    const TerrainData data = ReadData();
    // The values go back through the arguments, which must be references, and not through the
    // result. Fewer than nine arguments get only the first values.
    for (std::size_t i = 0; i < 9 && i < call.arguments.size(); ++i)
        call.arguments[i].SetReferenced(Variant(data.transformation[i]));
    return S_OK;
}

HRESULT CTerrain::SetTransformation(DispatchCall& call)
{
    // Needs nine arguments, in the order GetTransformation gives them. All are converted before
    // the change, so the stored values are replaced together.
    float values[9];
    for (std::size_t i = 0; i < 9; ++i)
        values[i] = call.arguments[i].AsR4();
    return Change([&values](TerrainData& data) { std::copy(values, values + 9, data.transformation); });
}

// The border of slot 298 belongs to the host: its points are copied.
HRESULT CTerrain::GetPolygon(DispatchCall& call)
{
    // Only a terrain in the host has a border to read. For the others the result stays unset and
    // the call still succeeds.
    if (!HasHostObject())
        return S_OK;
    const auto* border = CallHostSlot<const TerrainBorder*>(HostModelCallbacks, kBorderSlot, HostHandle());
    // Stays null when the host has no border, so the client can tell that from a border without
    // points, which gives an empty collection.
    Ref<CPoint2DCollection> polygon;
    if (border) {
        polygon = Ref<CPoint2DCollection>(new CPoint2DCollection);
        // A null pointer forces the count to 0, whatever pointCount says, so no points are read
        // through it.
        polygon->SetPoints(border->points ? border->pointCount : 0, border->points);
    }
    call.result = Variant(Ref<DispatchObject>(polygon));
    return S_OK;
}

// The host's border with the new points; only the library's point lists
// are read.
HRESULT CTerrain::SetPolygon(DispatchCall& call)
{
    if (!HasHostObject())
        return S_OK;
    // Set before the remaining checks, so each early return below already answers false.
    call.result = Variant(false);
    // A missing object is answered with false and S_OK, while an object of the wrong sort returns
    // the error of OwnObjectArgument.
    if (!call.arguments[0].AsObject())
        return S_OK;
    CPoint2DCollection* polygon = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IPoint2DCollection", &polygon); refusal != S_OK)
        return refusal;
    const auto* border = CallHostSlot<const TerrainBorder*>(HostModelCallbacks, kBorderSlot, HostHandle());
    if (!border)
        return S_OK;
    // The list must outlive the host call, because the changed border points straight into it.
    const std::vector<float> pairs = polygon->GetPoints();
    // A copy, so the host's own border is not written to, and the pen style and colour stay as
    // they were.
    TerrainBorder changed = *border;
    // The host counts points, not floats: six floats make 3 points.
    changed.pointCount = int32_t(pairs.size() / 2);
    changed.points = pairs.empty() ? nullptr : pairs.data();
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kSetBorderSlot, HostHandle(), &changed) != 0);
    return S_OK;
}

// The border of slot 298 belongs to the host; nothing without one.
HRESULT CTerrain::GetBorderStyle(DispatchCall& call)
{
    if (!HasHostObject())
        return S_OK;
    const auto* border = CallHostSlot<const TerrainBorder*>(HostModelCallbacks, kBorderSlot, HostHandle());
    if (border) {
        // The style goes to the first argument and the colour to the second. Without a border the
        // caller's variables keep their values.
        call.arguments[0].SetReferenced(Variant(border->penStyle));
        call.arguments[1].SetReferenced(Variant(border->penColor));
    }
    return S_OK;
}

HRESULT CTerrain::SetBorderStyle(DispatchCall& call)
{
    if (!HasHostObject())
        return S_OK;
    const auto* border = CallHostSlot<const TerrainBorder*>(HostModelCallbacks, kBorderSlot, HostHandle());
    if (!border)
        return S_OK;
    // The copy still points at the host's own points, so the outline is sent back as it is and
    // only the pen changes.
    TerrainBorder changed = *border;
    changed.penStyle = call.arguments[0].AsI4();
    changed.penColor = call.arguments[1].AsI4();
    CallHostSlot<int32_t>(HostModelCallbacks, kSetBorderSlot, HostHandle(), &changed);
    return S_OK;
}

} // namespace dmconn
