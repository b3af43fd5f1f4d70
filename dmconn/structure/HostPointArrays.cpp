#include "HostPointArrays.h"

#include "CPoint2DCollection.h"
#include "HostCallbackTables.h"

#include "SafeArray.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {
constexpr int kFreeArraySlot = 10;  // HostUtilityCallbacks: address of the array pointer

template<class Element>
void GiveBack(Element*& array)
{
    if (array)
        CallHostSlot<void>(HostUtilityCallbacks, kFreeArraySlot, reinterpret_cast<void**>(&array));
}
} // namespace

Variant FloatArray(const float* values, std::size_t count)
{
    std::optional<SafeArray> array = SafeArray::Create(VT_R4, {{uint32_t(count), 0}});
    if (!array)
        return {};
    if (count)
        std::memcpy(array->Bytes().data(), values, count * sizeof(float));
    return Variant(std::move(*array));
}

Variant PointTripleArray(const float* points, int32_t count)
{
    if (count < 1 || !points)
        return {};
    std::optional<SafeArray> array = SafeArray::Create(VT_R4, {{3, 0}, {uint32_t(count), 0}});
    if (!array)
        return {};
    std::memcpy(array->Bytes().data(), points, std::size_t(count) * 3 * sizeof(float));
    return Variant(std::move(*array));
}

Ref<DispatchObject> ShapeFromHost(int slot, int32_t handle)
{
    int32_t count = 0;
    const float* points = nullptr;
    if (CallHostSlot<int32_t>(HostModelCallbacks, slot, handle, &count, &points) == 0 || count <= 0 || !points)
        return {};
    Ref<CPoint2DCollection> shape(new CPoint2DCollection);
    shape->SetPoints(count, points);
    return shape;
}

HRESULT TakeHostPolygons(int32_t count, int32_t* pointCounts, float* points, Variant* result)
{
    std::optional<SafeArray> array;
    if (count > 0 && pointCounts && points) {
        array = SafeArray::Create(VT_DISPATCH, {{uint32_t(count), 0}});
        const float* next = points;
        for (int32_t i = 0; array && i < count; ++i) {
            Ref<CPoint2DCollection> polygon(new CPoint2DCollection);
            for (int32_t point = 0; point < pointCounts[i]; ++point, next += 2)
                polygon->AddPoint(next[0], next[1]);
            array->Put(std::size_t(i), Variant(Ref<DispatchObject>(polygon)));
        }
    }
    GiveBack(pointCounts);
    GiveBack(points);
    if (array)
        *result = Variant(std::move(*array));
    return S_OK;
}

} // namespace dmconn
