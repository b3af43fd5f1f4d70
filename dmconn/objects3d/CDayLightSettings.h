#pragma once
// The host's day-light settings (sun, moon, place, date and time), read and
// written on every access. When the host cannot give its record, a get
// leaves the caller's value and a put does nothing.
#include "HostSettingsObject.h"
#include "SettingsRecords.h"

#include <cstdint>
#include <optional>

namespace dmconn {

class CDayLightSettings final : public HostSettingsObject<DayLightSettingsRecord> {
public:
    CDayLightSettings();

    // The host's local calendar time as a C time value; 0 for a date the
    // C library does not convert (also any year before 1900).
    static int32_t TimeValueOf(const HostSystemTime& time);
    // The local calendar time of a C time value; none for a value that has
    // none (negative values, years beyond the record's range).
    static std::optional<HostSystemTime> LocalTimeOf(int32_t value);

private:
    // HostSettingsCallbacks
    static constexpr int kReadSlot = 14;
    static constexpr int kWriteSlot = 15;

    static const platform::DispatchInterface& Members();
    bool Read(DayLightSettingsRecord& record) const override;
    void Write(const DayLightSettingsRecord& record) override;

    platform::HRESULT PutLocalDateTime(platform::DispatchCall& call);
    platform::HRESULT PutTexturePath(platform::DispatchCall& call);
};

} // namespace dmconn
