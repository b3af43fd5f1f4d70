/*
 * Gathers the children's handles first and only then makes the array and wraps them, so the
 * array's size is the number of handles actually read.
 */
#include "WrapperArrays.h"

#include "ModelWrappers.h"

#include "SafeArray.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace dmconn {

using namespace platform;

Variant WrapperArrayOf(int32_t kind, int32_t count, const std::function<int32_t(int32_t)>& handleAt)
{
    std::vector<int32_t> handles;
    // A count out of range leaves handles empty, and the array is still made, with 0 elements.
    if (count > 0 && std::size_t(count) <= SafeArray::kMaxElements) {
        handles.reserve(std::size_t(count));
        for (int32_t i = 0; i < count; ++i)
            handles.push_back(handleAt(i));
    }
    std::optional<SafeArray> array = SafeArray::Create(VT_DISPATCH, {{uint32_t(handles.size()), 0}});
    if (!array)
        return Variant();
    for (std::size_t i = 0; i < handles.size(); ++i)
        array->Put(i, Variant(FindOrCreateWrapper(handles[i], kind)));
    return Variant(std::move(*array));
}

} // namespace dmconn
