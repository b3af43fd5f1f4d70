/*
 * Turns host polygons, flat or in space, into the object's own lists of (x, y, z) points, one list
 * per contour. Both setters replace what was there and copy each point, so the host's arrays are
 * not needed afterwards.
 */
#include "CPolygon3DWithHoles.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CPolygon3DWithHoles::CPolygon3DWithHoles() : DispatchObject(&Members()) {}

// Walking the contours (current contour and point) comes with the 3D
// polygons' own members.
const DispatchInterface& CPolygon3DWithHoles::Members()
{
    static const DispatchInterface table =
        typelib::BuildDispatchInterface(*typelib::FindInterface("IPolygon3DWithHoles"), {});
    return table;
}

// A contour without its point array counts no points.
void CPolygon3DWithHoles::SetFrom2D(const PlanPolygonWithHoles& polygon, float z)
{
    m_contours.clear();
    for (int32_t c = 0; c < polygon.contourCount; ++c) {
        const float* points = polygon.contours ? polygon.contours[c] : nullptr;
        const int32_t count = points && polygon.pointCounts ? polygon.pointCounts[c] : 0;
        // The contour is added even when it has no points, so that positions here match the host's
        // contour numbers.
        Contour& contour = m_contours.emplace_back();
        // With z = 3, the floats 1, 2, 5, 2 and a count of 2 give (1, 2, 3) and (5, 2, 3).
        for (int32_t i = 0; i < count; ++i)
            contour.push_back({points[2 * i], points[2 * i + 1], z});
    }
}

void CPolygon3DWithHoles::SetFrom3D(int32_t contourCount, const float* const* contours, const int32_t* pointCounts)
{
    m_contours.clear();
    for (int32_t c = 0; c < contourCount; ++c) {
        const float* points = contours ? contours[c] : nullptr;
        const int32_t count = points && pointCounts ? pointCounts[c] : 0;
        Contour& contour = m_contours.emplace_back();
        // The points are three floats apart here, so point 2 starts at float 6.
        for (int32_t i = 0; i < count; ++i)
            contour.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
    }
}

} // namespace dmconn
