/*
 * Converts between polygon collections and host shapes, and asks the shape module for a shape's
 * bounding box. The module's functions are reached through pointers that stay null until bound, so
 * each entry point goes through EnsureShapeBound before calling one. Towards the host, the records
 * borrow ring storage held here for the length of the call; from the host, the module's records
 * are copied into new objects and then freed.
 */
#include "ShapeModule.h"

#include "CPoly2DWithHoles.h"
#include "HostModuleBinding.h"

#include <vector>

namespace dmconn {

using namespace platform;

namespace {

constexpr uint32_t kModuleString = 34;

ModuleFunction g_boundingBox = nullptr;
ModuleFunction g_createPolHols = nullptr;
ModuleFunction g_freePolHols = nullptr;
ModuleFunction g_createFromPolHols = nullptr;
HostModuleBoundOnce g_module;

const ModuleFunctionSlot kFunctions[] = {
    {"gsBBox", &g_boundingBox},
    {"gsCreatePolHols", &g_createPolHols},
    {"gsFreePolHols", &g_freePolHols},
    {"gsCreateFromPolHols", &g_createFromPolHols},
};

// The points of a list as a ring.
std::vector<RingPoint> RingFromPoints(const CPoint2DCollection* points)
{
    std::vector<RingPoint> ring;
    if (!points)
        return ring;
    const std::vector<float>& pairs = points->GetPoints();
    // Takes whole pairs only: 5 floats give 2 points and the last float is dropped.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        ring.push_back({pairs[i], pairs[i + 1], 0});
    return ring;
}

Ref<CPoint2DCollection> PointsOfRing(const RingPoint* ring, int32_t count)
{
    Ref<CPoint2DCollection> points(new CPoint2DCollection);
    // A null ring gives an empty list rather than a null object, so a hole without points still
    // keeps its number.
    for (int32_t i = 0; ring && i < count; ++i)
        points->AddPoint(ring[i].x, ring[i].y);
    return points;
}

} // namespace

bool EnsureShapeBound()
{
    return g_module.Bind(kModuleString, kFunctions);
}

HRESULT ShapeBoundingBox(HostShape shape, float* minX, float* minY, float* maxX, float* maxY)
{
    if (!EnsureShapeBound())
        return E_FAIL;
    float min[2] = {};
    float max[2] = {};
    Bound<ShapeBoundingBoxFunction>(g_boundingBox)(shape, 0, min, max, 0, 0);
    *minX = min[0];
    *minY = min[1];
    *maxX = max[0];
    *maxY = max[1];
    return 1;
}

HostShape HostShapeFromPolygons(const CPoly2DWithHolesCollection* polygons)
{
    // Null is tested first, so a call without polygons does not trigger binding the module.
    if (!polygons || !EnsureShapeBound())
        return 0;
    // The rings stay here until the module has made the shape.
    struct Polygon {
        std::vector<std::vector<RingPoint>> rings;
        std::vector<RingPoint*> ringPointers;
        std::vector<int32_t> counts;
    };
    // Sized up front, so the reference to each entry and the storage its record points to stay put
    // while the later polygons are filled in.
    std::vector<Polygon> kept(polygons->Polygons().size());
    std::vector<PolHolRecord> records(kept.size(), PolHolRecord{});
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const CPoly2DWithHoles& polygon = *polygons->Polygons()[i];
        Polygon& own = kept[i];
        own.rings.push_back(RingFromPoints(polygon.Contur().Get()));
        // Holes are numbered from 1 because ring 0 is the contour.
        for (int32_t hole = 1; hole <= polygon.Count(); ++hole)
            own.rings.push_back(RingFromPoints(static_cast<CPoint2DCollection*>(polygon.Item(hole).Get())));
        // Pointers are gathered only once the polygon's rings are complete. A contour of 4 points
        // with one hole of 3 gives a ringCount of 2 and counts of 4 and 3; an empty ring goes out
        // as a null pointer with count 0.
        for (std::vector<RingPoint>& ring : own.rings) {
            own.ringPointers.push_back(ring.empty() ? nullptr : ring.data());
            own.counts.push_back(int32_t(ring.size()));
        }
        records[i] = {int32_t(own.rings.size()), 0, own.ringPointers.data(), own.counts.data()};
    }
    HostShape shape = 0;
    if (Bound<CreateFromPolHolsFunction>(g_createFromPolHols)(int32_t(records.size()), records.data(),
                                                              kShapeFromPolygonsMode, &shape) == 0)
        return 0;
    return shape;
}

HRESULT PolygonsFromHostShape(HostShape shape, float minSegLen, float maxError, Ref<DispatchObject>* polygons)
{
    if (!EnsureShapeBound())
        return E_FAIL;
    int32_t count = 0;
    PolHolRecord* records = nullptr;
    // Both 0 and 1 are success codes of an HRESULT, so a caller has to compare with 1 to know that
    // *polygons was set; a refusal leaves it untouched.
    if (Bound<CreatePolHolsFunction>(g_createPolHols)(shape, minSegLen, maxError, &count, &records) == 0)
        return 0;
    Ref<CPoly2DWithHolesCollection> collection(new CPoly2DWithHolesCollection);
    for (int32_t i = 0; records && i < count; ++i) {
        const PolHolRecord& record = records[i];
        // Skipped records leave no gap: the collection holds only the usable polygons, so its
        // positions can differ from the record indexes.
        if (record.ringCount < 1 || !record.rings || !record.pointCounts)
            continue;
        Ref<CPoly2DWithHoles> polygon(new CPoly2DWithHoles);
        polygon->SetContur(PointsOfRing(record.rings[0], record.pointCounts[0]));
        for (int32_t ring = 1; ring < record.ringCount; ++ring)
            polygon->SetHole(ring, PointsOfRing(record.rings[ring], record.pointCounts[ring]));
        collection->Add(polygon);
    }
    // Runs after the last ring has been copied, since the records and their rings belong to the
    // module.
    Bound<FreePolHolsFunction>(g_freePolHols)(&count, &records);
    *polygons = collection;
    return 1;
}

} // namespace dmconn
