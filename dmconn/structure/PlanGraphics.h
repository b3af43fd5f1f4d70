#pragma once
// The 2D graphic objects the model hands out and takes: a polygon of plan
// points and a story's collection of 2D elements. Their classes are the
// graphic elements', which sit above the model; graphics2d hands over their
// factory when the host registers, so the model makes and reads them without
// knowing them.
#include "DispatchObject.h"

#include <cstdint>
#include <vector>

namespace dmconn {

struct PlanGraphicsFactory {
    // A new polygon of count (x, y) pairs (copied); no points for a count
    // below 1 or a null array.
    platform::Ref<platform::DispatchObject> (*newPolygon)(int32_t count, const float* pairs);
    // The points, as (x, y) pairs, of the library's own polygon ("IPolygon2D")
    // behind an argument; the refusals of OwnObjectArgument.
    platform::HRESULT (*polygonPoints)(const platform::Variant& argument, std::vector<float>* points);
    // A new, empty collection of the story's 2D elements.
    platform::Ref<platform::DispatchObject> (*newStoryElements)(int32_t story);
};

// Borrowed for the life of the process.
void SetPlanGraphicsFactory(const PlanGraphicsFactory* factory);

// Through the factory handed over; before that, null objects and E_NOTIMPL.
platform::Ref<platform::DispatchObject> NewPolygon(int32_t count, const float* pairs);
platform::HRESULT PolygonPointsArgument(const platform::Variant& argument, std::vector<float>* points);
platform::Ref<platform::DispatchObject> NewStoryElements(int32_t story);

} // namespace dmconn
