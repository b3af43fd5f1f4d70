#pragma once
// A polygon with holes in space: its outer contour and its holes, each a
// list of (x, y, z) points. Made from a story's outline polygons at the
// story's height or from a roof face; clients walk it by a current contour
// and a current point. Until a set is given, any index is taken and every
// coordinate reads 0.
#include "HostRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

    const Contour* CurrentContour() const;
    float Coordinate(std::size_t axis) const;
    platform::HRESULT PutCurrentContour(platform::DispatchCall& call);
    platform::HRESULT PutCurrentPoint(platform::DispatchCall& call);
    platform::HRESULT GetContourArray(platform::DispatchCall& call);

    bool m_hasSet = false;
    std::vector<Contour> m_contours;
    int32_t m_currentContour = 0;
    int32_t m_currentPoint = 0;
};

} // namespace dmconn
