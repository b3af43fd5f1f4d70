/*
 * Keeps one material record and decides at each access where its truth lies: in the object, in the
 * builder's table or with the owner in the host. A typical property put runs Reread, changes one
 * field and runs WriteBack; a get runs Reread and answers from the copy. EnableUpdate(false) cuts
 * the link to the owner, so that several puts collect in the copy until EnableUpdate(true) sends
 * them together. Handlers are static functions in a shared table and reach the material by casting
 * the object they are called on.
 */
#include "CMaterial.h"

#include "AreaObjectBuilder.h"
#include "CMaterialCollection.h"
#include "HostCallbackTables.h"
#include "HostColour.h"

#include "DomalTypeLibrary.h"

#include <algorithm>

namespace dmconn {

using namespace platform;

// A field of the record by its member; colours are COLORREFs, the
// transparency word is kept as 1 - Transparency.
template<class Field>
struct MaterialField {
    // Reread comes first so that an owned material answers with the host's present value; a free
    // one, or one with updates off, answers from its copy.
    static DispatchHandler Get(Field MaterialRecord::*field)
    {
        return [field](DispatchObject& self, DispatchCall& call) {
            CMaterial& material = static_cast<CMaterial&>(self);
            material.Reread();
            call.result = Variant(material.m_record.*field);
            return S_OK;
        };
    }
    static DispatchHandler Put(Field MaterialRecord::*field)
    {
        return [field](DispatchObject& self, DispatchCall& call) {
            CMaterial& material = static_cast<CMaterial&>(self);
            // WriteBack sends the whole record, so the other fields have to be fresh before one is
            // changed. Without this step, old values would overwrite what the host changed
            // meanwhile.
            material.Reread();
            // The field's type picks the conversion at compile time: float members take AsR4, the
            // int32_t ones AsI4.
            if constexpr (std::is_same_v<Field, float>)
                material.m_record.*field = call.arguments[0].AsR4();
            else
                material.m_record.*field = call.arguments[0].AsI4();
            material.WriteBack();
            return S_OK;
        };
    }
};

CMaterial::CMaterial() : HostObjectPart(&Members()) {}

void CMaterial::SetRecord(const MaterialRecord& record)
{
    // Dropping the index ends the tie to an earlier table entry: that entry keeps its values, and
    // the next GetTableIndex registers the new record.
    m_tableIndex = -1;
    m_record = record;
}

int32_t CMaterial::GetTableIndex()
{
    // -1 stands for not registered yet. Later calls return the same index, so faces that share
    // this material share one entry.
    if (m_tableIndex == -1)
        m_tableIndex = RegisterMaterial(m_record);
    return m_tableIndex;
}

void CMaterial::SetOwner(CMaterialCollection* owner, int32_t index)
{
    // The pointer is not counted, so the owner has to detach the material before it goes. After
    // detaching, m_record keeps what was last read and the material works as a free one.
    m_owner = owner;
    m_ownerIndex = index;
}

void CMaterial::Reread()
{
    if (m_owner && m_updateEnabled) {
        // The host fills the whole record: a failed read leaves zeros.
        m_record = {};
        m_owner->ReadMaterial(m_ownerIndex, &m_record);
    }
}

void CMaterial::WriteBack()
{
    // The table entry comes first: once registered, changes go there, whatever the update switch
    // says, and the owner is not written. A free, unregistered material has nowhere to write and
    // just keeps its copy.
    if (m_tableIndex != -1)
        UpdateMaterial(m_tableIndex, m_record);
    else if (m_owner && m_updateEnabled)
        m_owner->WriteMaterial(m_ownerIndex, m_record);
}

HRESULT CMaterial::GetTransparent(DispatchCall& call)
{
    Reread();
    // Any word other than 0 counts as transparent, not only the 0.5 that the put stores.
    call.result = Variant(m_record.transparency != 0.0f);
    return S_OK;
}

// Only the object's copy changes: the next put or EnableUpdate(true) takes
// the word along.
HRESULT CMaterial::PutTransparent(DispatchCall& call)
{
    Reread();
    // With the word at 0.5, Transparency is 1 - 0.5 = 0.5; with the word at 0 it is 1.
    m_record.transparency = call.arguments[0].AsBool() != VARIANT_FALSE ? 0.5f : 0.0f;
    return S_OK;
}

HRESULT CMaterial::DragStart(DispatchCall& call)
{
    Reread();
    // The host gets the address of the object's own record, brought up to date just before; a
    // nonzero answer becomes true.
    call.result = Variant(CallHostSlot<int32_t>(HostInputCallbacks, kDragStartSlot, &m_record) != 0);
    return S_OK;
}

HRESULT CMaterial::EnableUpdate(DispatchCall& call)
{
    if (call.arguments[0].AsBool() != VARIANT_FALSE) {
        // The switch has to be on before WriteBack, which otherwise skips the owner and loses the
        // collected changes.
        m_updateEnabled = true;
        WriteBack();
    } else {
        // Read while the switch is still on: after it is off, Reread does nothing and the copy
        // would start from older values.
        Reread();
        m_updateEnabled = false;
    }
    return S_OK;
}

const DispatchInterface& CMaterial::Members()
{
    using K = DispatchKind;
    using F = MaterialField<float>;
    using I = MaterialField<int32_t>;
    // The record keeps a colour as three floats while clients see one COLORREF, so these two
    // handlers convert where MaterialField copies.
    const auto colourGet = [](float (MaterialRecord::*colour)[3]) -> DispatchHandler {
        return [colour](DispatchObject& self, DispatchCall& call) {
            CMaterial& material = static_cast<CMaterial&>(self);
            material.Reread();
            const float* parts = material.m_record.*colour;
            call.result = Variant(ColourRefOf(parts[0], parts[1], parts[2]));
            return S_OK;
        };
    };
    const auto colourPut = [](float (MaterialRecord::*colour)[3]) -> DispatchHandler {
        return [colour](DispatchObject& self, DispatchCall& call) {
            CMaterial& material = static_cast<CMaterial&>(self);
            material.Reread();
            const std::array<float, 3> parts = ColourParts(call.arguments[0].AsI4());
            std::copy(parts.begin(), parts.end(), material.m_record.*colour);
            material.WriteBack();
            return S_OK;
        };
    };
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IMaterial"),
        {
            {"AmbientCoefficient", K::PropertyPut, F::Put(&MaterialRecord::ambientCoefficient)},
            {"AmbientCoefficient", K::PropertyGet, F::Get(&MaterialRecord::ambientCoefficient)},
            {"DiffuseCoefficient", K::PropertyPut, F::Put(&MaterialRecord::diffuseCoefficient)},
            {"DiffuseCoefficient", K::PropertyGet, F::Get(&MaterialRecord::diffuseCoefficient)},
            {"DiffuseColor", K::PropertyPut, colourPut(&MaterialRecord::diffuse)},
            {"DiffuseColor", K::PropertyGet, colourGet(&MaterialRecord::diffuse)},
            {"Flags", K::PropertyPut, I::Put(&MaterialRecord::flags)},
            {"Flags", K::PropertyGet, I::Get(&MaterialRecord::flags)},
            {"HighlightExponent", K::PropertyPut, F::Put(&MaterialRecord::highlightExponent)},
            {"HighlightExponent", K::PropertyGet, F::Get(&MaterialRecord::highlightExponent)},
            {"SpecularCoefficient", K::PropertyPut, F::Put(&MaterialRecord::specularCoefficient)},
            {"SpecularCoefficient", K::PropertyGet, F::Get(&MaterialRecord::specularCoefficient)},
            {"SpecularColor", K::PropertyPut, colourPut(&MaterialRecord::specular)},
            {"SpecularColor", K::PropertyGet, colourGet(&MaterialRecord::specular)},
            {"Transparency", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 CMaterial& material = static_cast<CMaterial&>(self);
                 material.Reread();
                 // A client's 0.25 is stored as 0.75, and the getter gives 1 - 0.75 = 0.25 again.
                 material.m_record.transparency = 1.0f - call.arguments[0].AsR4();
                 material.WriteBack();
                 return S_OK;
             }},
            {"Transparency", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 CMaterial& material = static_cast<CMaterial&>(self);
                 material.Reread();
                 call.result = Variant(1.0f - material.m_record.transparency);
                 return S_OK;
             }},
            {"Transparent", K::PropertyPut, Handler(&CMaterial::PutTransparent)},
            {"Transparent", K::PropertyGet, Handler(&CMaterial::GetTransparent)},
            {"DragStart", K::Method, Handler(&CMaterial::DragStart)},
            {"EnableUpdate", K::Method, Handler(&CMaterial::EnableUpdate)},
        });
    return table;
}

} // namespace dmconn
