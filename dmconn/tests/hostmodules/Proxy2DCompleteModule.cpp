// A 2D replacement module that has every function the library binds. Its
// blobs: a 32-bit polygon count, then per polygon a 32-bit point count and
// that many (x, y) floats. It counts the lists it freed.
#include "Blob2DRecords.h"

#include <cstdlib>
#include <cstring>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_freedLists = 0;
}

EXPORT int Convert2DBlobToPolsEx() { return 0; }
EXPORT int Free2DPolsEx() { return 0; }
EXPORT int Get2DBlobVersion() { return 1; }
EXPORT int Convert2DBlobToPolsEx2() { return 0; }
EXPORT int Free2DPolsEx2() { return 0; }

EXPORT int32_t Convert2DBlobToPols(const void* blob, const void*, int32_t* count, dmconn::BlobPolygon** list)
{
    const char* bytes = static_cast<const char*>(blob);
    std::memcpy(count, bytes, 4);
    bytes += 4;
    *list = static_cast<dmconn::BlobPolygon*>(std::calloc(std::size_t(*count), sizeof(dmconn::BlobPolygon)));
    for (int32_t i = 0; i < *count; ++i) {
        dmconn::BlobPolygon& polygon = (*list)[i];
        std::memcpy(&polygon.pointCount, bytes, 4);
        bytes += 4;
        auto* points = static_cast<dmconn::BlobPoint*>(std::malloc(std::size_t(polygon.pointCount) * 8));
        std::memcpy(points, bytes, std::size_t(polygon.pointCount) * 8);
        bytes += std::size_t(polygon.pointCount) * 8;
        polygon.points = points;
    }
    return 1;
}

EXPORT int32_t Free2DPols(int32_t count, dmconn::BlobPolygon** list)
{
    for (int32_t i = 0; i < count; ++i)
        std::free(const_cast<dmconn::BlobPoint*>((*list)[i].points));
    std::free(*list);
    *list = nullptr;
    ++g_freedLists;
    return 1;
}

EXPORT int FreedLists() { return g_freedLists; }
