#pragma once
// A hole cut into a wall: detached between the application's newHole and
// the wall's PlaceHole, the host's one default hole (handle -1), or bound to
// a host hole. Its texture is the whole 47-byte record inside the hole's.
#include "CModelObject.h"
#include "IWallOpening.h"
#include "OpeningRecords.h"

namespace dmconn {

class CHole final : public CModelObject<HoleRecord, HoleInfoRecord>, public IWallOpening {
public:
    CHole();

    // A new detached hole of the host's default hole.
    void InitNew();
    // At (x, y) of the wall, with the place's outline when it has one; the
    // host copies the points during the call.
    bool PlaceInWall(int32_t wall, const WallOpeningPlace& place) override;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{306, 307, 310, 311, ModelSlots::DefaultArguments::Data};
    static constexpr int kPlaceSlot = 308;
    static constexpr int kDeleteSlot = 309;
    static constexpr int kSetPositionSlot = 312;
    static constexpr int kPolygonsSlot = 313;

    static const platform::DispatchInterface& Members();

    HoleInfoRecord Info(bool* filled) const;
    platform::HRESULT PutPolygon(platform::DispatchCall& call);
    platform::HRESULT GetPolygon(platform::DispatchCall& call);
    platform::HRESULT Delete(platform::DispatchCall& call);
    platform::HRESULT GetPolygons(platform::DispatchCall& call);
    platform::HRESULT SetPos(platform::DispatchCall& call);
    platform::HRESULT GetPos(platform::DispatchCall& call);
    platform::HRESULT Segment(platform::DispatchCall& call, int32_t HoleInfoRecord::*side);
};

} // namespace dmconn
