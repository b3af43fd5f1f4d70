#pragma once
// The host's helpers that draw lists of its own filled polygons with the
// library's line styles: GDI pens for thin or plain outlines, the library's
// dashes for wide styled ones, brushes for solid and hatch-brush fills, and
// (second form) the hatch module for hatches named by id. Pens and brushes
// are made and deleted per polygon; the device is left as it was found.
#include "HatchModuleEntries.h"
#include "HelperRecords.h"

#include <cstdint>

namespace dmconn {

namespace poly_mode {
constexpr int32_t kNormal = 0;
constexpr int32_t kHighlighted = 1;  // outline in the selection colour
constexpr int32_t kDisabled = 2;  // dimmed, except where the print settings keep colours
} // namespace poly_mode

struct PolyDrawRequest {
    Canvas* canvas;
    ViewTransform view;
    int32_t mode;
    uint32_t planScale;
};

// The hatch module's functions a hatch named by id is drawn with; a missing
// one leaves the hatch out.
struct HatchDrawingEntries {
    DmHatchHandleFromHatchIDFunction handleOf;
    DmHatchFillPolygonFunction fill;
};
HatchDrawingEntries BoundHatchDrawingEntries();

// A record with usable points (see PolyRecordList.h).
void DrawPolyRecord(const PolyDrawRequest& request, const PolyRecord& record);
void DrawPolyRecord2(const PolyDrawRequest& request, const PolyRecord2& record, const HatchDrawingEntries& hatch);

} // namespace dmconn

extern "C" {
// Nothing unless the device, the view, a count and the records are given;
// with a matrix (16 floats) the points are drawn transformed.
__attribute__((visibility("default"))) void dqLinkKonstDrawPolys(dmconn::Canvas* canvas, const dmconn::ViewTransform* view,
                                                                int32_t count, dmconn::PolyRecord* records, int32_t mode,
                                                                const float* matrix);
__attribute__((visibility("default"))) void dqLinkKonstDrawPolys2(dmconn::Canvas* canvas,
                                                                 const dmconn::ViewTransform* view, int32_t count,
                                                                 dmconn::PolyRecord2* records, int32_t mode,
                                                                 const float* matrix);
}
