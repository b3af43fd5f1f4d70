/*
 * Fetches a polygon's hatch lines from the hatch module on construction, sends them to the
 * exporter on request and returns the memory on destruction.
 */
#include "ExportedHatchLines.h"

namespace dmconn {

ExportedHatchLines::ExportedHatchLines(const HatchExportEntries& hatch, uint32_t handle, const float* points,
                                       int32_t count, float angleDegrees)
    : m_hatch(hatch)
{
    // A failure zeroes the count only; a buffer the module did set is still given back.
    if (hatch.getPolygonFillLines(handle, points, count, angleDegrees, &m_lines, &m_pointCount) != 0)
        m_pointCount = 0;
}

ExportedHatchLines::~ExportedHatchLines()
{
    if (m_lines)
        m_hatch.freeData(&m_lines);
}

void ExportedHatchLines::Write(const ExportColour& colour) const
{
    using Point = const float*;
    CallExporter(exporter_slot::kLineColour, Point(colour.rgb));
    CallExporter(exporter_slot::kLineStyle, int32_t(0));
    CallExporter(exporter_slot::kLineWidth, int32_t(0));
    // With 5 points, segments 0-1 and 2-3 are written and the unpaired last point is dropped.
    for (int32_t i = 0; i + 1 < m_pointCount; i += 2)
        CallExporter(exporter_slot::kSegment, Point(m_lines + 2 * i), Point(m_lines + 2 * i + 2));
}

} // namespace dmconn
