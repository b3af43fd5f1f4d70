/*
 * Checks the plan geometry objects both through their C++ methods and through Invoke, which
 * reaches the same members by their dispatch ids. Points are kept as one flat run of floats, two
 * for each point in the collection and the plain polygon and three in the polygon with holes. The
 * last is read through a cursor made of a current contour and a current point, so a test first
 * puts the indexes and then reads the coordinates. Get, Put and ContourArray wrap the Invoke calls
 * for that.
 */
#include "CPoint2DCollection.h"
#include "CPolygon2D.h"
#include "CPolygon3DWithHoles.h"

#include "DispatchInterface.h"
#include "DomalDispids.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;

TEST(PlanPointsTest, ACollectionKeepsItsPointsInOrderAndSetPointsReplacesThem)
{
    Ref<CPoint2DCollection> points(new CPoint2DCollection);
    Variant result;
    // The first point goes in through Invoke and the second through the C++ method; both must land
    // in the same list.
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
    // A negative count empties the collection instead of leaving the three old points in it.
    points->SetPoints(-1, three);
    EXPECT_EQ(points->Count(), 0);
}

TEST(PlanPointsTest, APolygonWithoutPointsGivesNoneAndKeepsACopyOfThoseItIsGiven)
{
    Ref<CPolygon2D> polygon(new CPolygon2D);
    EXPECT_TRUE(polygon->GetPointArray().empty());
    float square[] = {0, 0, 2, 0, 2, 2, 0, 2};
    polygon->SetPointArray(4, square);
    // Changing the caller's array afterwards shows whether the polygon copied it: through a
    // borrowed pointer the first value would read back as 9.
    square[0] = 9;
    EXPECT_EQ(polygon->GetPointArray(), std::vector<float>({0, 0, 2, 0, 2, 2, 0, 2}));
}

namespace Polygon3D = dispid::IPolygon3DWithHoles;

Variant Get(DispatchObject& object, DISPID member)
{
    Variant result;
    EXPECT_EQ(object.Invoke(member, DISPATCH_PROPERTYGET, {}, &result, nullptr), S_OK);
    return result;
}

// Hands the HRESULT back unchecked, unlike Get, because a refused index is one of the outcomes the
// tests expect.
HRESULT Put(DispatchObject& object, DISPID member, int32_t value)
{
    Variant result;
    return object.Invoke(member, DISPATCH_PROPERTYPUT, {Variant(value)}, &result, nullptr);
}

std::vector<float> ContourArray(DispatchObject& polygon)
{
    Variant result;
    EXPECT_EQ(polygon.Invoke(Polygon3D::GetContur, DISPATCH_METHOD, {}, &result, nullptr), S_OK);
    // A result without an array becomes an empty vector, so a caller cannot tell it from an array
    // without elements.
    const SafeArray* array = result.AsArray();
    if (!array)
        return {};
    std::vector<float> values;
    for (std::size_t i = 0; i < array->ElementCount(); ++i)
        values.push_back(array->At(i).AsR4());
    return values;
}

TEST(PlanPointsTest, A3DPolygonWithoutASetTakesAnyIndexAndReadsNothing)
{
    Ref<CPolygon3DWithHoles> polygon(new CPolygon3DWithHoles);
    // Without contours there is no range to check against, so 5 and even -2 are accepted, and the
    // reads that follow answer 0 instead of failing.
    EXPECT_EQ(Put(*polygon, Polygon3D::CurrentContur, 5), S_OK);
    EXPECT_EQ(Get(*polygon, Polygon3D::CurrentContur).AsI4(), 5);
    EXPECT_EQ(Put(*polygon, Polygon3D::CurrentPoint, -2), S_OK);
    EXPECT_EQ(Get(*polygon, Polygon3D::ConturCount).AsI4(), 0);
    EXPECT_EQ(Get(*polygon, Polygon3D::PointCount).AsI4(), 0);
    EXPECT_EQ(Get(*polygon, Polygon3D::x).AsR4(), 0.0f);
    EXPECT_TRUE(ContourArray(*polygon).empty());
}

// An outline of three points and a hole of two, walked point by point.
TEST(PlanPointsTest, A3DPolygonIsWalkedByItsCurrentContourAndPoint)
{
    const float outline[] = {0, 0, 3, 8, 0, 3, 8, 3, 5};
    const float hole[] = {1, 1, 3, 2, 1, 3};
    const float* const contours[] = {outline, hole};
    const int32_t counts[] = {3, 2};
    Ref<CPolygon3DWithHoles> polygon(new CPolygon3DWithHoles);
    polygon->SetFrom3D(2, contours, counts);
    EXPECT_EQ(Get(*polygon, Polygon3D::ConturCount).AsI4(), 2);
    // Indexes count from 0: with two contours 2 is the first bad index, and with the outline's
    // three points 3 is.
    EXPECT_EQ(Put(*polygon, Polygon3D::CurrentContur, 2), DISP_E_BADINDEX);
    EXPECT_EQ(Put(*polygon, Polygon3D::CurrentPoint, 3), DISP_E_BADINDEX);
    ASSERT_EQ(Put(*polygon, Polygon3D::CurrentPoint, 2), S_OK);
    // Point 2 of the outline starts at float 2 * 3 = 6, which gives 8, 3 and 5.
    EXPECT_EQ(Get(*polygon, Polygon3D::x).AsR4(), 8.0f);
    EXPECT_EQ(Get(*polygon, Polygon3D::y).AsR4(), 3.0f);
    EXPECT_EQ(Get(*polygon, Polygon3D::z).AsR4(), 5.0f);
    // The hole keeps the point index, which is out of its range.
    ASSERT_EQ(Put(*polygon, Polygon3D::CurrentContur, 1), S_OK);
    EXPECT_EQ(Get(*polygon, Polygon3D::CurrentPoint).AsI4(), 2);
    EXPECT_EQ(Get(*polygon, Polygon3D::PointCount).AsI4(), 2);
    EXPECT_EQ(Get(*polygon, Polygon3D::x).AsR4(), 0.0f);
    // The same index 2 that was kept through the change of contour is refused when put again,
    // because a put is checked against the hole's two points.
    EXPECT_EQ(Put(*polygon, Polygon3D::CurrentPoint, 2), DISP_E_BADINDEX);
    EXPECT_EQ(ContourArray(*polygon), std::vector<float>(std::begin(hole), std::end(hole)));
}

} // namespace
} // namespace dmconn
