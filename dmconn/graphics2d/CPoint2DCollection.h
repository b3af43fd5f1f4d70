#pragma once
// A list of points in the plan, in the order they were added: the outline
// of a 2D polygon, a wall's shape.
#include "DispatchObject.h"

#include <cstdint>
#include <vector>

namespace dmconn {

class CPoint2DCollection final : public platform::DispatchObject {
public:
    CPoint2DCollection();

    int32_t Count() const { return int32_t(m_points.size() / 2); }
    void AddPoint(float x, float y);
    // The points as (x, y) pairs.
    const std::vector<float>& GetPoints() const { return m_points; }
    // Replaces the points by count (x, y) pairs.
    void SetPoints(int32_t count, const float* pairs);

private:
    static const platform::DispatchInterface& Members();

    std::vector<float> m_points;  // x, y pairs
};

} // namespace dmconn
