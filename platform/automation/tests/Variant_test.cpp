/*
 * Checks the conversions, references, copies and comparisons of Variant. A table of source, target
 * type and expected outcome drives ChangeType; the single tests then write and read through
 * references, change a copied array and compare objects. Results are mostly judged with Variant's
 * own ==, so a change to that operator affects nearly every test here.
 */
#include "Variant.h"

#include "DispatchObject.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {
namespace {

struct ChangeTypeCase {
    const char* name;
    Variant source;
    VARTYPE type;
    HRESULT expectedResult;
    // Compared just when expectedResult is a success; failing rows leave it empty.
    Variant expected;
};

void PrintTo(const ChangeTypeCase& c, std::ostream* os) { *os << c.name; }

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The overflow rows lie outside
// their targets: 3e9 is above 2147483647, -1 is below 0, and 1e300 is beyond the largest float.
// FloatWidensExactly expects double(0.1f), which is not the double 0.1. Spaces around a number are
// accepted, a decimal comma is not.
const ChangeTypeCase kChangeTypeCases[] = {
    {"HalfRoundsToEvenDown", Variant(2.5), VT_I4, S_OK, Variant(int32_t(2))},
    {"HalfRoundsToEvenUp", Variant(3.5), VT_I4, S_OK, Variant(int32_t(4))},
    {"NegativeHalfRoundsToEven", Variant(-2.5), VT_I2, S_OK, Variant::I2(-2)},
    {"TooLargeForLong", Variant(3e9), VT_I4, DISP_E_OVERFLOW, Variant()},
    {"NegativeForByte", Variant(int32_t(-1)), VT_UI1, DISP_E_OVERFLOW, Variant()},
    {"TooLargeForFloat", Variant(1e300), VT_R4, DISP_E_OVERFLOW, Variant()},
    {"DoubleNarrowsToFloat", Variant(0.1), VT_R4, S_OK, Variant(0.1f)},
    {"FloatWidensExactly", Variant(0.1f), VT_R8, S_OK, Variant(double(0.1f))},
    {"TextToLongInCLocale", Variant(QString(" 12 ")), VT_I4, S_OK, Variant(int32_t(12))},
    {"TextWithDecimalPoint", Variant(QString("1.5")), VT_R8, S_OK, Variant(1.5)},
    {"TextThatIsNoNumber", Variant(QString("1,5")), VT_R8, DISP_E_TYPEMISMATCH, Variant()},
    {"NullIsNoNumber", Variant::Null(), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
    {"EmptyIsZero", Variant(), VT_I4, S_OK, Variant(int32_t(0))},
    {"EmptyIsEmptyText", Variant(), VT_BSTR, S_OK, Variant(QString(""))},
    {"TrueIsMinusOne", Variant(true), VT_I4, S_OK, Variant(int32_t(-1))},
    {"NonZeroIsTrue", Variant(int32_t(7)), VT_BOOL, S_OK, Variant::Bool(VARIANT_TRUE)},
    {"LongToText", Variant(int32_t(-42)), VT_BSTR, S_OK, Variant(QString("-42"))},
    {"FloatToText", Variant(1.25f), VT_BSTR, S_OK, Variant(QString("1.25"))},
    {"NumberIsNoObject", Variant(int32_t(1)), VT_DISPATCH, DISP_E_TYPEMISMATCH, Variant()},
    {"VariantTakesAsItIs", Variant::Null(), VT_VARIANT, S_OK, Variant::Null()},
};

class ChangeTypeTest : public ::testing::TestWithParam<ChangeTypeCase> {};

TEST_P(ChangeTypeTest, CoercesLikeAutomationArguments)
{
    const ChangeTypeCase& c = GetParam();
    Variant result;
    EXPECT_EQ(Variant::ChangeType(c.source, c.type, &result), c.expectedResult);
    if (Succeeded(c.expectedResult)) {
        EXPECT_TRUE(result == c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Variant, ChangeTypeTest, ::testing::ValuesIn(kChangeTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VariantTest, ReferenceKeepsTheTypeOfItsVariable)
{
    Variant variable(int32_t(1));
    const Variant reference = Variant::ByRef(&variable);
    EXPECT_EQ(reference.Type(), VT_BYREF | VT_I4);
    // The value is coerced to the variable's own type, so the double 2.0 arrives as the long 2.
    EXPECT_EQ(reference.SetReferenced(Variant(2.0)), S_OK);
    EXPECT_TRUE(variable == Variant(int32_t(2)));
    EXPECT_EQ(reference.SetReferenced(Variant(QString("x"))), DISP_E_TYPEMISMATCH);
    // A refused assignment must leave the earlier value in place.
    EXPECT_TRUE(variable == Variant(int32_t(2)));
}

TEST(VariantTest, ReferenceToVariantTakesAnyType)
{
    Variant variable(int32_t(1));
    const Variant reference = Variant::ByRefVariant(&variable);
    EXPECT_EQ(reference.Type(), VT_BYREF | VT_VARIANT);
    EXPECT_EQ(reference.SetReferenced(Variant(QString("text"))), S_OK);
    EXPECT_TRUE(variable == Variant(QString("text")));
    // The variable accepts other types but no reference; stored as it is, this one would make the
    // variable refer to itself.
    EXPECT_EQ(reference.SetReferenced(reference), E_INVALIDARG);
}

TEST(VariantTest, ChangeTypeReadsThroughReference)
{
    Variant variable(1.5f);
    Variant result;
    EXPECT_EQ(Variant::ChangeType(Variant::ByRef(&variable), VT_R8, &result), S_OK);
    // 1.5 is exact in both float and double, so widening leaves no difference to allow for.
    EXPECT_TRUE(result == Variant(1.5));
}

TEST(VariantTest, CopyOfArrayIsDeep)
{
    Variant original(*SafeArray::Create(VT_I4, {{2, 0}}));
    Variant copy = original;
    ASSERT_EQ(copy.AsArray()->PutElement({1}, Variant(int32_t(9))), S_OK);
    // New elements start at zero, so a 9 here would mean that both variants share one array.
    EXPECT_TRUE(original.AsArray()->At(1) == Variant(int32_t(0)));
    EXPECT_FALSE(copy == original);
}

TEST(VariantTest, ObjectsCompareByIdentity)
{
    const Ref<DispatchObject> first(new DispatchObject);
    const Ref<DispatchObject> second(new DispatchObject);
    EXPECT_TRUE(Variant(first) == Variant(first));
    EXPECT_FALSE(Variant(first) == Variant(second));
    // The object is the same, but VT_UNKNOWN and VT_DISPATCH values are not equal.
    EXPECT_FALSE(Variant(first) == Variant::Unknown(first));
}

} // namespace
} // namespace platform
