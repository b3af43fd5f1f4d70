#pragma once
// A room of a story. Rooms are made and deleted by the host only: a room
// wrapper is always bound and every member reads or writes the host's
// record of its handle. The wrapper keeps its label font and the textures of
// floor and ceiling for its life.
#include "CModelObject.h"
#include "RoomRecords.h"

#include "CFontObject.h"

namespace dmconn {

class CRoom final : public CModelObject<RoomData, RoomMeasures> {
public:
    CRoom();
    ~CRoom() override;

    // The room's outlines, supports and chimneys for the collections: the
    // number of them and the handle of one by index from 0.
    int32_t GetConturCount() const;
    int32_t GetContur(int32_t index) const;
    int32_t GetSupportCount() const;
    int32_t GetSupport(int32_t index) const;
    int32_t GetChimneyCount() const;
    int32_t GetChimney(int32_t index) const;

private:
    static const platform::DispatchInterface& Members();

    platform::HRESULT GetFont(platform::DispatchCall& call);
    platform::HRESULT PutFont(platform::DispatchCall& call);
    platform::HRESULT Objects(platform::DispatchCall& call);
    platform::HRESULT RenderScene(platform::DispatchCall& call);
    platform::HRESULT GetEnclosureKind(platform::DispatchCall& call);
    platform::HRESULT PutEnclosureKind(platform::DispatchCall& call);

    // The label font this wrapper holds: made at the first use from the
    // record's font (Arial 12 when it names no face) and watched, so that a
    // change of it is written into the record at once.
    const platform::Ref<CFontObject>& Font();
    void WriteFont();

    platform::Ref<CFontObject> m_font;
};

} // namespace dmconn
