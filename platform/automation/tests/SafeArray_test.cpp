/*
 * Checks how a SafeArray is created, indexed, filled and laid out in memory. A table of element
 * types and bounds drives one parameterised test, which asks just whether Create yields an array.
 * The single tests then build small arrays, write elements by index list through PutElement, and
 * look at the result by storage position through At or Bytes.
 */
#include "SafeArray.h"

#include "DispatchObject.h"

#include <gtest/gtest.h>

#include <cstring>

#include <ostream>

namespace platform {
namespace {

struct CreateCase {
    const char* name;
    VARTYPE elementType;
    // Each bound is an element count followed by a lower bound, so {4, 1} covers the indices 1 to
    // 4.
    std::vector<SafeArrayBound> bounds;
    bool created;
};

void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.name; }

// TooManyElements asks for 2^13 * 2^12 = 2^25 one-byte elements. The multiplied case asks for
// 2^72, which wraps to 0 in 64 bits, so a plain product would look small. Two elements starting at
// 2147483647 would end at an index no signed 32-bit number holds.
const CreateCase kCreateCases[] = {
    {"FloatMatrix", VT_R4, {{4, 1}, {4, 1}}, true},
    {"EmptyDimension", VT_I4, {{0, 0}}, true},
    {"NoDimensions", VT_I4, {}, false},
    {"TooManyDimensions", VT_I4, std::vector<SafeArrayBound>(33, SafeArrayBound{1, 0}), false},
    {"TooManyElements", VT_UI1, {{1u << 13, 0}, {1u << 12, 0}}, false},
    {"UpperBoundPastLongRange", VT_I4, {{2, 2147483647}}, false},
    {"ElementsOverflowWhenMultiplied", VT_I4, {{1u << 24, 0}, {1u << 24, 0}, {1u << 24, 0}}, false},
    {"NoArrayOfEmpty", VT_EMPTY, {{1, 0}}, false},
    {"NoArrayOfReferences", VT_BYREF | VT_I4, {{1, 0}}, false},
};

class SafeArrayCreateTest : public ::testing::TestWithParam<CreateCase> {};

TEST_P(SafeArrayCreateTest, KeepsToItsLimits)
{
    const CreateCase& c = GetParam();
    EXPECT_EQ(SafeArray::Create(c.elementType, c.bounds).has_value(), c.created);
}

INSTANTIATE_TEST_SUITE_P(SafeArray, SafeArrayCreateTest, ::testing::ValuesIn(kCreateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeArrayTest, FirstIndexVariesFastestFromItsLowerBound)
{
    SafeArray array = *SafeArray::Create(VT_R4, {{4, 1}, {4, 1}});
    // Position is (2 - 1) + (1 - 1) * 4 = 1; for {1, 2} below it is 0 + 1 * 4 = 4.
    ASSERT_EQ(array.PutElement({2, 1}, Variant(2.5f)), S_OK);
    ASSERT_EQ(array.PutElement({1, 2}, Variant(7.0f)), S_OK);
    EXPECT_TRUE(array.At(1) == Variant(2.5f));
    EXPECT_TRUE(array.At(4) == Variant(7.0f));
    Variant value;
    EXPECT_EQ(array.GetElement({0, 1}, &value), DISP_E_BADINDEX);
    EXPECT_EQ(array.GetElement({5, 1}, &value), DISP_E_BADINDEX);
    EXPECT_EQ(array.GetElement({1}, &value), DISP_E_BADINDEX);
    EXPECT_EQ(array.GetElement({4, 4}, &value), S_OK);
}

TEST(SafeArrayTest, PutCoercesToTheElementType)
{
    SafeArray array = *SafeArray::Create(VT_R4, {{1, 0}});
    ASSERT_EQ(array.PutElement({0}, Variant(0.1)), S_OK);
    EXPECT_EQ(array.At(0).Type(), VT_R4);
    EXPECT_EQ(array.At(0).AsR4(), 0.1f);
    EXPECT_EQ(array.PutElement({0}, Variant(QString("x"))), DISP_E_TYPEMISMATCH);
}

// The element keeps the type of the value put in, so At reports VT_BSTR and not VT_VARIANT.
TEST(SafeArrayTest, VariantElementsTakeNoReferences)
{
    SafeArray array = *SafeArray::Create(VT_VARIANT, {{1, 0}});
    Variant variable(int32_t(1));
    EXPECT_EQ(array.PutElement({0}, Variant::ByRef(&variable)), DISP_E_BADVARTYPE);
    EXPECT_EQ(array.PutElement({0}, Variant(QString("x"))), S_OK);
    EXPECT_EQ(array.At(0).Type(), VT_BSTR);
}

// A 4 x 4 float matrix is 64 bytes in element order, as the host's matrices are.
TEST(SafeArrayTest, NumbersArePackedInStorageOrder)
{
    SafeArray matrix = *SafeArray::Create(VT_R4, {{4, 0}, {4, 0}});
    ASSERT_EQ(matrix.Bytes().size(), 64u);
    ASSERT_EQ(matrix.PutElement({1, 2}, Variant(3.5f)), S_OK);
    float stored = 0;
    // With lower bounds of 0, {1, 2} lies at 1 + 2 * 4 = 9, which is byte 36.
    std::memcpy(&stored, matrix.Bytes().data() + 9 * sizeof(float), sizeof stored);
    EXPECT_EQ(stored, 3.5f);
    EXPECT_TRUE(SafeArray::Create(VT_BSTR, {{2, 0}})->Bytes().empty());
}

} // namespace
} // namespace platform
