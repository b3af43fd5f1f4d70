#include "PointArrayVariant.h"

#include "SafeArray.h"

#include <cstring>

bool MakePointArrayVariant(int32_t count, const HostPoint* points, platform::Variant& out)
{
    if (count < 0)
        return false;
    std::optional<platform::SafeArray> array =
        platform::SafeArray::Create(platform::VT_R4, {{5, 0}, {uint32_t(count), 0}});
    if (!array)
        return false;
    // The first dimension varies fastest: the packed floats are the points'
    // own stride-5 layout.
    if (count > 0)
        std::memcpy(array->Bytes().data(), points, size_t(count) * sizeof(HostPoint));
    out = platform::Variant(std::move(*array));
    return true;
}
