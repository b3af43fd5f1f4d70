#pragma once
// The host's records of dwellings. Layout rules as in HostRecords.h; the
// stand-in host includes this header too.
#include "HostRecords.h"

namespace dmconn {

struct DwellingData {
    const char* name;
    const char* remark;
};
static_assert(offsetof(DwellingData, remark) == 8 && sizeof(DwellingData) == 16);

struct DwellingMeasures {
    int32_t notAssigned;  // not 0 when the dwelling is not assigned
    int32_t roomCount;
    int32_t storyCount;
    int32_t buildingCount;
    int32_t balconyCount;
};
static_assert(sizeof(DwellingMeasures) == 20);

} // namespace dmconn
