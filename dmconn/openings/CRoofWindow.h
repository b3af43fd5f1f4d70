#pragma once
// A window set into a roof: detached between the application's NewRoofWindow
// and the roof's PlaceWindow (a refused placement keeps it detached for
// another attempt), or bound to a host roof window. Its swap and reveal
// angles live in the window component's construction record.
#include "CModelObject.h"
#include "OpeningRecords.h"

namespace dmconn {

class CRoofWindow final : public CModelObject<RoofWindowRecord, RoofWindowInfoRecord> {
public:
    CRoofWindow();

    // A detached roof window of the kind's default; a second call keeps the
    // first record.
    void InitNew(int32_t kind);
    // Places a detached roof window in the roof at (x, y); true when the host
    // made it.
    bool Place(int32_t roof, float x, float y);

private:
    // HostModelCallbacks
    static constexpr ModelSlots kSlots{225, -1, 230, 228};
    static constexpr int kPlaceSlot = 226;
    static constexpr int kDeleteSlot = 227;

    static const platform::DispatchInterface& Members();

    RoofWindowInfoRecord Info() const;
    platform::HRESULT GetPos2D(platform::DispatchCall& call);
    platform::HRESULT GetPos3D(platform::DispatchCall& call);
    platform::HRESULT GetHole(platform::DispatchCall& call);
    platform::HRESULT SetAngles(platform::DispatchCall& call);
    platform::HRESULT GetAngles(platform::DispatchCall& call);
    platform::HRESULT Delete(platform::DispatchCall& call);
};

} // namespace dmconn
