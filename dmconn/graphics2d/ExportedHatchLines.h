#pragma once
// The hatch lines of a polygon as the hatch module gives them for a plan
// export: pairs of plan points, one pair a line, given back to the module
// when this goes. Written after the outline, as segments in the hatch's
// colour with line style 0 and width index 0.
#include "HatchModuleEntries.h"
#include "PlanExport.h"

#include <cstdint>

namespace dmconn {

class ExportedHatchLines {
public:
    // The angle turns the hatch (degrees); no lines when the module fails.
    ExportedHatchLines(const HatchExportEntries& hatch, uint32_t handle, const float* points, int32_t count,
                       float angleDegrees);
    ~ExportedHatchLines();
    ExportedHatchLines(const ExportedHatchLines&) = delete;
    ExportedHatchLines& operator=(const ExportedHatchLines&) = delete;

    bool Empty() const { return !m_lines || m_pointCount <= 0; }
    void Write(const ExportColour& colour) const;

private:
    const HatchExportEntries& m_hatch;
    float* m_lines = nullptr;
    int32_t m_pointCount = 0;
};

} // namespace dmconn
