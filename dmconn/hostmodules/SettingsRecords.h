#pragma once
// The host's global settings records (HostSettingsCallbacks), shared with
// domalsim. Booleans are int32 1 or 0.
#include <cstdint>

namespace dmconn {

struct PrintSettingsRecord {  // slots 0 / 1
    int32_t asPlan;
    int32_t scaled;
    float pagesToScaleTo;
    int32_t backgroundWhite;
    int32_t resolution;  // DM_Printer_Resolution
    int32_t greyColor;  // DM_Grey_Colors
};
static_assert(sizeof(PrintSettingsRecord) == 24);

struct SavePictureSettingsRecord {  // slots 2 / 3
    int32_t wmf;
    int32_t size;  // DM_Save_Picture_Size
    int32_t width;
    int32_t height;
    int32_t trueColor;
    int32_t oversampling;
    int32_t antiAliasing;
    int32_t raytrace;
};
static_assert(sizeof(SavePictureSettingsRecord) == 32);

struct ZoomSettingsRecord {  // slots 4 / 5
    int32_t mode;
    float factor;
};

struct WalkSettingsRecord {  // slots 6 / 7
    int32_t parallel;
    int32_t manipulator;
    int32_t collisionControl;
};

// The host's SYSTEMTIME: local calendar time.
struct HostSystemTime {
    uint16_t year;
    uint16_t month;
    uint16_t dayOfWeek;  // 0 Sunday
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t milliseconds;
};

struct DayLightSettingsRecord {  // slots 14 (non-zero: read) / 15
    int32_t useSunLightColor;
    float sunLightColor[3];
    const char* sunLightTexturePath;
    int32_t showSun;
    int32_t showMoon;
    int32_t isDst;
    double timeZone;  // days: hours / 24
    float longitude;
    float latitude;
    float sunBackgroundMix;
    HostSystemTime localDateTime;
    int32_t untouched;
};

} // namespace dmconn
