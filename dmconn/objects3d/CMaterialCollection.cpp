/*
 * Hands out material objects by index and passes their reads and writes on to the IMaterialOwner.
 * Item makes a material at its first request and links it to this collection; the material's
 * accesses then come back through ReadMaterial and WriteMaterial with the index it was given.
 */
#include "CMaterialCollection.h"

#include "CMaterial.h"

#include "DomalTypeLibrary.h"

#include <algorithm>

namespace dmconn {

using namespace platform;

CMaterialCollection::CMaterialCollection(const Ref<DispatchObject>& parent, IMaterialOwner* owner, int32_t count)
    : HostObjectPart(&Members()), m_parent(parent), m_owner(owner), m_count(std::max(count, 0))
{
    BelongTo(parent);
}

// Materials a client still holds become free copies.
CMaterialCollection::~CMaterialCollection()
{
    // Slots not yet asked for are null. The others hold a plain pointer to this collection, which
    // would dangle if a client kept the material.
    for (const Ref<CMaterial>& material : m_cache) {
        if (material)
            material->SetOwner(nullptr, -1);
    }
}

Ref<DispatchObject> CMaterialCollection::Item(int32_t index) const
{
    if (index < 1 || index > m_count)
        return {};
    // The count is at least 1 here, so an empty cache means it has not been sized yet.
    if (m_cache.empty())
        m_cache.resize(std::size_t(m_count));
    Ref<CMaterial>& cached = m_cache[std::size_t(index - 1)];
    if (!cached) {
        cached = Ref<CMaterial>(new CMaterial);
        // Clients count from 1, the cache and the owner from 0: Item(1) links index 0.
        cached->SetOwner(const_cast<CMaterialCollection*>(this), index - 1);
        cached->BelongTo(m_parent);
    }
    return cached;
}

void CMaterialCollection::ReadMaterial(int32_t index, MaterialRecord* record)
{
    // Without an owner the record stays as the caller filled it.
    if (m_owner)
        m_owner->ReadMaterial(index, record);
}

void CMaterialCollection::WriteMaterial(int32_t index, const MaterialRecord& record)
{
    if (m_owner)
        m_owner->WriteMaterial(index, record);
}

const DispatchInterface& CMaterialCollection::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IMaterialCollection"),
        {
            {"Count", K::PropertyGet, Handler(&CMaterialCollection::GetCount)},
            {"_NewEnum", K::PropertyGet, Handler(&CMaterialCollection::NewEnum)},
            {"Item", K::Method, Handler(&CMaterialCollection::GetItemInRange)},
        });
    return table;
}

} // namespace dmconn
