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
    int32_t GetStory(int32_t index) const;
    int32_t GetDwellingCount() const;
    int32_t GetDwelling(int32_t index) const;

private:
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
