// The host's 2D replacement blobs, converted by its module: forwarders of
// the module's functions and one conversion that flattens the module's
// polygons into two arrays of the library's (freed with dqLinkFree2DPols).
// Without the module every export answers 0.
#include "Blob2DRecords.h"
#include "DomalExports.h"
#include "Proxy2DBinding.h"

#include <cstdlib>
#include <cstring>

using namespace dmconn;

namespace {

// A polygon of more points than a 16-bit count holds is refused.
constexpr int32_t kMaxPolygonPoints = 65535;

using Forwarder = int32_t (*)(void*, void*, void*, void*);
using FreeForwarder = int32_t (*)(void*, void**);
using VersionFunction = int32_t (*)(void*, void*);

// The cast is unchecked, so Function must match the module's real signature for that name. Callers
// test the result for null before they call it.
template<class Function>
Function Bound(const char* name)
{
    return reinterpret_cast<Function>(Proxy2DFunction(name));
}

// Only c may be null and is passed on as it is; a null a, b or d answers 0 without a call.
int32_t Forward(const char* name, void* a, void* b, void* c, void* d)
{
    const Forwarder forward = Bound<Forwarder>(name);
    return forward && a && b && d ? forward(a, b, c, d) : 0;
}

int32_t ForwardFree(const char* name, void* a, void** b)
{
    const FreeForwarder release = Bound<FreeForwarder>(name);
    return release && a && b && *b ? release(a, b) : 0;
}

} // namespace

extern "C" {

int32_t dqLinkConvert2DBlobToPols(const void* blob, const void* blobInfo, int32_t* totalPoints,
                                  int32_t* polygonCount, BlobPoint** points, uint16_t** counts)
{
    const auto convert = Bound<ConvertBlobFunction>("Convert2DBlobToPols");
    const auto release = Bound<FreeBlobPolygonsFunction>("Free2DPols");
    // Both functions are required before anything is converted, since the module's polygons go
    // back through release.
    if (!convert || !release || !blob || !blobInfo || !totalPoints || !polygonCount || !points || !counts)
        return 0;
    *points = nullptr;
    *counts = nullptr;
    int32_t count = 0;
    BlobPolygon* list = nullptr;
    if (!convert(blob, blobInfo, &count, &list) || count <= 0 || !list)
        return 0;
    // Gives back both the library's counts array and the module's polygons. The points array is
    // still null whenever this runs, because its allocation is the last step that can fail.
    const auto fail = [&] {
        std::free(*counts);
        *counts = nullptr;
        *polygonCount = 0;
        release(count, &list);
        return 0;
    };
    *polygonCount = count;
    *counts = static_cast<uint16_t*>(std::calloc(std::size_t(count), sizeof(uint16_t)));
    if (!*counts)
        return fail();
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        // A null array is refused even with a count of 0. The upper limit keeps the cast to
        // uint16_t exact.
        if (!list[i].points || list[i].pointCount < 0 || list[i].pointCount > kMaxPolygonPoints)
            return fail();
        (*counts)[i] = uint16_t(list[i].pointCount);
        total += list[i].pointCount;
    }
    *totalPoints = int32_t(total);
    *points = static_cast<BlobPoint*>(std::calloc(std::size_t(total) + 1, sizeof(BlobPoint)));
    // The extra element keeps the request above zero bytes when all polygons are empty, so null
    // means that the allocation failed.
    if (!*points)
        return fail();
    // Polygons are laid end to end: counts of 3 and 4 give a total of 7, and the second polygon
    // starts at index 3.
    BlobPoint* next = *points;
    for (int32_t i = 0; i < count; ++i) {
        std::memcpy(next, list[i].points, std::size_t(list[i].pointCount) * sizeof(BlobPoint));
        next += list[i].pointCount;
    }
    release(count, &list);
    return 1;
}

// Frees what the conversion took from std::calloc, so it needs no module and answers 1 even for
// nulls. Clearing the pointers makes a repeated call do nothing.
int32_t dqLinkFree2DPols(BlobPoint** points, uint16_t** counts)
{
    if (points && *points) {
        std::free(*points);
        *points = nullptr;
    }
    if (counts && *counts) {
        std::free(*counts);
        *counts = nullptr;
    }
    return 1;
}

// Unlike the other forwarders, this one passes its arguments on unchecked, null included.
int32_t dqLinkGet2DBlobVersion(void* a, void* b)
{
    const VersionFunction version = Bound<VersionFunction>("Get2DBlobVersion");
    return version ? version(a, b) : 0;
}

int32_t dqLinkConvert2DBlobToPolsEx(void* a, void* b, void* c, void* d)
{
    return Forward("Convert2DBlobToPolsEx", a, b, c, d);
}

int32_t dqLinkConvert2DBlobToPolsEx2(void* a, void* b, void* c, void* d)
{
    return Forward("Convert2DBlobToPolsEx2", a, b, c, d);
}

int32_t dqLinkFree2DPolsEx(void* a, void** b) { return ForwardFree("Free2DPolsEx", a, b); }
int32_t dqLinkFree2DPolsEx2(void* a, void** b) { return ForwardFree("Free2DPolsEx2", a, b); }

} // extern "C"
