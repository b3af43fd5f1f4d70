// Stand-in for the host's shape module: its shapes are the running stand-in
// host's (its exported DomalSimShape* functions), which journals each call.
// The library binds these functions by name.
#include "ShapeRecords.h"

#include <dlfcn.h>

namespace {

// Each call looks the name up afresh and caches nothing; a missing function comes back null, which
// every export below tests before calling. The cast is unchecked, so Function must match the
// host's real signature.
template<class Function>
Function HostFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

extern "C" {

// Only the shape and the two corners reach the host. A result of 0 for a missing host function
// leaves min and max unwritten.
__attribute__((visibility("default"))) int32_t gsBBox(int32_t shape, int32_t, float* min, float* max, int32_t, int32_t)
{
    const auto box = HostFunction<int32_t (*)(int32_t, float*, float*)>("DomalSimShapeBox");
    return box ? box(shape, min, max) : 0;
}

// The two floats are dropped. Without the host function count and records stay as the caller left
// them, so the result must be looked at first.
__attribute__((visibility("default"))) int32_t gsCreatePolHols(int32_t shape, float, float, int32_t* count,
                                                               dmconn::PolHolRecord** records)
{
    const auto create = HostFunction<int32_t (*)(int32_t, int32_t*, dmconn::PolHolRecord**)>("DomalSimShapePolHols");
    return create ? create(shape, count, records) : 0;
}

__attribute__((visibility("default"))) int32_t gsFreePolHols(int32_t* count, dmconn::PolHolRecord** records)
{
    const auto release = HostFunction<int32_t (*)(int32_t*, dmconn::PolHolRecord**)>("DomalSimShapeFreePolHols");
    return release ? release(count, records) : 0;
}

// The host function receives the records as const.
__attribute__((visibility("default"))) int32_t gsCreateFromPolHols(int32_t count, dmconn::PolHolRecord* records,
                                                                   int32_t mode, int32_t* shape)
{
    const auto create =
        HostFunction<int32_t (*)(int32_t, const dmconn::PolHolRecord*, int32_t, int32_t*)>("DomalSimShapeFromPolHols");
    return create ? create(count, records, mode, shape) : 0;
}
}
