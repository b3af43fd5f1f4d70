#pragma once
// A window of a wall: detached between the application's NewWindow and the
// wall's PlaceWindow, or bound to a host window. Beyond its record it
// reaches the host's window component: the construction, macro windows and
// doors with their data record, light-shaft basement windows and the swap.
#include "CModelObject.h"
#include "IWallOpening.h"
#include "OpeningRecords.h"

namespace dmconn {

class CWindowObject final : public CModelObject<WindowRecord, WindowInfoRecord>, public IWallOpening {
public:
    CWindowObject();

    // At (x, y) of the wall, with the mitres when the place has them.
    bool PlaceInWall(int32_t wall, const WallOpeningPlace& place) override;

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{210, -1, 216, 214};
    static constexpr int kPlaceSlot = 211;
    static constexpr int kPlaceMitredSlot = 212;
    static constexpr int kDeleteSlot = 213;
    static constexpr int kSetPositionSlot = 215;
    static constexpr int kPolygonsSlot = 217;

    static const platform::DispatchInterface& Members();
    static platform::DispatchHandler ComponentTest(int32_t (*test)(int32_t key), bool needsPlaced);
    static platform::DispatchHandler ComponentText(int32_t (*query)(int32_t key, int32_t* capacity, char* text));

    // The information record as the host gives it now, also for handle 0.
    WindowInfoRecord Info(bool* filled = nullptr) const;

    platform::HRESULT GetLeftHung(platform::DispatchCall& call);
    platform::HRESULT PutLeftHung(platform::DispatchCall& call);
    platform::HRESULT Delete(platform::DispatchCall& call);
    platform::HRESULT GetPos(platform::DispatchCall& call);
    platform::HRESULT SetPos(platform::DispatchCall& call);
    platform::HRESULT GetMacroRecord(platform::DispatchCall& call);
    platform::HRESULT SetMacroRecord(platform::DispatchCall& call);
};

} // namespace dmconn
