#pragma once
// The free construction of one window or roof window as the window component
// keeps it: 50 fields of its construction record and the update switch. In
// immediate mode every put is read-change-write-rebuild; with updates off
// the puts collect in a pending record that the next switch-on writes once.
// A construction of a window without a handle works on a private zero
// record only.
#include "OpeningRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <memory>

namespace dmconn {

class CWindowConstruction final : public platform::DispatchObject {
public:
    CWindowConstruction();

    // The window's handle and whether it is a roof window (0 or 1).
    void Init(int32_t window, int32_t roofFlag);

private:
    static const platform::DispatchInterface& Members();
    static platform::DispatchHandler Getter(const WindowConstructionField& field);
    static platform::DispatchHandler Putter(const WindowConstructionField& field);

    int32_t WindowKey();
    void Refresh();
    platform::HRESULT Get(const WindowConstructionField& field, platform::DispatchCall& call);
    platform::HRESULT Put(const WindowConstructionField& field, platform::DispatchCall& call);
    platform::HRESULT PutUpdateEnabled(platform::DispatchCall& call);
    void SetUpdateEnabled(bool enable);
    platform::HRESULT GetUpdateEnabled(platform::DispatchCall& call);

    int32_t m_window = 0;
    bool m_updateEnabled = true;
    int32_t m_roofFlag = 0;
    std::unique_ptr<WindowConstructionRecord> m_pending;
};

} // namespace dmconn
