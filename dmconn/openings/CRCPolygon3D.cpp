/*
 * Answers a dispatch client's reads of one roof polygon by looking the entry up in the
 * construction's current selection at the moment of the call. Init stores what identifies the
 * entry, Selected resolves it, and the getters in the table copy values out of what Selected
 * returns. No entry data is kept here, so two successive reads can come from different selections.
 */
#include "CRCPolygon3D.h"

#include "CRoofConstruction.h"

#include "DomalTypeLibrary.h"
#include "SafeArray.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// The getter of one entry field; an entry no longer selected reads 0.
template<class Value>
DispatchHandler EntryField(Value (*read)(const RoofPolygonEntry&))
{
    return [read](DispatchObject& self, DispatchCall& call) {
        const SelectedRoofPolygon* selected = static_cast<CRCPolygon3D&>(self).Selected();
        // Value{} has the same type as the field, so the client gets the same variant type whether
        // or not the entry is still there.
        call.result = Variant(selected ? read(selected->entry) : Value{});
        return S_OK;
    };
}

} // namespace

CRCPolygon3D::CRCPolygon3D() : DispatchObject(&Members()) {}

void CRCPolygon3D::Init(Ref<CRoofConstruction> construction, int32_t index, int32_t kind)
{
    m_construction = std::move(construction);
    m_index = index;
    m_kind = kind;
}

const SelectedRoofPolygon* CRCPolygon3D::Selected() const
{
    // Before Init there is no construction, which reads just like an entry that is gone.
    return m_construction ? m_construction->GetPolygonEntry(m_index, m_kind) : nullptr;
}

const DispatchInterface& CRCPolygon3D::Members()
{
    using K = DispatchKind;
    using E = const RoofPolygonEntry&;
    // Built at the first call and shared by all instances. The plus before each lambda turns it
    // into a plain function pointer; without it EntryField could not deduce Value.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IRCPolygon3D"),
        std::vector<typelib::MemberHandler>{
            {"points", K::PropertyGet, Handler(&CRCPolygon3D::Points)},
            {"Eindeckung", K::PropertyGet, EntryField(+[](E e) { return e.covering; })},
            {"Unterbau", K::PropertyGet, EntryField(+[](E e) { return e.substructure; })},
            {"Construction", K::PropertyGet, EntryField(+[](E e) { return e.construction; })},
            {"EavesDirX", K::PropertyGet, EntryField(+[](E e) { return e.eavesDirection[0]; })},
            {"EavesDirY", K::PropertyGet, EntryField(+[](E e) { return e.eavesDirection[1]; })},
            {"EavesDirZ", K::PropertyGet, EntryField(+[](E e) { return e.eavesDirection[2]; })},
            {"dirX", K::PropertyGet, EntryField(+[](E e) { return e.direction[0]; })},
            {"dirY", K::PropertyGet, EntryField(+[](E e) { return e.direction[1]; })},
            {"dirZ", K::PropertyGet, EntryField(+[](E e) { return e.direction[2]; })},
            {"NormX", K::PropertyGet, EntryField(+[](E e) { return e.normal[0]; })},
            {"NormY", K::PropertyGet, EntryField(+[](E e) { return e.normal[1]; })},
            {"NormZ", K::PropertyGet, EntryField(+[](E e) { return e.normal[2]; })},
            {"ParentIndex", K::PropertyGet, EntryField(+[](E e) { return e.parentIndex; })},
            {"Type", K::PropertyGet, EntryField(+[](E e) { return e.type; })},
        });
    return table;
}

// The points as a 3 x n float array (x, y, z of each point); empty when the
// entry is no longer selected.
HRESULT CRCPolygon3D::Points(DispatchCall& call)
{
    // Set first, so that both early returns below leave an empty result with S_OK.
    call.result = Variant();
    const SelectedRoofPolygon* selected = Selected();
    if (!selected)
        return S_OK;
    const std::size_t count = selected->points.size() / 3;
    // Three coordinates by count points, both indexed from 0: 12 floats give 3 x 4. The first
    // index of an automation array runs fastest, so the packed x, y, z order can be copied as one
    // block.
    std::optional<SafeArray> array = SafeArray::Create(VT_R4, {{3, 0}, {uint32_t(count), 0}});
    if (!array)
        return S_OK;
    std::memcpy(array->Bytes().data(), selected->points.data(), selected->points.size() * sizeof(float));
    call.result = Variant(std::move(*array));
    return S_OK;
}

} // namespace dmconn
