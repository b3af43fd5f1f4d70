/*
 * Checks how plan points are stored and handed back as flat x, y lists. Points enter a collection
 * through dispatch calls or directly and land in the same list, while a polygon takes a whole
 * array at once. Counts are in points, so the arrays hold twice as many floats.
 */
#include "CPoint2DCollection.h"
#include "CPolygon2D.h"

#include "DispatchInterface.h"
#include "DomalDispids.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;

TEST(PlanPointsTest, ACollectionKeepsItsPointsInOrderAndSetPointsReplacesThem)
{
    Ref<CPoint2DCollection> points(new CPoint2DCollection);
    Variant result;
    ASSERT_EQ(points->Invoke(dispid::IPoint2DCollection::AddPoint, DISPATCH_METHOD, {Variant(1.5f), Variant(2.0f)},
                             &result, nullptr),
              S_OK);
    points->AddPoint(-3.0f, 4.0f);
    ASSERT_EQ(points->Invoke(dispid::IPoint2DCollection::Count, DISPATCH_PROPERTYGET, {}, &result, nullptr), S_OK);
    EXPECT_EQ(result.AsI4(), 2);
    EXPECT_EQ(points->GetPoints(), std::vector<float>({1.5f, 2.0f, -3.0f, 4.0f}));
    const float three[] = {0, 0, 1, 0, 1, 1};
    points->SetPoints(3, three);
    EXPECT_EQ(points->Count(), 3);
    EXPECT_EQ(points->GetPoints(), std::vector<float>(std::begin(three), std::end(three)));
    // A negative count is taken as an empty list, so the old points go and the array is not read.
    points->SetPoints(-1, three);
    EXPECT_EQ(points->Count(), 0);
}

TEST(PlanPointsTest, APolygonWithoutPointsGivesNoneAndKeepsACopyOfThoseItIsGiven)
{
    Ref<CPolygon2D> polygon(new CPolygon2D);
    EXPECT_TRUE(polygon->GetPointArray().empty());
    float square[] = {0, 0, 2, 0, 2, 2, 0, 2};
    polygon->SetPointArray(4, square);
    // Changing the caller's array afterwards shows that the polygon does not keep a pointer to it.
    square[0] = 9;
    EXPECT_EQ(polygon->GetPointArray(), std::vector<float>({0, 0, 2, 0, 2, 2, 0, 2}));
}

} // namespace
} // namespace dmconn
