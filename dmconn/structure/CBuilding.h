/*
 * Declares the building wrapper and the host slots it calls. The public count and item functions
 * exist so that collections can walk stories and dwellings through member pointers, while the
 * handlers stay private and are reached through the dispatch table.
 */
#pragma once
// A building of the host's project. There is no default or new building:
// its wrappers are always made by handle.
#include "CModelObject.h"

namespace dmconn {

class CBuilding final : public CModelObject<BuildingData, BuildingMeasures> {
public:
    CBuilding();

    // The stories, for the story collection.
    int32_t GetStoryCount() const;
    // Like GetDwelling and GetObject, this gives a host handle that still has to be wrapped for a
    // client.
    int32_t GetStory(int32_t index) const;
    int32_t GetDwellingCount() const;
    int32_t GetDwelling(int32_t index) const;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, 34, 33};
    // These numbers are positions in the host's callback table, so they must match the host and
    // cannot be renumbered for tidiness.
    static constexpr int kDeleteSlot = 32;
    static constexpr int kMoveSlot = 36;
    static constexpr int kRotateSlot = 37;
    static constexpr int kMirrorSlot = 38;
    static constexpr int kRoofHeightSlot = 35;
    static constexpr int kStorySlot = 39;
    static constexpr int kDwellingSlot = 40;
    static constexpr int kObjectSlot = 41;
    // Visibility is not part of the record writes; these two slots read and set it.
    static constexpr int kVisibleSlot = 43;
    static constexpr int kSetVisibleSlot = 44;
    static constexpr int kCurrentStorySlot = 45;
    // CreateStory chooses between this slot and the next by its first argument.
    static constexpr int kStoryAboveSlot = 47;
    static constexpr int kStoryBelowSlot = 48;

    static const platform::DispatchInterface& Members();
    // The 3D objects.
    int32_t GetObjectCount() const;
    int32_t GetObject(int32_t index) const;

    platform::HRESULT Stories(platform::DispatchCall& call);
    platform::HRESULT CurrentStory(platform::DispatchCall& call);
    platform::HRESULT CreateStory(platform::DispatchCall& call);
    platform::HRESULT Delete(platform::DispatchCall& call);
    platform::HRESULT Move(platform::DispatchCall& call);
    platform::HRESULT Rotate(platform::DispatchCall& call);
    platform::HRESULT Mirror(platform::DispatchCall& call);
    platform::HRESULT GetHeight(platform::DispatchCall& call);
    platform::HRESULT Objects(platform::DispatchCall& call);
};

} // namespace dmconn
