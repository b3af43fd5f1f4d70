#pragma once
// A window of a wall: detached between the application's NewWindow and the
// wall's PlaceWindow, or bound to a host window. Beyond its record it
// reaches the host's window component: the construction, macro windows and
// doors with their data record, light-shaft basement windows and the swap.
#include "CModelObject.h"
#include "OpeningRecords.h"

namespace dmconn {

class CWindowObject final : public CModelObject<WindowRecord, WindowInfoRecord> {
public:
    CWindowObject();

    // Places a detached window in the wall at (x, y), with mitres (1 or 0)
    // when given; the record is freed whatever the host answers.
    bool Place(int32_t wall, float x, float y);
    bool Place2(int32_t wall, float x, float y, int32_t mitreLeft, int32_t mitreRight);

private:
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
