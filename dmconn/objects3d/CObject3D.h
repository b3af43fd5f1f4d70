#pragma once
// A 3D object of the host's world, wrapped by handle: every property reads
// the host's record afresh and every change goes to the host at once. Each
// client connection registers the events of an object it wants to hear
// (double-click, move, texture and material drops) with a mask of its own;
// the host calls back with the connection, whose application object fires
// the event.
#include "CDomalObjectBase.h"
#include "CMaterialCollection.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "IOutlinedObject.h"
#include "Object3DRecords.h"

#include <map>

namespace dmconn {

class CGraphics2DElement;
class CTextureCollection;

class CObject3D final : public platform::DispatchObject, public CDomalObjectBase, public IMaterialOwner,
                        public IOutlinedObject {
public:
    CObject3D();
    ~CObject3D() override;

    // The connection's events of this object: the host functions of the
    // bits (1 double-click, 2 moved, 4 texture dropped, 8 material dropped)
    // that the mask drops are withdrawn, those it adds registered. The old mask.
    uint32_t SetEventMask(int32_t connection, uint32_t mask);
    // An ending connection's registrations go.
    static void ConnectionEnded(int32_t connection);
    // The host freed the outline element's record: the object lets it go.
    void ForgetOutline() override;
    // The host deleted the object: its outline's link ends.
    void OnHandleDeleted() override;

    int32_t GetSubObjectCount() const;
    int32_t GetSubObjectHandle(int32_t index) const;
    // For the object's texture list (0-based index).
    void SetTextureName(int32_t index, const char* name);
    void ReadMaterial(int32_t index, MaterialRecord* record) override;
    void WriteMaterial(int32_t index, const MaterialRecord& record) override;

private:
    // HostObject3DCallbacks
    static constexpr int kDeleteSlot = 2;
    static constexpr int kRecordSlot = 3;
    static constexpr int kTextureListSlot = 4;
    static constexpr int kSetTextureSlot = 5;
    static constexpr int kReadMaterialSlot = 6;
    static constexpr int kWriteMaterialSlot = 7;
    static constexpr int kMatrixSlot = 8;
    static constexpr int kFlagsSlot = 9;
    static constexpr int kLightSlot = 10;
    static constexpr int kWriteFileSlot = 11;
    static constexpr int kSubObjectSlot = 13;
    static constexpr int kSnapDataSlot = 15;
    static constexpr int kEventSlots = 16;  // 16 to 19, one per event bit
    static constexpr int kReplaceSlot = 20;
    static constexpr int kGroupAddSlot = 21;
    static constexpr int kGroupRemoveSlot = 22;
    static constexpr int kGroupReplaceSlot = 23;
    // HostWorldCallbacks
    static constexpr int kInsertSlot = 2;
    static constexpr int kRemoveSlot = 3;
    static constexpr int kSelectSlot = 9;
    static constexpr int kDeselectSlot = 10;
    static constexpr int kInteractiveSlot = 12;
    // HostModelCallbacks
    static constexpr int kTextureIdSlot = 105;

    static const platform::DispatchInterface& Members();

    // The record, zeroed first: false (and zeros) when the host cannot read it.
    bool ReadRecord(Object3DRecord* record) const;
    platform::HRESULT GetRoomObject(platform::DispatchCall& call);
    platform::HRESULT GetTextureCollection(platform::DispatchCall& call);
    platform::HRESULT Materials(platform::DispatchCall& call);
    platform::HRESULT SubObjects(platform::DispatchCall& call);
    platform::HRESULT GetBoundingBox(platform::DispatchCall& call);
    platform::HRESULT GetExtend(platform::DispatchCall& call);
    platform::HRESULT SetModelToWorldTransformation(platform::DispatchCall& call);
    platform::HRESULT SetOutline2D(platform::DispatchCall& call);
    platform::HRESULT InitSnapObject(platform::DispatchCall& call);
    platform::HRESULT Delete(platform::DispatchCall& call);
    platform::HRESULT WriteToFile(platform::DispatchCall& call);
    platform::HRESULT WriteToFile2(platform::DispatchCall& call);
    platform::HRESULT ReplaceConstructor(platform::DispatchCall& call);
    platform::HRESULT GroupAddObject(platform::DispatchCall& call);
    platform::HRESULT GroupRemoveObject(platform::DispatchCall& call);
    platform::HRESULT GroupReplaceObject(platform::DispatchCall& call);
    platform::HRESULT GetGUID(platform::DispatchCall& call);
    platform::HRESULT DatabaseInfo(platform::DispatchCall& call);
    platform::HRESULT Room(platform::DispatchCall& call);
    platform::HRESULT StartInteractiveInsertion(platform::DispatchCall& call);

    int32_t m_flags = 0;  // DM_3DFL_*, passed with an outline
    platform::Ref<CTextureCollection> m_textures;
    platform::Ref<CGraphics2DElement> m_outline;  // the plan outline given to SetOutline2D
    std::map<int32_t, uint32_t> m_eventMasks;  // by connection
};

} // namespace dmconn
