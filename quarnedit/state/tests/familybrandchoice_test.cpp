/*
 * Checks ChooseFamilyBrand through a table: each case holds a brand list, the choice made in it
 * and the brand, or nothing, that must come back. One parameterized body runs every case.
 */
#include "FamilyBrandChoice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const IdNameList kBrands = {{4, QStringLiteral("Keramo"), {}}, {9, QStringLiteral("ObkladyBrno"), {}}};

struct FamilyBrandCase {
    const char* name;
    IdNameList brands;
    bool existing;
    int selected;
    const char* typed;
    std::optional<FamilyBrand> expected;
};

// Makes a failing case print its name; without it GoogleTest would dump the struct's raw bytes.
void PrintTo(const FamilyBrandCase& c, std::ostream* out) { *out << c.name; }

class FamilyBrandChoiceTest : public testing::TestWithParam<FamilyBrandCase> {};

TEST_P(FamilyBrandChoiceTest, GivesTheBrandIdAndShortName)
{
    const FamilyBrandCase& c = GetParam();
    EXPECT_EQ(ChooseFamilyBrand(c.brands, c.existing, c.selected, QString::fromUtf8(c.typed)), c.expected);
}

// `selected` is a position in the list, not an id: position 1 gives id 9, and 2 is one past the
// end and gives nothing. Id -1 marks a typed name that no listed brand has.
INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyBrandChoiceTest,
    testing::Values(
        FamilyBrandCase{"ExistingBrandOfTheList", kBrands, true, 1, "", FamilyBrand{9, QStringLiteral("ObkladyBrno")}},
        FamilyBrandCase{"ExistingOutsideTheList", kBrands, true, 2, "", std::nullopt},
        FamilyBrandCase{"NewNameOfNoBrand", kBrands, false, 0, "Rako", FamilyBrand{-1, QStringLiteral("Rako")}},
        FamilyBrandCase{"NewNameOfABrandInOtherCase", kBrands, false, 0, "obkladybrno",
                        FamilyBrand{9, QStringLiteral("ObkladyBrno")}},
        FamilyBrandCase{"EmptyNewName", kBrands, false, 0, "", std::nullopt},
        FamilyBrandCase{"NoBrandsYet", {}, false, -1, "Nová", FamilyBrand{-1, QStringLiteral("Nová")}}),
    [](const testing::TestParamInfo<FamilyBrandCase>& info) { return std::string(info.param.name); });

} // namespace
