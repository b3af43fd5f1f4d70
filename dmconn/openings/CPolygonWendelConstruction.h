#pragma once
// The construction of a polygonal spiral stair: its run along a polygon of
// up to 30 points and its railing, kept by the host's stair component. A
// new construction holds its two records itself until CreateStairCase gives
// them to a new stair of the component; one handed out by a staircase works
// on the component's stair from the start. The points are kept relative to
// the origin, the polygon's first point.
#include "StairRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <functional>
#include <memory>

namespace dmconn {

class CPolygonWendelConstruction final : public platform::DispatchObject {
public:
    CPolygonWendelConstruction();

    // Works on the component's stair of a placed staircase.
    void Bind(int32_t stair, int32_t stairCase, float originX, float originY);

private:
    static constexpr int kUpdateStairCaseSlot = 258;  // HostModelCallbacks (staircase, &origin)

    using Change = std::function<void(SpiralRailingRecord&, SpiralStairRecord&)>;

    static const platform::DispatchInterface& Members();
    template<class Record, class Value>
    static platform::DispatchHandler Getter(std::size_t offset);
    template<class Record, class Value>
    static platform::DispatchHandler Putter(std::size_t offset);

    // Reads the records (the component's or the held ones) and, with
    // write, changes them and gives them back to the component.
    // E_NOTIMPL without the component, E_FAIL when it refuses.
    platform::HRESULT Access(const Change& change, bool write);
    // After a change of the points or the newel object: the host redraws
    // the placed staircase.
    void UpdatePlaced();

    platform::HRESULT GetNewelObjectName(platform::DispatchCall& call);
    platform::HRESULT PutNewelObjectName(platform::DispatchCall& call);
    platform::HRESULT GetPolygon(platform::DispatchCall& call);
    platform::HRESULT SetPolygon(platform::DispatchCall& call);
    platform::HRESULT CreateStairCase(platform::DispatchCall& call);

    struct HeldRecords {
        SpiralRailingRecord railing{};
        SpiralStairRecord spiral{};
    };
    std::unique_ptr<HeldRecords> m_held;  // a new construction's, made at the first use
    int32_t m_stair = 0;  // the component's, 0 while new
    int32_t m_stairCase = 0;  // the host's placed staircase
    float m_origin[2] = {0, 0};
};

} // namespace dmconn
