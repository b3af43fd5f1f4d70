#pragma once
// The host's print settings: a snapshot (NewPrintSettings) or the live
// settings (ThePrintSettings); a view's Print takes its record.
#include "HostSettingsObject.h"
#include "SettingsRecords.h"

namespace dmconn {

class CPrintSettings final : public KeptHostSettings<PrintSettingsRecord, 0, 1> {
public:
    CPrintSettings();

private:
    static const platform::DispatchInterface& Members();
};

} // namespace dmconn
