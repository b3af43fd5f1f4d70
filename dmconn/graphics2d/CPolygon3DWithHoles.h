#pragma once
// A polygon with holes in space: its outer contour and its holes, each a
// list of (x, y, z) points. Made from a story's outline polygons at the
// story's height.
#include "HostRecords.h"

#include "DispatchObject.h"

#include <array>
#include <vector>

namespace dmconn {

class CPolygon3DWithHoles final : public platform::DispatchObject {
public:
    using Contour = std::vector<std::array<float, 3>>;

    CPolygon3DWithHoles();

    // Copies the contours of the host's plan polygon, every point at height z.
    void SetFrom2D(const PlanPolygonWithHoles& polygon, float z);
    // Copies the contours of a host polygon in space, (x, y, z) per point.
    void SetFrom3D(int32_t contourCount, const float* const* contours, const int32_t* pointCounts);
    const std::vector<Contour>& Contours() const { return m_contours; }

private:
    static const platform::DispatchInterface& Members();

    std::vector<Contour> m_contours;
};

} // namespace dmconn
