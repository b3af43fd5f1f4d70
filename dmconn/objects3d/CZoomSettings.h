#pragma once
// The host's zoom settings, read and written on every access.
#include "HostSettingsObject.h"
#include "SettingsRecords.h"

namespace dmconn {

class CZoomSettings final : public DirectHostSettings<ZoomSettingsRecord, 4, 5> {
public:
    CZoomSettings();

private:
    static const platform::DispatchInterface& Members();
};

} // namespace dmconn
