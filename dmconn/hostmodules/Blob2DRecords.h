#pragma once
// The host's 2D replacement blobs as polygons: the module's list of
// polygons, shared with the stand-in host's module.
#include <cstdint>

namespace dmconn {

struct BlobPoint {
    float x, y;
};

// One polygon of the module's list.
struct BlobPolygon {
    int32_t hostWords[3];
    int32_t pointCount;
    const BlobPoint* points;
};

using ConvertBlobFunction = int32_t (*)(const void* blob, const void* blobInfo, int32_t* count, BlobPolygon** list);
using FreeBlobPolygonsFunction = int32_t (*)(int32_t count, BlobPolygon** list);

} // namespace dmconn
