#pragma once
// A room of a story. Rooms are made and deleted by the host only: a room
// wrapper is always bound and every member reads or writes the host's
// record of its handle. The wrapper keeps its label font and the textures of
// floor and ceiling for its life.
#include "CModelObject.h"
#include "RoomRecords.h"

#include "LabelFont.h"

namespace dmconn {

class CRoom final : public CModelObject<RoomData, RoomMeasures> {
public:
    CRoom();

    // The room's outlines, supports, chimneys and roof areas for the collections: the
    // number of them and the handle of one by index from 0.
    int32_t GetConturCount() const;
    int32_t GetContur(int32_t index) const;
    int32_t GetSupportCount() const;
    int32_t GetSupport(int32_t index) const;
    int32_t GetChimneyCount() const;
    int32_t GetChimney(int32_t index) const;
    int32_t GetRoofAreaCount() const;
    int32_t GetRoofArea(int32_t index) const;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{-1, -1, 95, 96};
    static constexpr int kAddHolePolygonSlot = 97;
    static constexpr int kRemoveHolePolygonSlot = 98;
    static constexpr int kSetDwellingSlot = 99;  // room handle, dwelling handle
    static constexpr int kConturSlot = 100;
    static constexpr int kSupportSlot = 101;
    static constexpr int kChimneySlot = 102;
    static constexpr int kObjectSlot = 104;
    static constexpr int kRoofAreaSlot = 103;

    static const platform::DispatchInterface& Members();

    platform::HRESULT GetFont(platform::DispatchCall& call);
    platform::HRESULT PutFont(platform::DispatchCall& call);
    platform::HRESULT Objects(platform::DispatchCall& call);
    platform::HRESULT RenderScene(platform::DispatchCall& call);

    LabelFont m_font;
};

} // namespace dmconn
