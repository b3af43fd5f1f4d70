#pragma once
// A material of faces. A free one (made by the application) is the
// client's own until its first face copies it into the builder's material
// table, which every later change then updates. One taken from a material
// collection reads and writes its owner's material in the host, unless its
// updates are switched off, and once the host deleted its owner answers as
// the owner does (RPC_E_DISCONNECTED), also after its collection went.
#include "HostObjectPart.h"
#include "Object3DRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace dmconn {

class CMaterialCollection;

class CMaterial final : public HostObjectPart<platform::DispatchObject> {
public:
    CMaterial();

    // A material record the host handed over; not in the table.
    void SetRecord(const MaterialRecord& record);
    const MaterialRecord& Record() const { return m_record; }
    // The builder's table index, registered at the first use.
    int32_t GetTableIndex();
    // Links the material to its collection (null, -1 detach it).
    void SetOwner(CMaterialCollection* owner, int32_t index);

private:
    static constexpr int kDragStartSlot = 4;  // HostInputCallbacks

    static const platform::DispatchInterface& Members();
    template<class Field>
    friend struct MaterialField;

    void Reread();
    void WriteBack();
    platform::HRESULT GetTransparent(platform::DispatchCall& call);
    platform::HRESULT PutTransparent(platform::DispatchCall& call);
    platform::HRESULT DragStart(platform::DispatchCall& call);
    platform::HRESULT EnableUpdate(platform::DispatchCall& call);

    int32_t m_tableIndex = -1;
    MaterialRecord m_record{};
    CMaterialCollection* m_owner = nullptr;  // the collection detaches its materials before it goes
    int32_t m_ownerIndex = -1;
    bool m_updateEnabled = true;
};

} // namespace dmconn
