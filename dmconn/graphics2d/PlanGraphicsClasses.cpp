/*
 * Supplies the model's factory with functions that make polygons and a story's element collection
 * and read a polygon's points back, gathered in one table that is handed over by address.
 */
#include "PlanGraphicsClasses.h"

#include "CGraphics2DCollection.h"
#include "CPolygon2D.h"
#include "ObjectArguments.h"
#include "PlanGraphics.h"

namespace dmconn {

using namespace platform;

namespace {

Ref<DispatchObject> NewPolygonOfPoints(int32_t count, const float* pairs)
{
    Ref<CPolygon2D> polygon(new CPolygon2D);
    // Without points the polygon is returned as constructed, not as null.
    if (count > 0 && pairs)
        polygon->SetPointArray(count, pairs);
    return polygon;
}

HRESULT PointsOfPolygonArgument(const Variant& argument, std::vector<float>* points)
{
    CPolygon2D* polygon = nullptr;
    // On a refusal the caller's points stay untouched.
    if (const HRESULT refusal = OwnObjectArgument(argument, "IPolygon2D", &polygon); refusal != S_OK)
        return refusal;
    *points = polygon->GetPointArray();
    return S_OK;
}

Ref<DispatchObject> NewElementsOfStory(int32_t story)
{
    Ref<CGraphics2DCollection> elements(new CGraphics2DCollection);
    elements->SetOwner(story, 0);
    return elements;
}

// Has static lifetime, so the address given to the factory stays valid.
constexpr PlanGraphicsFactory kPlanGraphicsClasses{&NewPolygonOfPoints, &PointsOfPolygonArgument, &NewElementsOfStory};

} // namespace

void RegisterPlanGraphicsClasses() { SetPlanGraphicsFactory(&kPlanGraphicsClasses); }

} // namespace dmconn
