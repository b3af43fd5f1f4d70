/*
 * Checks the text VariantToStr gives for a Variant: a table covers plain values, and two single
 * tests cover a null pointer and a by-reference value. Values without a text, such as Null or an
 * array, are expected to give an empty string.
 */
#include "VariantText.h"

#include "SafeArray.h"
#include "Variant.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct VariantTextCase {
    const char* name;
    Variant value;
    QString text;
};

void PrintTo(const VariantTextCase& c, std::ostream* os) { *os << c.name; }

class VariantToStrTest : public ::testing::TestWithParam<VariantTextCase> {};

TEST_P(VariantToStrTest, GivesTheTextOfAFieldValue)
{
    const VariantTextCase& c = GetParam();
    // QString compares a null and an empty string as equal, so rows expecting QString() accept
    // either.
    EXPECT_EQ(VariantToStr(&c.value), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, VariantToStrTest,
    ::testing::Values(
        VariantTextCase{"Empty", Variant(), QString()},
        VariantTextCase{"Null", Variant::Null(), QString()},
        VariantTextCase{"Text", Variant(QStringLiteral("Dlažba")), QStringLiteral("Dlažba")},
        VariantTextCase{"Integer", Variant(int32_t(-42)), QStringLiteral("-42")},
        VariantTextCase{"DecimalPointWhateverTheLocale", Variant(2.5), QStringLiteral("2.5")},
        VariantTextCase{"ArrayHasNoText", Variant(*SafeArray::Create(VT_I4, {{2, 0}})), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VariantToStr, NoValueGivesAnEmptyText)
{
    EXPECT_TRUE(VariantToStr(nullptr).isEmpty());
}

TEST(VariantToStr, ReadsThroughAReference)
{
    Variant field(QStringLiteral("Série A"));
    // The reference holds the address of field, so field has to outlive it.
    const Variant reference = Variant::ByRef(&field);
    EXPECT_EQ(VariantToStr(&reference), QStringLiteral("Série A"));
}

} // namespace
