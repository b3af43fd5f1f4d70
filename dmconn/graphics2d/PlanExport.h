#pragma once
// The plan export of the library's 2D elements: between dqLinkExportBegin and
// dqLinkExportEnd the host's exporter takes each visible element as lines,
// polygons, ellipses and texts with pen and fill attributes; hatched areas
// are their outline followed by the hatch lines the hatch module computes.
#include <cstdint>

namespace dmconn {

// The host's exporter: 20 plain functions, each slot with its own arguments
// (colours are three floats 0..1, points two floats).
using ExporterFunction = void (*)();
constexpr int kExporterSlots = 20;
struct ExporterCallbacks {
    ExporterFunction functions[kExporterSlots];
};

struct ExportDescription {
    const char* name;
};

// A label as the exporter writes it (slot 13); lengths in metres on paper.
struct TextExportRecord {
    float x;
    float y;
    float height;
    float width;
    float angle;  // radians
    const char* faceName;
    int32_t alignment;  // 0 left, 1 centre, 2 right
    const char* text;  // in the host's code page
    uint32_t style;  // 1 bold, 2 italic, 4 underline
};

namespace exporter_slot {
constexpr int kLineStyle = 4;
constexpr int kLineWidth = 5;
constexpr int kLineColour = 6;
constexpr int kFillPattern = 7;
constexpr int kFillColour = 8;
constexpr int kSegment = 9;
constexpr int kPolyline = 10;
constexpr int kPolygonOutline = 11;
constexpr int kEllipseOutline = 12;
constexpr int kText = 13;
constexpr int kObject3D = 15;
constexpr int kPolygon = 18;
constexpr int kEllipse = 19;
} // namespace exporter_slot

constexpr int32_t kFillPatternSolid = 7;

// The exporter between begin and end; null outside an export.
const ExporterCallbacks* CurrentExporter();

// Calls a slot of the current exporter; nothing outside an export or for a slot the host left empty.
template<class... Args>
void CallExporter(int slot, Args... args)
{
    const ExporterCallbacks* exporter = CurrentExporter();
    if (exporter && exporter->functions[slot])
        reinterpret_cast<void (*)(Args...)>(exporter->functions[slot])(args...);
}

// A paper width in millimetres (exactly one of the standard widths, else 0)
// and in hundredths of a millimetre, as the exporter's width index 0..8.
int32_t LineWidthIndex(float millimetres);
int32_t LineWidthIndexOfHundredths(int32_t hundredths);
// A BorderStyle 0..6 as the exporter's pen style: 0 is no pen (5).
int32_t ExporterLineStyle(int32_t borderStyle);

// A colour 0x00BBGGRR as three floats 0..1.
struct ExportColour {
    float rgb[3];
};
ExportColour ExportColourOf(uint32_t colour);

} // namespace dmconn

extern "C" {
__attribute__((visibility("default"))) int32_t dqLinkExportBegin(const dmconn::ExportDescription* description,
                                                                const dmconn::ExporterCallbacks* callbacks);
__attribute__((visibility("default"))) void dqLinkExportEnd();
__attribute__((visibility("default"))) void dqLinkExportRegisterPlans();
__attribute__((visibility("default"))) void dqLinkExportRegisterPlan();
__attribute__((visibility("default"))) void dqLinkExportPlanBegin();
__attribute__((visibility("default"))) void dqLinkExportPlanEnd();
__attribute__((visibility("default"))) void dqLinkExport();
// Writes one visible element; nothing for an unknown handle.
__attribute__((visibility("default"))) void dqLinkExportKonstObj(uint32_t hostHandle);
}
