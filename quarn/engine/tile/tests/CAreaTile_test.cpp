/*
 * Checks CAreaTile against fake host roles, from its outline and symmetry through texture loading,
 * turned pictures and painting to comparisons and the icon. MakeTile puts a tile into the state
 * the tests start from, and most picture tests then call BuildScaledPicture, because
 * PrepareTurnedPicture does nothing without a scaled picture. Tests that set no database work on
 * the placeholder picture, so they need no files. Tables of named cases drive the parameterised
 * tests.
 */
#include "tile/CAreaTile.h"

#include "kernel/TileOutline.h"
#include "host/tests/FakeEngineRoles.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The cases fill this by position, so the order of the fields matters: {100, 50, 1, 10, true,
// false} is width, height, corner code, corner size, lRev, rRev.
struct TileShape
{
    float width = 300.0f;
    float height = 200.0f;
    uint8_t cornerCode = 0;
    int32_t cornerXY = 0;
    bool lRev = false;
    bool rRev = false;
};

// A tile as the document fills it from a file: outline, whole-millimetre
// size, square flag and symmetry.
std::unique_ptr<CAreaTile> MakeTile(AreaTileRoles host, const TileShape& shape)
{
    // The tile works through the host roles it is given, so the host has to outlive it; the tests
    // and fixtures declare the host first for that reason.
    auto tile = std::make_unique<CAreaTile>(host);
    tile->width = shape.width;
    tile->height = shape.height;
    tile->cornerCode = shape.cornerCode;
    tile->cornerXY = shape.cornerXY;
    tile->lRev = shape.lRev;
    tile->rRev = shape.rRev;
    tile->pixelWidth = static_cast<uint32_t>(shape.width);
    tile->pixelHeight = static_cast<uint32_t>(shape.height);
    tile->square = shape.width == shape.height;
    tile->BuildOutline();
    tile->GetSymmetry();
    return tile;
}

std::vector<CPoint2D> OutlineOf(const CAreaTile& tile)
{
    // Copies exactly count points; this outline is not closed, unlike the pixel outlines, which
    // repeat their first point.
    return std::vector<CPoint2D>(tile.outline, tile.outline + tile.count);
}

// ---- Outline and symmetry ----

struct OutlineCase
{
    std::string name;
    TileShape shape;
    std::vector<CPoint2D> outline;
    // In the table, 2 goes with shapes that a quarter turn maps onto themselves, 1 with those that
    // need a half turn, and 0 with those that neither turn restores.
    int32_t symmetry;
};

// GoogleTest finds this overload by argument type and prints the case name in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class TileOutlineCases : public testing::TestWithParam<OutlineCase> {};

TEST_P(TileOutlineCases, BuildsOutlineAndSymmetry)
{
    const OutlineCase& c = GetParam();
    FakeEngineRoles host;
    const auto tile = MakeTile(host, c.shape);
    EXPECT_EQ(OutlineOf(*tile), c.outline);
    EXPECT_EQ(tile->symmetry, c.symmetry);
}

// The expected points show how corners are coded: 1 is top left, 2 top right, 4 bottom right and 8
// bottom left, so 5 cuts two opposite corners. A plain cut of 10 at the top left gives (0, 10),
// (10, 0); with lRev it gives (10, 10), (0, 0), which sets the side in instead.
const OutlineCase kOutlineCases[] = {
    {"Rectangle", {300, 200}, {{0, 0}, {300, 0}, {300, 200}, {0, 200}}, 1},
    {"Square", {100, 100}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 2},
    {"AllCornersCutSquare",
     {100, 100, 15, 10},
     {{0, 10}, {10, 0}, {90, 0}, {100, 10}, {100, 90}, {90, 100}, {10, 100}, {0, 90}},
     2},
    {"TopLeftCutInverted", {100, 50, 1, 10, true, false}, {{10, 10}, {0, 0}, {100, 0}, {100, 50}, {0, 50}}, 0},
    {"RightSideSetIn",
     {100, 50, 6, 10, false, true},
     {{0, 0}, {100, 0}, {90, 10}, {90, 40}, {100, 50}, {0, 50}},
     0},
    {"BothSidesInvertedSquare",
     {100, 100, 15, 10, true, true},
     {{10, 10}, {0, 0}, {100, 0}, {90, 10}, {90, 90}, {100, 100}, {0, 100}, {10, 90}},
     1},
    {"OppositeCornersCut", {100, 50, 5, 10}, {{0, 10}, {10, 0}, {100, 0}, {100, 40}, {90, 50}, {0, 50}}, 1},
    {"AdjacentCornersCut", {100, 50, 3, 10}, {{0, 10}, {10, 0}, {90, 0}, {100, 10}, {100, 50}, {0, 50}}, 0},
};

// The generator turns each case name into part of the test name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(AreaTile, TileOutlineCases, testing::ValuesIn(kOutlineCases),
                         [](const auto& info) { return info.param.name; });

TEST(AreaTile, RectangleHasAHundredTwentyByEightyPreview)
{
    FakeEngineRoles host;
    const auto tile = MakeTile(host, {300, 200});
    tile->ComputePreviewSize();
    tile->BuildPixelOutline();
    EXPECT_EQ(tile->PreviewWidth(), 120);
    EXPECT_EQ(tile->PreviewHeight(), 80);
    // Both sides shrink by the same factor, 120 / 300 = 0.4. The outline runs through the last
    // pixels, 119 and 79, and ends on its first point.
    const std::vector<QPoint> expected{{0, 0}, {119, 0}, {119, 79}, {0, 79}, {0, 0}};
    EXPECT_EQ(tile->PreviewOutline(), expected);
}

// ---- Texture ----

class AreaTileTexture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // QImage::save does not create folders, so the path has to exist before the picture is
        // written.
        ASSERT_TRUE(QDir(root.path()).mkpath("Textures/kat/Kreta"));
        // The format differs from the 24-bit one expected after loading, so the conversion is
        // tested too.
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        ASSERT_TRUE(picture.save(root.path() + "/Textures/kat/Kreta/k30.png"));
        // This file really exists one level above the texture folder, so the case that climbs out
        // to it cannot fail merely because nothing is there.
        ASSERT_TRUE(picture.save(root.path() + "/outside.png"));
        host.settings.settings[{"Default paths", "TextureDir"}] = root.path() + "/Textures";
        host.catalogue.textureFolders[0] = "kat";
        tile = MakeTile(host, {300, 200});
    }

    QTemporaryDir root;
    FakeEngineRoles host;
    std::unique_ptr<CAreaTile> tile;
};

TEST_F(AreaTileTexture, LoadsThroughTheDatabasesTextureFolderAsTwentyFourBit)
{
    tile->databaseNumber = 0;
    // The folder on disk is Kreta; the other case and the backslash make the load depend on the
    // tolerant lookup.
    tile->textureFile = "KRETA\\k30.png";
    // The reported path is the plain join of its parts, with case and separators as stored; only
    // loading resolves them.
    EXPECT_EQ(tile->GetTexturePath(), root.path() + "/Textures\\kat\\KRETA\\k30.png");
    ASSERT_TRUE(tile->LoadTexture());
    EXPECT_EQ(tile->LoadedPicture().size(), QSize(60, 40));
    EXPECT_EQ(tile->LoadedPicture().format(), QImage::Format_BGR888);
    EXPECT_EQ(tile->LoadedPicture().pixelColor(5, 5), QColor(10, 200, 30));
}

struct PlaceholderCase
{
    std::string name;
    int32_t databaseNumber;
    QString textureFile;
    // Without an open database there is no path at all, while a missing or refused file still
    // reports the path that was tried.
    bool emptyPath;
    int32_t placeholder;
};

void PrintTo(const PlaceholderCase& c, std::ostream* os) { *os << c.name; }

class TexturePlaceholders : public AreaTileTexture, public testing::WithParamInterface<PlaceholderCase> {};

TEST_P(TexturePlaceholders, StandInForAMissingTexture)
{
    const PlaceholderCase& c = GetParam();
    tile->databaseNumber = c.databaseNumber;
    tile->textureFile = c.textureFile;
    EXPECT_EQ(tile->GetTexturePath().isEmpty(), c.emptyPath);
    // False means that the real texture was not loaded, yet the tile still holds a picture, the
    // placeholder.
    EXPECT_FALSE(tile->LoadTexture());
    const QImage expected = host.catalogue.ResourceBitmap(c.placeholder).convertToFormat(QImage::Format_BGR888);
    EXPECT_EQ(tile->LoadedPicture(), expected);
    EXPECT_EQ(tile->LoadedPicture().size(), QSize(48, 48));
}

const PlaceholderCase kPlaceholderCases[] = {
    {"NoDatabase", -1, "Kreta\\k30.png", true, CAreaTile::kPlaceholderNoDatabase},
    {"DatabaseNotOpen", 3, "Kreta\\k30.png", true, CAreaTile::kPlaceholderNoDatabase},
    {"FileMissing", 0, "Kreta\\k31.png", false, CAreaTile::kPlaceholderNotLoaded},
    {"PathLeavesTheTextureFolder", 0, "..\\..\\outside.png", false,
     CAreaTile::kPlaceholderNotLoaded},
};

INSTANTIATE_TEST_SUITE_P(AreaTile, TexturePlaceholders, testing::ValuesIn(kPlaceholderCases),
                         [](const auto& info) { return info.param.name; });

// The tiles of a project whose catalogue is missing hold one stand-in, not
// a picture each.
TEST_F(AreaTileTexture, TilesWithoutTheirTextureShareOneStandIn)
{
    const auto other = MakeTile(host, {100, 100});
    EXPECT_FALSE(tile->LoadTexture());
    EXPECT_FALSE(other->LoadTexture());
    // Equal pixels would not prove sharing; equal cache keys mean that both tiles refer to the
    // same image data.
    EXPECT_EQ(other->LoadedPicture().cacheKey(), tile->LoadedPicture().cacheKey());
}

// ---- Turned pictures ----

class TurnedPicture : public testing::Test
{
protected:
    FakeEngineRoles host;
};

TEST_F(TurnedPicture, AngleZeroKeepsTheScaledPicture)
{
    const auto tile = MakeTile(host, {300, 200});
    ASSERT_TRUE(tile->BuildScaledPicture());
    EXPECT_EQ(tile->ScaledPicture().size(), QSize(300, 200));
    // The unturned reference corner is the bottom left at the full height, 200, not at the last
    // row, 199.
    EXPECT_EQ(tile->PrepareTurnedPicture(0.0f, false), QPoint(0, 200));
    EXPECT_EQ(tile->TopLeftCorner(), QPoint(0, 0));
    EXPECT_EQ(tile->TurnedExtent(), QSize(300, 200));
    EXPECT_EQ(tile->TurnedPicture().size(), QSize(300, 200));
}

TEST_F(TurnedPicture, QuarterTurnIsTurnedOnceAndCached)
{
    const auto tile = MakeTile(host, {300, 200});
    ASSERT_TRUE(tile->BuildScaledPicture());
    EXPECT_EQ(tile->PrepareTurnedPicture(90.0f, false), QPoint(200, 300));
    // One pixel larger each way than 200 x 300, because a turned extent includes both ends.
    EXPECT_EQ(tile->TurnedPicture().size(), QSize(201, 301));
    EXPECT_EQ(tile->TurnedExtent(), QSize(201, 301));
    const std::vector<QPoint> turned{{0, 300}, {0, 0}, {200, 0}, {200, 300}, {0, 300}};
    EXPECT_EQ(tile->TurnedOutline(), turned);

    const qint64 picture = tile->TurnedPicture().cacheKey();
    EXPECT_EQ(tile->PrepareTurnedPicture(90.0f, false), QPoint(200, 300));
    // An unchanged cache key shows that the second call made no new picture.
    EXPECT_EQ(tile->TurnedPicture().cacheKey(), picture);
}

TEST_F(TurnedPicture, OutlineForAnotherAngleMakesThePictureStale)
{
    const auto tile = MakeTile(host, {300, 200});
    ASSERT_TRUE(tile->BuildScaledPicture());
    tile->PrepareTurnedPicture(0.0f, false);
    EXPECT_EQ(tile->PrepareTurnedOutline(90.0f, false), QPoint(200, 300));
    EXPECT_FALSE(tile->IsTurnedPictureValid());
    // The outline has moved on to 90 degrees, but the picture is still the one from angle 0; only
    // the flag tells them apart.
    EXPECT_EQ(tile->TurnedPicture().size(), QSize(300, 200));
    // The cached angle is already 90 here, so this call has to look at the validity flag as well,
    // or it would return with the old picture.
    tile->PrepareTurnedPicture(90.0f, false);
    EXPECT_TRUE(tile->IsTurnedPictureValid());
    EXPECT_EQ(tile->TurnedPicture().size(), QSize(201, 301));
}

struct ExtraTurnCase
{
    std::string name;
    TileShape shape;
    float effectiveAngle;
    QPoint referenceCorner;
};

void PrintTo(const ExtraTurnCase& c, std::ostream* os) { *os << c.name; }

class ExtraTurn : public TurnedPicture, public testing::WithParamInterface<ExtraTurnCase> {};

TEST_P(ExtraTurn, TurnsInsideTheFootprintOfAngleZero)
{
    const ExtraTurnCase& c = GetParam();
    const auto tile = MakeTile(host, c.shape);
    ASSERT_TRUE(tile->BuildScaledPicture());
    // For the rectangle the effective angle is 180 and the extent 301 x 201, so the corner is (301
    // - 1 - 300, 201 - 1) = (0, 200), the same as without the extra turn.
    EXPECT_EQ(tile->PrepareTurnedPicture(0.0f, true), c.referenceCorner);
    EXPECT_EQ(tile->CachedAngle(), c.effectiveAngle);
    EXPECT_EQ(tile->TopLeftCorner(), QPoint(0, 0));
}

const ExtraTurnCase kExtraTurnCases[] = {
    {"SquareByQuarter", {100, 100}, 90.0f, QPoint(0, 100)},
    {"RectangleByHalf", {300, 200}, 180.0f, QPoint(0, 200)},
};

INSTANTIATE_TEST_SUITE_P(AreaTile, ExtraTurn, testing::ValuesIn(kExtraTurnCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TurnedPicture, FreedPicturesAreBuiltAgainForTheSameAngle)
{
    const auto tile = MakeTile(host, {300, 200});
    ASSERT_TRUE(tile->BuildScaledPicture());
    tile->PrepareTurnedPicture(90.0f, false);
    tile->FreeImages();
    EXPECT_TRUE(tile->TurnedOutline().empty());
    ASSERT_TRUE(tile->BuildScaledPicture());
    // The same angle as before the release: had the cached angle survived FreeImages, this call
    // would return early and leave the outline empty.
    EXPECT_EQ(tile->PrepareTurnedOutline(90.0f, false), QPoint(200, 300));
    EXPECT_EQ(tile->TurnedOutline().size(), 5u);
}

TEST_F(TurnedPicture, TileWithoutExtentGetsAFlatPreview)
{
    const auto tile = MakeTile(host, {0, 0});
    tile->ComputePreviewSize();
    tile->BuildPixelOutline();
    EXPECT_EQ(tile->PreviewOutline(), std::vector<QPoint>(5, QPoint(0, 0)));
    // With both sides 0 the icon must be made without dividing by the longer side.
    EXPECT_TRUE(tile->MakeIcon());
}

TEST_F(TurnedPicture, WithoutScaledPictureNothingIsPrepared)
{
    const auto tile = MakeTile(host, {300, 200});
    EXPECT_EQ(tile->PrepareTurnedPicture(90.0f, false), QPoint(0, 0));
    // The angle keeps its starting value, so a later call, once a scaled picture exists, is not
    // mistaken for a repeat.
    EXPECT_EQ(tile->CachedAngle(), -1.0f);
}

TEST_F(TurnedPicture, TileRotationTurnsScaledPictureAndSize)
{
    const auto tile = MakeTile(host, {300, 200});
    tile->tileRotation = 90.0f;
    ASSERT_TRUE(tile->BuildScaledPicture());
    // The quarter turn swaps the stored size, which is then the turned one.
    EXPECT_EQ(tile->pixelWidth, 200u);
    EXPECT_EQ(tile->pixelHeight, 300u);
    EXPECT_EQ(tile->ScaledPicture().size(), QSize(200, 300));
    EXPECT_EQ(tile->scaledRotation, 90.0f);
    // Rebuilding starts from the swapped size and must leave it as it is; a second lasting swap
    // would give 300 x 200 here.
    ASSERT_TRUE(tile->RebuildScaledPicture());
    EXPECT_EQ(tile->ScaledPicture().size(), QSize(200, 300));
    // 90 and 270 degrees make a full turn, so the size returns to 300 x 200, and the cached angle
    // is reset because prepared pictures no longer fit.
    tile->TurnPicture(270.0f);
    EXPECT_EQ(tile->ScaledPicture().size(), QSize(300, 200));
    EXPECT_EQ(tile->CachedAngle(), -1.0f);
}

// A tile picture is one pixel per millimetre: a real slab keeps its
// pictures, a tile of tens of metres gets none (it is laid by its outline)
// instead of gigabytes.
struct PictureSizeCase
{
    const char* name;
    TileShape shape;
    float tileRotation;
    float layingAngle;
    bool pictured;
};

void PrintTo(const PictureSizeCase& c, std::ostream* os) { *os << c.name; }

class TilePictureSize : public TurnedPicture, public testing::WithParamInterface<PictureSizeCase>
{
};

TEST_P(TilePictureSize, IsBoundedWhateverTheTile)
{
    const PictureSizeCase& c = GetParam();
    const auto tile = MakeTile(host, c.shape);
    tile->tileRotation = c.tileRotation;
    EXPECT_EQ(tile->BuildScaledPicture(), c.pictured);
    EXPECT_EQ(!tile->ScaledPicture().isNull(), c.pictured);
    // Called even when there is no scaled picture; it must then leave the turned picture null as
    // well.
    tile->PrepareTurnedPicture(c.layingAngle, false);
    EXPECT_EQ(!tile->TurnedPicture().isNull(), c.pictured);
    CAreaTile copy(host);
    copy.CopyFrom(*tile);
    EXPECT_EQ(!copy.ScaledPicture().isNull(), c.pictured);
    // The width is widened before multiplying, so the product cannot overflow 32 bits. A null
    // picture counts as 0 pixels and passes.
    EXPECT_LE(int64_t(copy.ScaledPicture().width()) * copy.ScaledPicture().height(), int64_t{4096} * 4096);
}

// The limit is 4096 * 4096 = 16,777,216 pixels in total, not a length. The slab at 45 degrees
// needs about 3395 x 3395, some 11.5 million, and the 100,000 x 10 strip exactly one million, so
// both keep a picture; 82,000 x 82,000 is far above it.
const PictureSizeCase kPictureSizeCases[] = {
    {"LargestRealSlabLaidAt45", {3200, 1600}, 0.0f, 45.0f, true},
    {"EightyTwoMetreTileTurnedByADegree", {82'000, 82'000}, 1.0f, 0.0f, false},
    {"HundredMetreTileLaidAtADegree", {100'000, 100'000}, 0.0f, 1.0f, false},
    {"LongNarrowTile", {100'000, 10}, 0.0f, 0.0f, true},
};

INSTANTIATE_TEST_SUITE_P(AreaTile, TilePictureSize, testing::ValuesIn(kPictureSizeCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TurnedPicture, CopyTakesTheScaledPictureAndKeepsTheTrimCoefficient)
{
    const auto source = MakeTile(host, {300, 200});
    source->title = "Kréta";
    source->coefTrimm = 1.2f;
    ASSERT_TRUE(source->BuildScaledPicture());
    CAreaTile copy(host);
    copy.CopyFrom(*source);
    EXPECT_EQ(copy.title, "Kréta");
    // The copy stays at 1.0 although the source has 1.2: this field is not taken over.
    EXPECT_EQ(copy.coefTrimm, 1.0f);
    EXPECT_TRUE(copy.IsPreviewPrepared());
    EXPECT_EQ(copy.ScaledPicture(), source->ScaledPicture());
    EXPECT_EQ(copy.Compare(*source), 15);
}

// ---- Painting ----

TEST_F(TurnedPicture, PaintAtCountsWholeAndCutTiles)
{
    const auto tile = MakeTile(host, {300, 200});
    ASSERT_TRUE(tile->BuildScaledPicture());
    // Counting needs only the outline, so no turned picture is prepared and the painter may be
    // null.
    tile->PrepareTurnedOutline(0.0f, false);
    const CRegion area = CRegion::FromRect(QRect(0, 0, 1000, 1000));
    // Starts as true so that the first call has to write false itself.
    bool cut = true;
    EXPECT_TRUE(tile->PaintAt(nullptr, 100, 100, true, &area, cut));
    EXPECT_FALSE(cut);
    EXPECT_EQ(tile->PaintedOutline().front(), QPoint(100, 100));
    // At x = 900 the tile reaches to 1200, past the edge at 1000, so it counts but is cut; at 2000
    // it lies wholly outside and does not count.
    EXPECT_TRUE(tile->PaintAt(nullptr, 900, 100, true, &area, cut));
    EXPECT_TRUE(cut);
    EXPECT_FALSE(tile->PaintAt(nullptr, 2000, 100, true, &area, cut));
}

TEST_F(TurnedPicture, PaintAtCopiesThePictureInsideTheOutline)
{
    // Without this setting PaintAt draws only the outline, and the pixel checks inside the tile
    // would fail.
    host.settings.settings[{"Settings", "Color"}] = "1";
    // The top-left corner is cut by 6, so with the tile placed at (10, 10) that very pixel lies
    // outside the outline and stays white.
    auto tile = MakeTile(host, {20, 10, 1, 6});
    ASSERT_TRUE(tile->BuildScaledPicture());
    tile->PrepareTurnedPicture(0.0f, false);
    QImage target(40, 40, QImage::Format_BGR888);
    target.fill(Qt::white);
    QPainter painter(&target);
    bool cut = false;
    // False is the normal result when painting; only count mode reports whether the tile lies in
    // the area.
    EXPECT_FALSE(tile->PaintAt(&painter, 10, 10, false, nullptr, cut));
    painter.end();
    const QColor placeholder = host.catalogue.ResourceBitmap(CAreaTile::kPlaceholderNoDatabase).pixelColor(0, 0);
    EXPECT_EQ(target.pixelColor(25, 15), placeholder);
    EXPECT_EQ(target.pixelColor(10, 10), QColor(Qt::white)); // the cut corner
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
}

// ---- Comparisons ----

struct MatchCase
{
    std::string name;
    TileShape other;
    float angle;
    int32_t tileMask;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class TileMatches : public TurnedPicture, public testing::WithParamInterface<MatchCase> {};

TEST_P(TileMatches, MatchesTileByShapeSizeAndRotation)
{
    const MatchCase& c = GetParam();
    const auto tile = MakeTile(host, {300, 200});
    const auto other = MakeTile(host, c.other);
    EXPECT_EQ(tile->MatchesTile(*other, c.angle), c.tileMask);
}

// 8 occurs only in the rows with angle 0. The two quarter-turn rows differ just in the other
// tile's size, which decides 2: 200 x 300 matches 300 x 200 crosswise, while an equal 300 x 200
// does not.
const MatchCase kMatchCases[] = {
    {"SameTileSameAngle", {300, 200}, 0.0f, 15},
    {"HalfTurned", {300, 200}, 180.0f, 7},
    {"QuarterTurnedComparesCrosswise", {200, 300}, 90.0f, 7},
    {"QuarterTurnedSameSizeDiffers", {300, 200}, 90.0f, 5},
    {"OddAngleNeverSameSize", {300, 200}, 45.0f, 4},
    {"InvertedSideDiffers", {300, 200, 1, 10, true, false}, 0.0f, 8 | 4},
};

INSTANTIATE_TEST_SUITE_P(AreaTile, TileMatches, testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TurnedPicture, MatchesAtComparesSizesCrosswiseOnlyAcrossQuarterTurns)
{
    const auto tile = MakeTile(host, {300, 200});
    const auto turned = MakeTile(host, {200, 300});
    EXPECT_EQ(tile->MatchesAt(*turned, 90.0f, 0.0f) & CAreaTile::kSameSize, CAreaTile::kSameSize);
    // 90 and 270 degrees are a half turn apart, so the sizes are compared directly and 300 x 200
    // differs from 200 x 300.
    EXPECT_EQ(tile->MatchesAt(*turned, 90.0f, 270.0f) & CAreaTile::kSameSize, 0);
    // Two equal angles match in full even at 45 degrees, where MatchesTile, given 45 as its angle,
    // finds no equal size.
    EXPECT_EQ(tile->MatchesAt(*tile, 45.0f, 45.0f), 15);
}

// ---- Icon ----

TEST_F(TurnedPicture, IconIsThirtyPixelsAndLeavesNoPictureBehind)
{
    const auto tile = MakeTile(host, {300, 200});
    ASSERT_TRUE(tile->MakeIcon());
    EXPECT_EQ(tile->Icon().size(), QSize(30, 30));
    // The tile had no picture before, so the texture loaded for the icon must be gone again.
    EXPECT_TRUE(tile->LoadedPicture().isNull());
    const QColor placeholder = host.catalogue.ResourceBitmap(CAreaTile::kPlaceholderNoDatabase).pixelColor(0, 0);
    EXPECT_EQ(tile->Icon().pixelColor(15, 15), placeholder);
    // 28 x 19 centred: rows 5 to 23.
    EXPECT_EQ(tile->Icon().pixelColor(15, 2), QGuiApplication::palette().color(QPalette::Base));
}

} // namespace
