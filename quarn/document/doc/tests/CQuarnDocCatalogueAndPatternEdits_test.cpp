// The document's operations on the catalogue and on the pattern uses of
// the areas.
#include "doc/tests/DocumentTestSupport.h"
#include "doc/DocumentParts.h"

#include "area/CRectTileArea.h"
#include "pattern/CPattern.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/DocumentSetUp.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class DatabaseEditsTest : public ::testing::Test
{
protected:
    CQuarnDoc& Doc() { return *f.document; }
    const CQuarnDoc& Read() const { return *f.document; }

    DocumentFixture f;
};

// ---- The catalogue's current tile ----

// Tiles "a" to "d", all visible but those named in hidden.
class CatalogueStepTest : public DatabaseEditsTest
{
protected:
    void Fill(const QString& hidden)
    {
        CTileList& tiles = DocumentParts::CatalogueTiles(Doc());
        for (const QChar title : QStringLiteral("abcd")) {
            std::unique_ptr<CAreaTile> tile = pattern_test::MakeTile(Doc(), 100, 100);
            tile->title = title;
            tiles.Append(tile.release());
        }
        tiles.ShowAll();
        for (CAreaTile* tile = tiles.Head(); tile; tile = tile->next)
            tile->visible = !hidden.contains(tile->title);
    }
    QString Current() const
    {
        const CAreaTile* tile = Read().Catalogue().Tiles().Current();
        return tile ? tile->title : QStringLiteral("-");
    }
};

struct FirstVisibleCase
{
    const char* name;
    const char* hidden;
    const char* current;
};

class FirstVisibleTileTest : public CatalogueStepTest, public ::testing::WithParamInterface<FirstVisibleCase>
{};

TEST_P(FirstVisibleTileTest, TheFirstVisibleTileBecomesCurrent)
{
    Fill(QString::fromLatin1(GetParam().hidden));
    DocumentParts::CatalogueTiles(Doc()).SetCurrent(DocumentParts::CatalogueTiles(Doc()).Tail());
    Doc().Catalogue().MakeFirstVisibleTileCurrent();
    EXPECT_EQ(Current(), QString::fromLatin1(GetParam().current));
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstVisibleTileTest,
                         ::testing::Values(FirstVisibleCase{"AllVisible", "", "a"},
                                           FirstVisibleCase{"HeadHidden", "ab", "c"},
                                           FirstVisibleCase{"NoneVisible", "abcd", "-"}),
                         [](const auto& info) { return info.param.name; });

// Steps count visible tiles only, toward the tail when positive and toward
// the head when negative; no step leaves the current tile.
TEST_F(CatalogueStepTest, StepsCountTheVisibleTilesInEitherDirection)
{
    Fill(QStringLiteral("b"));
    Doc().Catalogue().MakeFirstVisibleTileCurrent();
    Doc().Catalogue().StepCatalogueTiles(2);
    EXPECT_EQ(Current(), QStringLiteral("d"));
    Doc().Catalogue().StepCatalogueTiles(0);
    EXPECT_EQ(Current(), QStringLiteral("d"));
    Doc().Catalogue().StepCatalogueTiles(-2);
    EXPECT_EQ(Current(), QStringLiteral("a"));
}

// ---- The areas' pattern uses ----

struct PatternUseCase
{
    const char* name;
    int32_t paveType;  // the area's laying before
    bool laidWithOther; // its pattern id names the other pattern, else the new one
    int32_t otherUses;  // afterwards
    int32_t newUses;
};

class PatternUseTest : public DatabaseEditsTest, public ::testing::WithParamInterface<PatternUseCase>
{
protected:
    void SetUp() override
    {
        other = DocumentSetUp(Doc()).AddPattern(std::make_unique<CPattern>(Doc()));
        laid = DocumentSetUp(Doc()).AddPattern(std::make_unique<CPattern>(Doc()));
        // One use each: this area's or another area's.
        other->usage = 1;
        laid->usage = 1;
    }

    CPattern* other = nullptr;
    CPattern* laid = nullptr;
};

// An area holds a use of a pattern only while it is laid with it: a stale
// id of another laying kind holds none, and the same pattern laid again
// keeps its one use.
TEST_P(PatternUseTest, LayingAnAreaWithAPatternMovesItsUse)
{
    const PatternUseCase& c = GetParam();
    CRectTileArea area(Doc());
    area.paveType = c.paveType;
    area.patternID = c.laidWithOther ? other->id : laid->id;
    Doc().LayAreaWithPattern(area, laid->id);
    EXPECT_EQ(area.patternID, laid->id);
    EXPECT_EQ(other->usage, c.otherUses);
    EXPECT_EQ(laid->usage, c.newUses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternUseTest,
    ::testing::Values(PatternUseCase{"FromAnotherPattern", CTileArea::kPattern, true, 0, 2},
                      PatternUseCase{"SamePatternAgain", CTileArea::kPattern, false, 1, 1},
                      PatternUseCase{"FromTilesWithAStaleId", CTileArea::kOneTile, true, 1, 2},
                      PatternUseCase{"FromNotLaid", CTileArea::kNotLaid, false, 1, 2}),
    [](const auto& info) { return info.param.name; });

// Only an area laid with a pattern gives a use back.
TEST_F(DatabaseEditsTest, OnlyAPatternLayingReleasesItsPattern)
{
    CPattern* pattern = DocumentSetUp(Doc()).AddPattern(std::make_unique<CPattern>(Doc()));
    pattern->usage = 2;
    CRectTileArea area(Doc());
    area.patternID = pattern->id;
    area.paveType = CTileArea::kTwoTiles;
    Doc().ReleaseAreaPattern(area);
    EXPECT_EQ(pattern->usage, 2);
    area.paveType = CTileArea::kPattern;
    Doc().ReleaseAreaPattern(area);
    EXPECT_EQ(pattern->usage, 1);
}

} // namespace
