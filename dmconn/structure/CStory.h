#pragma once
// A story of a building. Stories are made in the host (a building's
// CreateStory) and wrapped by handle; a story with handle -1 reads the
// default record of its type and refuses every put.
#include "CModelObject.h"
#include "StoryPlacement.h"

namespace dmconn {

class CStory final : public CModelObject<StoryData, StoryMeasures> {
public:
    CStory();

    // The number of children of a kind, 0 for handle -1; the handle of one
    // by index from 0.
    int32_t GetChildCount(StoryChild child) const;
    int32_t GetChild(StoryChild child, int32_t index) const;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{46, -1, 55, 54};
    static constexpr int kDeleteSlot = 49;
    static constexpr int kVisibleSlot = 74;
    static constexpr int kSetVisibleSlot = 75;

    static const platform::DispatchInterface& Members();
    platform::HRESULT MayPut() const override;
    // A getter of a new collection of the story's children of a kind.
    static platform::DispatchHandler ChildrenGetter(const char* interfaceName, int32_t childKind, StoryChild child);

    // A new collection of the story's children of a kind.
    platform::Ref<platform::DispatchObject> Children(const char* interfaceName, int32_t childKind,
                                                     StoryChild child);

    platform::HRESULT Building(platform::DispatchCall& call);
    platform::HRESULT Conturs(platform::DispatchCall& call);
    platform::HRESULT Delete(platform::DispatchCall& call);
    platform::HRESULT GetType(platform::DispatchCall& call);
    platform::HRESULT ChangeType(platform::DispatchCall& call);
    platform::HRESULT Graphics2D(platform::DispatchCall& call);

    // Hit tests, placing and queries (CStoryPlacing.cpp).
    static platform::DispatchHandler HitTest(int slot, int32_t kind);
    static platform::DispatchHandler Place(const char* interfaceName, StoryPlacement::Form form, bool withDialog);
    platform::HRESULT Objects(platform::DispatchCall& call);
    platform::HRESULT GetConturPolys(platform::DispatchCall& call);

    platform::Ref<platform::DispatchObject> m_graphics2D;  // made by the first read, kept
};

} // namespace dmconn
