#pragma once
// A plan polygon with holes: an outer contour and its holes, each a list of
// points of the library (Point2DCollection). A value object that clients
// build for free outlines (platforms, boxes) and get back from the host.
#include "CPoint2DCollection.h"
#include "EnumerableCollection.h"

#include <vector>

namespace dmconn {

class CPoly2DWithHoles final : public EnumerableCollection {
public:
    CPoly2DWithHoles();

    // The outer contour; null while none is set.
    const platform::Ref<CPoint2DCollection>& Contur() const { return m_contur; }
    void SetContur(platform::Ref<CPoint2DCollection> contur) { m_contur = std::move(contur); }
    // Sets hole index (from 1); the next index after the last appends one.
    // False for any other index.
    bool SetHole(int32_t index, platform::Ref<CPoint2DCollection> hole);

    // The holes.
    int32_t Count() const override { return int32_t(m_holes.size()); }
    // Hole index from 1; null out of range.
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;
    // A hole that SetHole replaced is no longer held.
    bool StillHolds(const platform::DispatchObject& item) const override { return IsAmong(m_holes, item); }

private:
    static const platform::DispatchInterface& Members();
    platform::HRESULT GetContur(platform::DispatchCall& call);
    platform::HRESULT PutContur(platform::DispatchCall& call);
    platform::HRESULT PutHole(platform::DispatchCall& call);

    platform::Ref<CPoint2DCollection> m_contur;
    std::vector<platform::Ref<CPoint2DCollection>> m_holes;
};

// A list of plan polygons with holes, in the order they were added.
class CPoly2DWithHolesCollection final : public EnumerableCollection {
public:
    CPoly2DWithHolesCollection();

    void Add(platform::Ref<CPoly2DWithHoles> polygon) { m_polygons.push_back(std::move(polygon)); }
    const std::vector<platform::Ref<CPoly2DWithHoles>>& Polygons() const { return m_polygons; }

    int32_t Count() const override { return int32_t(m_polygons.size()); }
    platform::Ref<platform::DispatchObject> Item(int32_t index) const override;

private:
    static const platform::DispatchInterface& Members();
    platform::HRESULT AddPolygon(platform::DispatchCall& call);

    std::vector<platform::Ref<CPoly2DWithHoles>> m_polygons;
};

} // namespace dmconn
