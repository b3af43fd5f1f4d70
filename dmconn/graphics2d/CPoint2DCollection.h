#pragma once
// A list of 2D points (x, y floats in model units) handed to clients and
// taken from them: wall shapes and plan polygons.
#include "DispatchObject.h"

#include <vector>

namespace dmconn {

class CPoint2DCollection final : public platform::DispatchObject {
public:
    CPoint2DCollection();

    // Replaces the points by a copy of count (x, y) pairs.
    void SetPoints(int32_t count, const float* points);
    void AddPoint(float x, float y);
    // The points as x, y pairs one after the other.
    const std::vector<float>& GetPoints() const { return m_points; }
    int32_t Count() const { return int32_t(m_points.size() / 2); }

private:
    static const platform::DispatchInterface& Members();

    std::vector<float> m_points;
};

} // namespace dmconn
