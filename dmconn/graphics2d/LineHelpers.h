#pragma once
// The host's helpers for one styled line of its own drawings: drawn on the
// record's device with the library's line styles, or written through the
// plan exporter. A line record that is not given, or one without a device
// or view when drawing, does nothing.
#include "HelperRecords.h"

#include <cstdint>

namespace dmconn {

// Flags of the drawn line.
namespace line_flag {
constexpr uint32_t kRed = 1;
constexpr uint32_t kGreyed = 2;  // wins over red
constexpr uint32_t kFixedScale = 4;  // 5000 device units a plan unit, y mirrored, plan scale 1
} // namespace line_flag

// The line under the flags, the library's plan scale standing for the view's scale.
void DrawLineRecord(const LineRecord& line, uint32_t flags, uint32_t planScale);

} // namespace dmconn

extern "C" {
__attribute__((visibility("default"))) void dqLinkKonstDrawOneLine(const dmconn::LineRecord* line);
__attribute__((visibility("default"))) void dqLinkKonstDrawOneLineEx(const dmconn::LineRecord* line, uint32_t flags);
// Width, style, colour and the segment, through the exporter of the running plan export.
__attribute__((visibility("default"))) void dqLinkKonstExportOneLine(const dmconn::LineRecord* line);
}
