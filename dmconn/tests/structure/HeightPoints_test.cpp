/*
 * Fills a collection of height points directly, with no fake host behind it, and checks it through
 * its dispatch interface. Items count from 1, an index outside the range answers an error code and
 * no object, and an enumerator hands the points out in the order they were given.
 */
#include "CLambdaHCollection.h"

#include "ModelHostTest.h"

#include "DomalDispids.h"
#include "EnumVariant.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;

// The first and the last height are equal, so only the lambdas tell the order of all three points.
const HeightPoint kPoints[] = {{0.0f, 2.5f}, {0.4f, 3.1f}, {1.0f, 2.5f}};

Ref<CLambdaHCollection> Points()
{
    Ref<CLambdaHCollection> points(new CLambdaHCollection);
    points->SetPoints(kPoints, 3);
    return points;
}

TEST(HeightPointsTest, ItemsAreTheHostsPointsInOrderAndOutsideIsAnError)
{
    const Ref<CLambdaHCollection> points = Points();
    const Ref<DispatchObject> second = Call(points, DISPID_VALUE, DISPATCH_METHOD, {Variant(2)}).AsObject();
    ASSERT_TRUE(second);
    EXPECT_EQ(Call(second, dispid::ILambdaH::Lambda, DISPATCH_PROPERTYGET).AsR4(), 0.4f);
    EXPECT_EQ(Call(second, dispid::ILambdaH::height, DISPATCH_PROPERTYGET).AsR4(), 3.1f);
    // With three points the valid items are 1 to 3, so 0 and 4 are the nearest misses on either
    // side.
    for (int32_t outside : {0, 4, -1}) {
        HRESULT code = S_OK;
        const Variant item = Call(points, DISPID_VALUE, DISPATCH_METHOD, {Variant(outside)}, &code);
        EXPECT_EQ(code, DISP_E_BADINDEX) << outside;
        EXPECT_FALSE(item.AsObject()) << outside;
    }
}

TEST(HeightPointsTest, ForEachYieldsThePointsInOrder)
{
    const Ref<DispatchObject> enumerator = Call(Points(), DISPID_NEWENUM, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(enumerator);
    Variant fetched(0);
    Variant result;
    // Asking for 5 of 3 elements answers S_FALSE, fewer than asked for; the number fetched comes
    // back through the by-reference argument.
    EXPECT_EQ(enumerator->Invoke(enumvariant::Next, DISPATCH_METHOD, {Variant(5), Variant::ByRef(&fetched)}, &result,
                                 nullptr),
              S_FALSE);
    std::vector<float> lambdas;
    const SafeArray* elements = result.AsArray();
    // A null array ends the loop at once, so a failed fetch shows as unequal lists and not as a
    // crash.
    for (std::size_t i = 0; elements && i < std::size_t(fetched.AsI4()); ++i)
        lambdas.push_back(Call(elements->At(i).AsObject(), dispid::ILambdaH::Lambda, DISPATCH_PROPERTYGET).AsR4());
    EXPECT_EQ(lambdas, std::vector<float>({0.0f, 0.4f, 1.0f}));
}

// A new collection, and one given no points, holds none.
TEST(HeightPointsTest, WithoutPointsEveryItemIsAnError)
{
    Ref<CLambdaHCollection> points = Points();
    // The null pointer outweighs the count of 2 and drops the three points held before.
    points->SetPoints(nullptr, 2);
    HRESULT code = S_OK;
    Call(points, DISPID_VALUE, DISPATCH_METHOD, {Variant(1)}, &code);
    EXPECT_EQ(code, DISP_E_BADINDEX);
    EXPECT_EQ(Call(points, dispid::ILambdaHCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 0);
}

} // namespace
} // namespace dmconn
