#pragma once
// A polygon of the plan's 2D elements. So far it serves its points to the
// members that place objects by a polygon; its element data come with the
// 2D element table.
#include "CPoint2DCollection.h"

namespace dmconn {

class CPolygon2D final : public platform::DispatchObject {
public:
    CPolygon2D();

    // The points as (x, y) pairs; none while the polygon has no point
    // collection.
    std::vector<float> GetPointArray() const;
    // Replaces the points by a copy of count (x, y) pairs.
    void SetPointArray(int32_t count, const float* pairs);

private:
    static const platform::DispatchInterface& Members();

    platform::Ref<CPoint2DCollection> m_points;
};

} // namespace dmconn
