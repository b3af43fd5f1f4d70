#pragma once
// The host's helpers that write lists of its own filled polygons through the
// exporter of the running plan export: a closed polygon as a polygon with its
// own attributes, an open one as a polyline; a polygon filled with a hatch of
// the hatch module as the module says (outline only, a polygon with the
// hatch's style as pattern, or its outline followed by the hatch lines).
#include "HatchModuleEntries.h"
#include "HelperRecords.h"

#include <cstdint>

namespace dmconn {

// The hatch module's functions a hatch named by id is written with; without
// them such a polygon is not written.
struct HatchExportHelpers {
    const HatchExportEntries* lines;
    DmHatchHandleFromHatchIDFunction handleOf;
};
HatchExportHelpers BoundHatchExportHelpers();

// A record with usable points (see PolyRecordList.h).
void ExportPolyRecord(const PolyRecord& record);
void ExportPolyRecord2(const PolyRecord2& record, const HatchExportHelpers& hatch);

} // namespace dmconn

extern "C" {
// Nothing unless the context, a count and the records are given; the
// context is not used otherwise. With a matrix (16 floats) the points are
// written transformed.
__attribute__((visibility("default"))) void dqLinkKonstExportPolys(const void* context, int32_t count,
                                                                  dmconn::PolyRecord* records, const float* matrix);
__attribute__((visibility("default"))) void dqLinkKonstExportPolys2(const void* context, int32_t count,
                                                                   dmconn::PolyRecord2* records, const float* matrix);
}
