#pragma once
// A dwelling: a named unit of use (a flat) to which the host assigns rooms
// and balconies, over stories and buildings. Made in the host by the
// application's NewDwelling and always bound; the host keeps the
// assignments, the object lists them.
#include "CModelObject.h"
#include "DwellingRecords.h"

namespace dmconn {

class CDwelling final : public CModelObject<DwellingData, DwellingMeasures> {
public:
    CDwelling();

    // What the dwelling lists: the number and the handle of one by index from 0.
    int32_t GetRoomCount() const { return ReadMeasures().roomCount; }
    int32_t GetRoom(int32_t index) const;
    int32_t GetStoryCount() const { return ReadMeasures().storyCount; }
    int32_t GetStory(int32_t index) const;
    int32_t GetBuildingCount() const { return ReadMeasures().buildingCount; }
    int32_t GetBuilding(int32_t index) const;
    int32_t GetBalconyCount() const { return ReadMeasures().balconyCount; }
    int32_t GetBalcony(int32_t index) const;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, 333, 334};
    static constexpr int kDeleteSlot = 332;
    static constexpr int kRoomSlot = 336;
    static constexpr int kStorySlot = 337;
    static constexpr int kBuildingSlot = 338;
    static constexpr int kBalconySlot = 339;

    static const platform::DispatchInterface& Members();
};

} // namespace dmconn
