/*
 * Presents a dormer to automation clients from two sources: the host supplies its record, related
 * objects and textures, while the roof component supplies its geometry as two raw byte blocks.
 * Besides the fixed members, the table gains a Get and a Set method for each entry of
 * kDormerFields, and all of these run through one generic Get and Set that find the value by block
 * and offset. Set either collects changes in a held block or writes the block to the component and
 * then has the host rebuild the dormer. Get prefers a held block, so a client reads back its own
 * unsent changes.
 */
#include "CGaube.h"

#include "CPoint2DCollection.h"
#include "DachModule.h"
#include "ModelKinds.h"
#include "WindowComponent.h"

#include "DomalTypeLibrary.h"

#include <cstring>
#include <string>

namespace dmconn {

using namespace platform;

namespace {
// HostModelCallbacks: the record and information (handle, record or null,
// information or null); the rebuild after a component change; the textures.
const WindowSlots kDormerSlots{285, 288, -1, 286, 287, 0};
constexpr int32_t kRoofObjectKind = 6;

// Valid because the handlers using it are entered only in this class's table.
CGaube& Dormer(DispatchObject& self) { return static_cast<CGaube&>(self); }
} // namespace

CGaube::CGaube() : CModelObject(&Members(), kSlots, kGaubeKind) {}

const DispatchInterface& CGaube::Members()
{
    using K = DispatchKind;
    using D = DormerRecord;
    using M = DormerInfo;
    // An immediately called lambda fills the static, so the handler list and the composed names
    // are built once, at the first use.
    static const DispatchInterface table = [] {
        const auto handle = [](DispatchObject& self) { return Dormer(self).HostHandle(); };
        // Gives the texture helpers a callable instead of a number, so the measures are read only
        // when a helper asks for the count. It refers to the dormer by reference and must not be
        // kept beyond the call.
        const auto count = [](DispatchObject& self) {
            return [&self] { return Dormer(self).ReadMeasures().textureCount; };
        };
        std::vector<typelib::MemberHandler> handlers{
            {"Vertices", K::PropertyGet, Handler(&CGaube::Vertices)},
            {"Type", K::PropertyGet, GetData(&D::type)},
            {"Story", K::PropertyGet, WrapperGetter(HOST_FIELD(M, story), kStoryKind)},
            {"Roof", K::PropertyGet, WrapperGetter(HOST_FIELD(M, roof), kRoofObjectKind)},
            {"FrontWall", K::PropertyGet, WrapperGetter(HOST_FIELD(M, frontWall), kWallKind)},
            {"LeftWall", K::PropertyGet, WrapperGetter(HOST_FIELD(M, leftWall), kWallKind)},
            {"RightWall", K::PropertyGet, WrapperGetter(HOST_FIELD(M, rightWall), kWallKind)},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"TextureCount", K::PropertyGet, GetMeasure(&M::textureCount)},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"SetTexture", K::Method,
             [handle, count](DispatchObject& self, DispatchCall& call) {
                 return SetWindowTexture(kDormerSlots, handle(self), count(self), call);
             }},
            {"GetTexture", K::Method,
             [handle, count](DispatchObject& self, DispatchCall& call) {
                 return GetWindowTexture(kDormerSlots, handle(self), count(self), call);
             }},
            {"GetRoofThicknesses", K::Method, Handler(&CGaube::GetRoofThicknesses)},
            {"SetRoofThicknesses", K::Method, Handler(&CGaube::SetRoofThicknesses)},
            {"Delete", K::Method, Handler(&CGaube::Delete)},
        };
        // The method names of the typelib are static: keep the composed ones.
        static std::vector<std::string> names;
        // The handlers keep c_str() pointers into these strings. A reallocation would move the
        // strings and could leave earlier pointers dangling, so room for both names of every field
        // is reserved before the first push_back.
        names.reserve(2 * std::size(kDormerFields));
        // Must iterate by reference: Getter and Setter keep the address of the field, which has to
        // be the lasting entry of kDormerFields and not a loop copy.
        for (const DormerField& field : kDormerFields) {
            names.push_back(std::string("Get") + field.name);
            handlers.push_back({names.back().c_str(), K::Method, Getter(field)});
            names.push_back(std::string("Set") + field.name);
            handlers.push_back({names.back().c_str(), K::Method, Setter(field)});
        }
        return typelib::BuildDispatchInterface(*typelib::FindInterface("IGaube"), handlers);
    }();
    return table;
}

DispatchHandler CGaube::Getter(const DormerField& field)
{
    // Captures the address of the field, not a copy, so the field must live as long as the table.
    return [&field](DispatchObject& self, DispatchCall& call) { return Dormer(self).Get(field, call); };
}
DispatchHandler CGaube::Setter(const DormerField& field)
{
    return [&field](DispatchObject& self, DispatchCall& call) { return Dormer(self).Set(field, call); };
}

uint8_t* CGaube::Held(DormerField::Block block) const
{
    // Here, as in ReadBlock and WriteBlock, whatever is not Data counts as the extension.
    if (block == DormerField::Block::Data)
        return m_held ? m_held->data() : nullptr;
    return m_heldExtension ? m_heldExtension->data() : nullptr;
}

void CGaube::ReadBlock(DormerField::Block block, int32_t reference, uint8_t* bytes) const
{
    // The caller provides a buffer large enough for the chosen block. The component is addressed
    // by the reference from the measures, not by the host handle.
    if (block == DormerField::Block::Data)
        GaubeHoleDaten(reference, bytes);
    else
        GaubeHoleDatenErw(reference, bytes);
}

void CGaube::WriteBlock(DormerField::Block block, int32_t reference, const uint8_t* bytes) const
{
    if (block == DormerField::Block::Data)
        GaubeSetzeDaten(reference, bytes);
    else
        GaubeSetzeDatenErw(reference, bytes);
}

HRESULT CGaube::Get(const DormerField& field, DispatchCall& call)
{
    // Serves for either block, so DormerData must be at least as large as the extension. Its zeros
    // are what the client gets when the component fills nothing in.
    DormerData local{};
    const uint8_t* bytes = Held(field.block);
    if (!bytes) {
        ReadBlock(field.block, ReadMeasures().reference, local.data());
        bytes = local.data();
    }
    // A flag takes four bytes as an integer, any other field eight bytes as a double. memcpy makes
    // no demand on the alignment of the offset.
    if (field.flag) {
        int32_t value = 0;
        std::memcpy(&value, bytes + field.offset, sizeof value);
        call.result = Variant(value != 0);
    } else {
        double value = 0;
        std::memcpy(&value, bytes + field.offset, sizeof value);
        call.result = Variant(value);
    }
    return S_OK;
}

// (nVal, update).
HRESULT CGaube::Set(const DormerField& field, DispatchCall& call)
{
    const bool update = call.arguments[1].AsBool() != VARIANT_FALSE;
    DormerData local{};
    uint8_t* bytes = Held(field.block);
    // With nothing held, update false creates a held block and update true works on the local one,
    // which is gone after the call. With a block held, both continue on it, so two calls with
    // false and a third with true send all three changes in one write.
    if (!bytes) {
        if (!update) {
            if (field.block == DormerField::Block::Data)
                m_held = std::make_unique<DormerData>();
            else
                m_heldExtension = std::make_unique<DormerDataExt>();
            bytes = Held(field.block);
        } else {
            bytes = local.data();
        }
        // The whole block is read before one field is replaced, so that writing it back keeps the
        // other fields. A block already held is not read again, as that would wipe its unsent
        // changes.
        ReadBlock(field.block, ReadMeasures().reference, bytes);
    }
    if (field.flag) {
        // VARIANT_TRUE is -1, so the value is brought to 1 or 0 before it is stored.
        const int32_t value = call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0;
        std::memcpy(bytes + field.offset, &value, sizeof value);
    } else {
        const double value = call.arguments[0].AsR8();
        std::memcpy(bytes + field.offset, &value, sizeof value);
    }
    if (!update)
        return S_OK;
    WriteBlock(field.block, ReadMeasures().reference, bytes);
    // Only after the write may the held block go, because bytes can point into it. The other
    // block, if held, stays unsent.
    if (field.block == DormerField::Block::Data)
        m_held.reset();
    else
        m_heldExtension.reset();
    // Comes after the write, so that the host rebuilds from the new geometry.
    Rebuild();
    return S_OK;
}

void CGaube::Rebuild() { CallHostSlot<int32_t>(HostModelCallbacks, kDormerSlots.rebuild, HostHandle()); }

HRESULT CGaube::Vertices(DispatchCall& call)
{
    const DormerRecord record = ReadData();
    Ref<CPoint2DCollection> points(new CPoint2DCollection);
    // Without vertices the client still gets a collection, an empty one, rather than a null
    // object.
    if (record.vertices && record.vertexCount > 0)
        points->SetPoints(record.vertexCount, record.vertices);
    call.result = Variant(Ref<DispatchObject>(points));
    return S_OK;
}

// (out dickeEindeckung, out dickeKonstruktion, retval).
HRESULT CGaube::GetRoofThicknesses(DispatchCall& call)
{
    const DormerInfo info = ReadMeasures();
    std::array<uint8_t, kRoofRecordSize> roof{};
    // A dormer without a roof skips the host call; the buffer stays zeroed and the roof reference
    // below becomes 0.
    if (info.roof != 0)
        CallHostSlot<void>(HostModelCallbacks, kRoofRecordSlot, info.roof, roof.data());
    int32_t roofReference = 0;
    std::memcpy(&roofReference, roof.data() + kRoofDataReferenceOffset, sizeof roofReference);
    double covering = 0, construction = 0;
    const int32_t found = GaubeHoleDachDicken(info.reference, roofReference, &covering, &construction);
    // Both out arguments are set even when the component finds nothing; the result tells the two
    // cases apart.
    call.arguments[0].SetReferenced(Variant(covering));
    call.arguments[1].SetReferenced(Variant(construction));
    call.result = Variant(found != 0);
    return S_OK;
}

// (dickeEindeckung, dickeKonstruktion, retval): no rebuild.
HRESULT CGaube::SetRoofThicknesses(DispatchCall& call)
{
    const DormerInfo info = ReadMeasures();
    // The answer is whether the component took both values, given as covering first and
    // construction second.
    call.result = Variant(
        GaubeSetzeDachDicken(info.reference, call.arguments[0].AsR8(), call.arguments[1].AsR8()) != 0);
    return S_OK;
}

HRESULT CGaube::Delete(DispatchCall&)
{
    // The slot takes the address of the handle, so the handle needs a variable of its own.
    const int32_t handle = HostHandle();
    CallHostSlot<void>(HostModelCallbacks, kDeleteSlot, &handle);
    return S_OK;
}

} // namespace dmconn
