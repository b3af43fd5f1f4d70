#pragma once
// A list of points in the plan, in the order they were added: the outline
// of a 2D polygon, an element's custom marks, a wall's shape. The points are
// objects a client may hold and change; a polygon that listens hears of
// every Add and AddPoint at once.
#include "CPoint2DObject.h"
#include "EnumerableCollection.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace dmconn {

class CPoint2DCollection final : public EnumerableCollection {
public:
    CPoint2DCollection();

    int32_t Count() const override { return int32_t(m_points.size()); }
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;
    // A point that SetPoints replaced is no longer held.
    bool StillHolds(const platform::DispatchObject& item) const override { return IsAmong(m_points, item); }
    void AddPoint(float x, float y);
    // The points as (x, y) pairs.
    std::vector<float> GetPoints() const;
    // The same, clearing every point's modified flag.
    std::vector<float> TakePoints();
    // Replaces the points by count (x, y) pairs: the same count keeps the
    // point objects (clients holding them see the new values), another makes
    // new ones. The listener is not told.
    void SetPoints(int32_t count, const float* pairs);
    bool IsModified() const;
    // Told after every Add and AddPoint; none switches it off.
    void SetChangeCallback(std::function<void()> callback) { m_changed = std::move(callback); }

private:
    static const platform::DispatchInterface& Members();
    platform::HRESULT Add(platform::DispatchCall& call);
    platform::HRESULT AddPointMember(platform::DispatchCall& call);

    std::vector<platform::Ref<CPoint2DObject>> m_points;
    std::function<void()> m_changed;
};

} // namespace dmconn
