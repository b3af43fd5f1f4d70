#pragma once
// The hatch module's functions that draw and export hatched areas, looked up
// by name in the module the library loaded. Each group is found on its own:
// a group that is missing (module not loaded, a function absent) answers
// null, and is looked for again at the next use.
#include "Canvas.h"
#include "ElementGeometry.h"
#include "WallRecords.h"

#include <cstdint>

namespace dmconn {

// What the module needs to draw hatch lines on a canvas; shared with the
// stand-in host's module.
struct HatchDrawInfo {
    Canvas* canvas;
    const ViewTransform* view;  // a copy the caller owns
    float planScale;
    float angleDegrees;
    uint32_t reserved[3];
    uint32_t colour;  // 0x00BBGGRR
};

// Draws the hatch lines of a polygon (plan points) on the canvas.
using DmHatchFillPolygonFunction = int32_t (*)(uint32_t hatch, const float* points, int32_t count,
                                               const HatchDrawInfo* info);
DmHatchFillPolygonFunction HatchFillEntry();

// The module's handle of a hatch id; a handle of 0 is no hatch.
// 0 is success.
using DmHatchHandleFromHatchIDFunction = int32_t (*)(const HatchGuid* id, uint32_t* handle);
DmHatchHandleFromHatchIDFunction HatchHandleEntry();

// The lines of a polygon's hatch as pairs of plan points; 0 is success.
using DmHatchGetPolygonFillLinesFunction = int32_t (*)(uint32_t hatch, const float* points, int32_t count,
                                                       float angleDegrees, float** lines, int32_t* lineCount);
using DmHatchFreeDataFunction = void (*)(float** lines);
using DmHatchHatchStyleFromHatchIDFunction = int32_t (*)(HatchGuid id, uint32_t* style);

struct HatchExportEntries {
    DmHatchGetPolygonFillLinesFunction getPolygonFillLines;
    DmHatchFreeDataFunction freeData;
    DmHatchHatchStyleFromHatchIDFunction hatchStyleFromHatchID;
};
const HatchExportEntries* HatchExportEntryGroup();

// Hatch styles: outline only, or not filled.
constexpr uint32_t kHatchStyleOutlineOnly = 0x20000;
constexpr uint32_t kHatchStyleNotFilled = 0x10000;

} // namespace dmconn
