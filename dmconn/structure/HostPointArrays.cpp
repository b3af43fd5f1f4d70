/*
 * Turns the host's float and point arrays into automation values, vectors and point collections by
 * copying them. Arrays that a slot only lends are read and left alone, while the plan polygon
 * arrays are copied and then handed back through a host utility slot. A slot that fails or gives
 * no points yields an empty or null result, not an error code.
 */
#include "HostPointArrays.h"

#include "CPoint2DCollection.h"
#include "HostCallbackTables.h"

#include "SafeArray.h"

#include <cmath>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {
constexpr int kFreeArraySlot = 10;  // HostUtilityCallbacks: address of the array pointer

// Passes the address of the caller's own pointer, as the slot takes a pointer to a pointer; a null
// array makes no host call.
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
    // For a count of 0 the values may be null, and memcpy must not get a null pointer even for 0
    // bytes.
    if (count)
        std::memcpy(array->Bytes().data(), values, count * sizeof(float));
    return Variant(std::move(*array));
}

Variant PointTripleArray(const float* points, int32_t count)
{
    if (count < 1 || !points)
        return {};
    // The dimension of 3 comes first and varies fastest, so x, y and z of a point lie together and
    // the packed floats copy over in one block.
    std::optional<SafeArray> array = SafeArray::Create(VT_R4, {{3, 0}, {uint32_t(count), 0}});
    if (!array)
        return {};
    std::memcpy(array->Bytes().data(), points, std::size_t(count) * 3 * sizeof(float));
    return Variant(std::move(*array));
}

std::vector<float> HostPolyline3D(int slot, int32_t handle)
{
    int32_t count = 0;
    const float* points = nullptr;
    if (CallHostSlot<int32_t>(HostModelCallbacks, slot, handle, &count, &points) == 0 || count < 1 || !points)
        return {};
    return std::vector<float>(points, points + 3 * std::size_t(count));
}

float PolylineLength(const std::vector<float>& points)
{
    float length = 0;
    // Measures from each point back to the one before: 6 floats give one segment, 3 or none give
    // length 0.
    for (std::size_t i = 3; i + 2 < points.size(); i += 3) {
        const float dx = points[i] - points[i - 3];
        const float dy = points[i + 1] - points[i - 2];
        const float dz = points[i + 2] - points[i - 1];
        length += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return length;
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
        // next runs on across the polygons: with point counts 3 and 4, the second polygon starts
        // at float 6.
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

void GiveHostArrayBack(float*& array)
{
    GiveBack(array);
    array = nullptr;
}

} // namespace dmconn
