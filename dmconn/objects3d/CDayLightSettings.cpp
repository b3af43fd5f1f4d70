/*
 * Maps the host's day-light record to script properties and converts between its units and those
 * of the script. Each put reads the whole record, changes one part and writes it all back, so the
 * other settings survive. Date and texture path have handlers of their own: the date can be
 * refused, and the path's text has to stay alive through the write. TimeValueOf and LocalTimeOf
 * are the two directions of the date conversion, both in the machine's local time zone.
 */
#include "CDayLightSettings.h"

#include "HostText.h"

#include <cmath>
#include <ctime>

namespace dmconn {

using namespace platform;

namespace {
constexpr float kMaxZoneHours = 12.0f;
} // namespace

CDayLightSettings::CDayLightSettings() : HostSettingsObject(&Members()) {}

bool CDayLightSettings::Read(DayLightSettingsRecord& record) const
{
    // False means the record was not filled; callers have to test this before they write it back,
    // or zeros would replace the host's settings.
    return CallHostSlot<int32_t>(HostSettingsCallbacks, kReadSlot, &record) != 0;
}

void CDayLightSettings::Write(const DayLightSettingsRecord& record)
{
    CallHostSlot<int32_t>(HostSettingsCallbacks, kWriteSlot, &record);
}

int32_t CDayLightSettings::TimeValueOf(const HostSystemTime& time)
{
    if (time.year < 1900)
        return 0;
    std::tm calendar{};
    // The C calendar counts years from 1900 and months from 0, so March 2024 becomes tm_year 124
    // and tm_mon 2. The weekday is not passed, since mktime ignores it and works it out itself.
    calendar.tm_year = time.year - 1900;
    calendar.tm_mon = time.month - 1;
    calendar.tm_mday = time.day;
    calendar.tm_hour = time.hour;
    calendar.tm_min = time.minute;
    calendar.tm_sec = time.second;
    calendar.tm_isdst = -1;  // the C library decides
    const std::time_t value = std::mktime(&calendar);
    // mktime reports failure as -1, which becomes 0 here. Otherwise the low 32 bits of the time
    // value are kept.
    return value == std::time_t(-1) ? 0 : int32_t(uint32_t(uint64_t(value)));
}

std::optional<HostSystemTime> CDayLightSettings::LocalTimeOf(int32_t value)
{
    if (value < 0)
        return std::nullopt;
    const std::time_t seconds = value;
    std::tm calendar{};
    // The year is checked before the casts below, which would otherwise cut it to 16 bits without
    // notice.
    if (!localtime_r(&seconds, &calendar) || calendar.tm_year + 1900 > 0xffff)
        return std::nullopt;
    // The weekday (0 for Sunday) stands between month and day. In a UTC zone the value 0 gives
    // 1970, 1, 4, 1 and a time of 0:00:00, a Thursday; the last field is always 0.
    return HostSystemTime{uint16_t(calendar.tm_year + 1900), uint16_t(calendar.tm_mon + 1), uint16_t(calendar.tm_wday),
                          uint16_t(calendar.tm_mday), uint16_t(calendar.tm_hour), uint16_t(calendar.tm_min),
                          uint16_t(calendar.tm_sec), 0};
}

// A value without a local calendar time is refused: no undefined date
// reaches the host.
HRESULT CDayLightSettings::PutLocalDateTime(DispatchCall& call)
{
    // Converted before the host is asked for anything, so a refused value costs no host call.
    const std::optional<HostSystemTime> time = LocalTimeOf(call.arguments[0].AsI4());
    if (!time)
        return E_INVALIDARG;
    DayLightSettingsRecord record{};
    if (Read(record)) {
        record.localDateTime = *time;
        Write(record);
    }
    return S_OK;
}

// The host copies the text during the write; a null text goes as "".
HRESULT CDayLightSettings::PutTexturePath(DispatchCall& call)
{
    DayLightSettingsRecord record{};
    if (Read(record)) {
        // Has to live until Write returns, because the record takes only a pointer to its bytes.
        const QByteArray path = ToHostText(call.arguments[0].AsString());
        record.sunLightTexturePath = path.constData();
        Write(record);
    }
    return S_OK;
}

const DispatchInterface& CDayLightSettings::Members()
{
    using R = DayLightSettingsRecord;
    using K = DispatchKind;
    // The put is among the own handlers below: a setter of this form returns nothing and so could
    // not answer E_INVALIDARG.
    const Property localDateTime{"LocalDateTime", [](const R& record) { return Variant(TimeValueOf(record.localDateTime)); },
                                 nullptr};
    // Hours in -12 to 12 (a NaN as 0), kept as a fraction of a day.
    const Property timeZone{"TimeZone", [](const R& record) { return Variant(float(record.timeZone * 24.0)); },
                            [](R& record, const Variant& value) {
                                float hours = value.AsR4();
                                // NaN is tested first because std::clamp would pass it through,
                                // all comparisons with it being false. A put of 14 is held to 12
                                // and stored as 0.5; -6 is stored as -0.25.
                                hours = std::isnan(hours) ? 0.0f : std::clamp(hours, -kMaxZoneHours, kMaxZoneHours);
                                record.timeZone = double(hours) / 24.0;
                            }};
    const Property path{"SunLightTexturePath",
                        [](const R& record) { return Variant(FromHostText(record.sunLightTexturePath)); }, nullptr};
    static const DispatchInterface table = [&] {
        std::vector<typelib::MemberHandler> own{
            {"LocalDateTime", K::PropertyPut, Handler(&CDayLightSettings::PutLocalDateTime)},
            {"SunLightTexturePath", K::PropertyPut, Handler(&CDayLightSettings::PutTexturePath)},
        };
        return BuildMembers("IDayLightSettings",
                            {localDateTime, timeZone, Flag("IsDST", &R::isDst), Number("Longitude", &R::longitude),
                             Number("Latitude", &R::latitude), Flag("ShowSun", &R::showSun), Flag("ShowMoon", &R::showMoon),
                             Flag("UseSunLightColor", &R::useSunLightColor), Colour("SunLightColor", &R::sunLightColor), path,
                             Number("SunBackgroundMix", &R::sunBackgroundMix)},
                            std::move(own));
    }();
    return table;
}

} // namespace dmconn
