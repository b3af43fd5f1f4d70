#pragma once
// The texture names of a host texture list: of a 3D object (which owns the
// list; Destroy leaves it alone) or stand-alone (made by the application;
// Destroy frees it in the host). One name object per position, made at the
// first ask; the count is fixed when the list's handle is bound.
#include "CDomalObjectBase.h"
#include "EnumerableCollection.h"

#include <vector>

namespace dmconn {

class CObject3D;
class CTextureName;

class CTextureCollection final : public EnumerableCollection, public CDomalObjectBase {
public:
    CTextureCollection();
    ~CTextureCollection() override;

    // A new host list of that many names (HostTextureCallbacks slot 0).
    void InitNew(int32_t numElements);
    // Binds the list; the cache takes its length from the host (at most 65535).
    HRESULT SetHandle(int32_t handle) override;
    // The 3D object whose list this is; none also lets go of the handle.
    void SetOwner(CObject3D* owner);

    int32_t Count() const override { return int32_t(m_names.size()); }
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;
    // The names of a list that ended (or was bound anew) are no longer held.
    bool StillHolds(const platform::DispatchObject& item) const override;

    // For the name objects (0-based).
    QString NameAt(int32_t index) const;
    void SetNameAt(int32_t index, const QString& name);

private:
    // HostTextureCallbacks
    static constexpr int kNewListSlot = 0;
    static constexpr int kFreeListSlot = 2;
    static constexpr int kCountSlot = 3;
    static constexpr int kIdSlot = 4;
    static constexpr int kSetIdSlot = 5;
    // HostModelCallbacks
    static constexpr int kIdOfNameSlot = 105;
    static constexpr int kNameOfIdSlot = 106;

    static const platform::DispatchInterface& Members();
    platform::HRESULT Destroy(platform::DispatchCall& call);
    void DetachNames();

    mutable std::vector<platform::Ref<CTextureName>> m_names;
    CObject3D* m_owner = nullptr;  // the object detaches its list before it goes
};

// One name of a texture list; it answers null (and takes nothing) once its
// list has ended.
class CTextureName final : public platform::DispatchObject {
public:
    CTextureName(CTextureCollection* list, int32_t index);
    void Detach() { m_list = nullptr; }

private:
    static const platform::DispatchInterface& Members();

    CTextureCollection* m_list;
    int32_t m_index;
};

} // namespace dmconn
