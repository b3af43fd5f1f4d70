/*
 * Checks how names yield catalogue data: a picture's name splits into width, height and
 * designation, and a folder's name gives the catalogue's name. The splitting cases run from one
 * table through a parameterised test, the folder cases directly.
 */
#include "CatalogPaths.h"
#include "PictureTree.h"

#include <gtest/gtest.h>

struct NameCase {
    const char* name;
    const char* picture;
    int32_t result;
    int32_t width;
    int32_t height;
    const char* designation;
};

class NameDimensions : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameDimensions, SplitsAtTheSeparators)
{
    const NameCase& c = GetParam();
    int32_t width = 0;
    int32_t height = 0;
    QString designation;
    EXPECT_EQ(ParseSizePrefix(QString::fromUtf8(c.picture), QStringLiteral("x"), QStringLiteral("_"), width, height,
                              designation),
              c.result);
    // A refused name is checked by its result alone, so the zeros and empty designation in the -1
    // rows are only fillers.
    if (c.result == 0) {
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(designation, QString::fromUtf8(c.designation));
    }
}

// In "12x3_4_5" the first underscore ends the height 3, and the later one stays in the designation
// "4_5". A zero width is refused just like a missing one.
INSTANTIATE_TEST_SUITE_P(Cases, NameDimensions,
                         ::testing::Values(NameCase{"Designation", "300x600_AB-12", 0, 300, 600, "AB-12"},
                                           NameCase{"FirstHeightSeparator", "12x3_4_5", 0, 12, 3, "4_5"},
                                           NameCase{"NoHeightSeparator", "300x600AB", -1, 0, 0, ""},
                                           NameCase{"ZeroWidth", "0x600_AB", -1, 0, 0, ""},
                                           NameCase{"NoWidth", "x600_A", -1, 0, 0, ""},
                                           NameCase{"NoSeparators", "AB-12", -1, 0, 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogNameOfFolder, CutsAtTheLastDot)
{
    EXPECT_EQ(CatalogNameOfFolder(QStringLiteral("Alfa.2024")), QStringLiteral("Alfa"));
    EXPECT_EQ(CatalogNameOfFolder(QStringLiteral("a.b.c")), QStringLiteral("a.b"));
    EXPECT_EQ(CatalogNameOfFolder(QStringLiteral("Alfa")), QStringLiteral("Alfa"));
}
