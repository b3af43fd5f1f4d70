// A roof component of an older version: every function but
// GaubeSetzeDatenErw (entry 55), each answering 0 and leaving its buffers
// alone.
#include "DachEntries.h"

#include <type_traits>

using dmconn::RoofPolygonEntry;

namespace {

template<class Result>
Result Zero()
{
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}

} // namespace

// The missing function is exported under a name nobody looks up.
#define GaubeSetzeDatenErw GaubeSetzeDatenErwUnknown
#define DMCONN_OLD_DACH_EXPORT(name, result, ...) \
    extern "C" __attribute__((visibility("default"))) result name(__VA_ARGS__) { return Zero<result>(); }
DMCONN_DACH_ENTRIES(DMCONN_OLD_DACH_EXPORT)
