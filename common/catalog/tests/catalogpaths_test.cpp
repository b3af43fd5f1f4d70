/*
 * Checks the functions that take apart and build catalogue paths and names, working on text alone,
 * with both backslash and slash separators. Two case tables each drive one parameterised test. A
 * PathCase carries its call as a lambda, so functions with different arguments share one test
 * body; a SizeCase carries inputs and outputs, because ParseSizePrefix returns several values.
 */
#include "CatalogPaths.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct PathCase {
    const char* name;
    std::function<QString()> call;
    QString expected;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class CatalogPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(CatalogPaths, GivesTheExpectedText)
{
    EXPECT_EQ(GetParam().call(), GetParam().expected);
}

// Static storage lets the lambdas below use it without a capture. It has no trailing separator;
// one case passes a root that has one.
const QString root = "D:\\Textures";

// LastThreeFolders needs a fourth separator from the end, past position 0: "x\b\f\s\p.jpg" has it
// at 1 and gives "b\f\s\", while "\b\f\s\p.jpg" has it at 0 and gives nothing.
// RelativeTextureFolder matches the root with case and up to a separator, and otherwise falls back
// to the last three folders, so "d:\textures\A\B\C\D\x.jpg" gives "B\C\D\". SafePathComponent
// swaps characters one for one, and keeps dots unless the name is nothing but dots.
INSTANTIATE_TEST_SUITE_P(CatalogPaths, CatalogPaths, ::testing::Values(
    PathCase{"JpgNameReplacesExtension", [] { return MakeJpgName("tile.old.png"); }, "tile.old.jpg"},
    PathCase{"JpgNameWithoutDot", [] { return MakeJpgName("tile"); }, ".jpg"},
    PathCase{"FileTitle", [] { return FileTitleOfPath("C:\\a\\b\\Bílá 20x20.jpg"); }, "Bílá 20x20"},
    PathCase{"FileTitleWithoutFolder", [] { return FileTitleOfPath("name.jpg"); }, "name"},
    PathCase{"FileTitleWithoutDotIsEmpty", [] { return FileTitleOfPath("C:\\a.b\\name"); }, ""},
    PathCase{"FileTitleOfSlashPath", [] { return FileTitleOfPath("/home/u/x.y.jpg"); }, "x.y"},
    PathCase{"Folder", [] { return FolderOfPath("C:\\a\\b.jpg"); }, "C:\\a"},
    PathCase{"FolderWithoutSeparator", [] { return FolderOfPath("b.jpg"); }, ""},
    PathCase{"LastThreeFolders", [] { return LastThreeFolders("C:\\root\\brand\\family\\serie\\picture.jpg"); },
             "brand\\family\\serie\\"},
    PathCase{"LastThreeFoldersOfSlashPath", [] { return LastThreeFolders("/data/root/B/F/S/p.jpg"); }, "B/F/S/"},
    PathCase{"LastThreeFoldersOfShortPathIsEmpty", [] { return LastThreeFolders("C:\\a\\b.jpg"); }, ""},
    PathCase{"LastThreeFoldersNeverCountsPositionZero", [] { return LastThreeFolders("\\b\\f\\s\\p.jpg"); }, ""},
    PathCase{"LastThreeFoldersWithExactlyFour", [] { return LastThreeFolders("x\\b\\f\\s\\p.jpg"); }, "b\\f\\s\\"},
    PathCase{"RelativeUnderRoot", [] { return RelativeTextureFolder("D:\\Textures\\BrandA\\F1\\S1\\x.jpg", root); },
             "BrandA\\F1\\S1\\"},
    PathCase{"RelativeDirectlyInRootIsEmpty", [] { return RelativeTextureFolder("D:\\Textures\\x.jpg", root); }, ""},
    PathCase{"RelativeRootInOtherCaseFallsBack",
             [] { return RelativeTextureFolder("d:\\textures\\A\\B\\C\\D\\x.jpg", root); }, "B\\C\\D\\"},
    PathCase{"RelativeNeedsSeparatorAfterRoot",
             [] { return RelativeTextureFolder("D:\\TexturesX\\B\\F\\S\\x.jpg", root); }, "B\\F\\S\\"},
    PathCase{"RelativeRootWithTrailingSeparator",
             [] { return RelativeTextureFolder("D:\\Textures\\B\\F\\x.jpg", "D:\\Textures\\"); }, "B\\F\\"},
    PathCase{"RelativeOfSlashPaths",
             [] { return RelativeTextureFolder("/srv/tex/B/F/S/x.jpg", "/srv/tex"); }, "B/F/S/"},
    PathCase{"SafeComponentKeepsAPlainName", [] { return SafePathComponent("Rio Bílá 2.0"); }, "Rio Bílá 2.0"},
    PathCase{"SafeComponentReplacesSeparatorsAndDrive",
             [] { return SafePathComponent("C:\\x/..\\y"); }, "C__x_.._y"},
    PathCase{"SafeComponentReplacesReservedAndControl",
             [] { return SafePathComponent(QStringLiteral("a*b?c\"d<e>f|g\th")); }, "a_b_c_d_e_f_g_h"},
    PathCase{"SafeComponentReplacesInvisibleLetters",
             [] { return SafePathComponent(QStringLiteral("Rio\u202Egpj\u200B\u0085")); }, "Rio_gpj__"},
    PathCase{"SafeComponentDotsOnly", [] { return SafePathComponent(".."); }, "__"},
    PathCase{"SafeComponentEmpty", [] { return SafePathComponent(""); }, "_"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
    const char* name;
    QString text;
    int32_t result;
    int32_t width;
    int32_t height;
    QString rest;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class SizePrefix : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizePrefix, SplitsNameIntoSizeAndRest)
{
    // Start values that no parsed text here yields, so a case expecting -7 and "untouched" asserts
    // that the outputs were not written.
    int32_t width = -7, height = -7;
    QString rest = "untouched";
    EXPECT_EQ(ParseSizePrefix(GetParam().text, "x", "_", width, height, rest), GetParam().result);
    EXPECT_EQ(width, GetParam().width);
    EXPECT_EQ(height, GetParam().height);
    EXPECT_EQ(rest, GetParam().rest);
}

// A result of -1 does not always mean untouched outputs: "300x0_Grey" fails for its zero height
// but still writes 300, 0 and "Grey", whereas a missing separator writes nothing. A negative
// height passes, as -5 does. Only the first "_" splits, so "a_b" stays whole, and 99999999999 is
// held at the int32_t maximum, 2147483647.
INSTANTIATE_TEST_SUITE_P(CatalogPaths, SizePrefix, ::testing::Values(
    SizeCase{"WidthHeightRest", "300x600_Grey", 0, 300, 600, "Grey"},
    SizeCase{"ZeroHeight", "300x0_Grey", -1, 300, 0, "Grey"},
    SizeCase{"NoSeparatorsNoOutputs", "Grey", -1, -7, -7, "untouched"},
    SizeCase{"NoSecondSeparatorNoOutputs", "300x600", -1, -7, -7, "untouched"},
    SizeCase{"LeadingBlanksAndSign", " +20x-5_a_b", 0, 20, -5, "a_b"},
    SizeCase{"DigitsStopAtOtherCharacters", "20cmx30cm_t", 0, 20, 30, "t"},
    SizeCase{"HugeNumberSaturates", "99999999999x1_t", 0, 2147483647, 1, "t"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
