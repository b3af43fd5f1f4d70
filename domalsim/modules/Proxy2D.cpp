// Stand-in for the host's 2D replacement module. Its blobs are the stand-in
// host's own: a 32-bit polygon count, then per polygon a 32-bit point count
// and that many (x, y) float pairs, little-endian; the blob info is the
// blob's byte length. Convert2DBlobToPols turns one into the module's
// polygon list; the Ex forms and the version convert nothing. The library
// binds the seven functions by name at the environment call.
#include "Blob2DRecords.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using dmconn::BlobPoint;
using dmconn::BlobPolygon;

// Reads the next 32-bit word; false past the end.
bool ReadWord(const uint8_t* bytes, uint32_t length, uint32_t* offset, int32_t* word)
{
    if (*offset > length || length - *offset < 4)
        return false;
    std::memcpy(word, bytes + *offset, 4);
    *offset += 4;
    return true;
}

void FreeList(int32_t count, BlobPolygon* list)
{
    for (int32_t i = 0; list && i < count; ++i)
        std::free(const_cast<BlobPoint*>(list[i].points));
    std::free(list);
}

} // namespace

EXPORT int32_t Convert2DBlobToPolsEx() { return 0; }
EXPORT void Free2DPolsEx() {}
EXPORT int32_t Get2DBlobVersion() { return 0; }
EXPORT int32_t Convert2DBlobToPolsEx2() { return 0; }
EXPORT void Free2DPolsEx2() {}

// 0 for a blob that is not whole: counts below 0 or points past its end.
EXPORT int32_t Convert2DBlobToPols(const void* blob, const void* blobInfo, int32_t* count, BlobPolygon** list)
{
    if (!blob || !blobInfo || !count || !list)
        return 0;
    uint32_t length = 0;
    std::memcpy(&length, blobInfo, 4);
    const auto* bytes = static_cast<const uint8_t*>(blob);
    uint32_t offset = 0;
    int32_t polygons = 0;
    if (!ReadWord(bytes, length, &offset, &polygons) || polygons < 0 || uint64_t(polygons) * 4 > length)
        return 0;
    auto* polygonList = static_cast<BlobPolygon*>(std::calloc(std::size_t(polygons) + 1, sizeof(BlobPolygon)));
    for (int32_t i = 0; i < polygons; ++i) {
        int32_t points = 0;
        if (!ReadWord(bytes, length, &offset, &points) || points < 0
            || uint64_t(points) * sizeof(BlobPoint) > uint64_t(length - offset)) {
            FreeList(i, polygonList);
            return 0;
        }
        auto* copy = static_cast<BlobPoint*>(std::malloc(std::size_t(points) * sizeof(BlobPoint) + 1));
        std::memcpy(copy, bytes + offset, std::size_t(points) * sizeof(BlobPoint));
        offset += uint32_t(points) * sizeof(BlobPoint);
        polygonList[i].pointCount = points;
        polygonList[i].points = copy;
    }
    *count = polygons;
    *list = polygonList;
    return 1;
}

EXPORT int32_t Free2DPols(int32_t count, BlobPolygon** list)
{
    if (list) {
        FreeList(count, *list);
        *list = nullptr;
    }
    return 1;
}
