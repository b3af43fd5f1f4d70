/*
 * Forwards polygon and story element requests through one process-wide factory pointer, which is
 * null until SetPlanGraphicsFactory runs.
 */
#include "PlanGraphics.h"

namespace dmconn {

using namespace platform;

namespace {

// The graphic elements' classes; none before graphics2d hands them over.
const PlanGraphicsFactory* g_planGraphics = nullptr;

} // namespace

// Keeps the pointer without copying the table, so the table must outlive every later call.
void SetPlanGraphicsFactory(const PlanGraphicsFactory* factory) { g_planGraphics = factory; }

Ref<DispatchObject> NewPolygon(int32_t count, const float* pairs)
{
    return g_planGraphics ? g_planGraphics->newPolygon(count, pairs) : Ref<DispatchObject>();
}

HRESULT PolygonPointsArgument(const Variant& argument, std::vector<float>* points)
{
    // Cleared before the factory check, so E_NOTIMPL never leaves old points behind.
    points->clear();
    return g_planGraphics ? g_planGraphics->polygonPoints(argument, points) : E_NOTIMPL;
}

Ref<DispatchObject> NewStoryElements(int32_t story)
{
    return g_planGraphics ? g_planGraphics->newStoryElements(story) : Ref<DispatchObject>();
}

} // namespace dmconn
