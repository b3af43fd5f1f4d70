#pragma once
// The materials of a 3D object or of an object constructor, by index from
// 1; the count is fixed when the collection is made, and each index always
// gives the same material object while the collection lives. The
// collection and its materials are parts of the parent: once the host
// deleted it, they answer as it does.
#include "EnumerableCollection.h"
#include "HostObjectPart.h"
#include "Object3DRecords.h"

#include <vector>

namespace dmconn {

class CMaterial;

// What owns materials in the host: their reads and writes by index from 0.
class IMaterialOwner {
public:
    virtual void ReadMaterial(int32_t index, MaterialRecord* record) = 0;
    virtual void WriteMaterial(int32_t index, const MaterialRecord& record) = 0;

protected:
    ~IMaterialOwner() = default;
};

class CMaterialCollection final : public HostObjectPart<EnumerableCollection> {
public:
    // The parent is kept alive by the collection.
    CMaterialCollection(const platform::Ref<platform::DispatchObject>& parent, IMaterialOwner* owner, int32_t count);
    ~CMaterialCollection() override;

    int32_t Count() const override { return m_count; }
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;

    void ReadMaterial(int32_t index, MaterialRecord* record);
    void WriteMaterial(int32_t index, const MaterialRecord& record);

private:
    static const platform::DispatchInterface& Members();

    platform::Ref<platform::DispatchObject> m_parent;  // also the whole of the collection and its materials
    IMaterialOwner* m_owner;
    int32_t m_count;
    mutable std::vector<platform::Ref<CMaterial>> m_cache;
};

} // namespace dmconn
