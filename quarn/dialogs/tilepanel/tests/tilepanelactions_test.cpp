/*
 * Runs the tile panel's actions on a small test project and checks what they do to areas, pattern
 * use counts, messages and beeps. A test typically adds areas and sets the catalogue's current
 * tile, then calls an action on an object from Actions(), whose hooks report back into the
 * fixture's fields. Several tests go on to restore the undo buffer and compare the same area with
 * its state before the action. Two tables of cases drive the refusal rules for a primary tile and
 * the movement of pattern uses.
 */
#include "tilepanel/TilePanelActions.h"

#include "testsupport/LayingTestProject.h"

#include "area/CDecorating.h"
#include "doc/DocumentSetUp.h"
#include "doc/parts/DocumentCatalogue.h"

#include <utility>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A project whose catalogue's current tile is the panel's tile.
class TilePanelActionsTest : public ::testing::Test
{
protected:
    void SetCurrentTile(int32_t width, int32_t height)
    {
        DocumentSetUp(p.doc).SetCatalogueTile(LayingTestProject::Tile(p.doc, width, height));
    }
    // Each call builds a new actions object on the same document. The hooks capture the fixture,
    // so redraws adds up over several calls and patternMode is read when the hook runs; the
    // returned object must not outlive the fixture.
    TilePanelActions Actions(float rotation = 0.0f)
    {
        TilePanelViewHooks hooks;
        hooks.isPatternMode = [this] { return patternMode; };
        hooks.redraw = [this] { ++redraws; };
        // Keeps only the tile's address, which lets a test check that the very tile of the
        // catalogue was passed on.
        hooks.addPatternArea = [this](const CAreaTile& tile) { addedToPattern = &tile; };
        TilePanelActions actions(p.doc, hooks);
        actions.SetActionRotation(rotation);
        return actions;
    }
    // The primary tile is 100 x 100, the same size the tests make current before they add a
    // secondary tile to such an area.
    CRectTileArea* OneTileArea(QRect corners, bool addToSelection = false)
    {
        CRectTileArea* area = p.AddArea(corners, true, addToSelection);
        area->SetPrimaryTile(*LayingTestProject::Tile(p.doc, 100, 100));
        area->paveType = CTileArea::kOneTile;
        area->isTiled = true;
        return area;
    }

    LayingTestProject p;
    bool patternMode = false;
    int redraws = 0;
    const CAreaTile* addedToPattern = nullptr;
};

struct PrimaryCase
{
    const char* name;
    int32_t layingType;
    QSize secondary; // empty: none
    float secondaryRotation;
    float actionRotation;
    QSize current;
    uint32_t refusal; // 0: accepted
};

class PrimaryTileTest : public TilePanelActionsTest, public ::testing::WithParamInterface<PrimaryCase>
{
};

TEST_P(PrimaryTileTest, AcceptsOrExplainsWithABeep)
{
    const PrimaryCase& c = GetParam();
    CRectTileArea* area = p.AddArea(QRect(QPoint(100, 100), QPoint(700, 500)));
    area->paveType = c.layingType;
    area->isTiled = c.layingType != CTileArea::kNotLaid;
    // A default QSize() is -1 x -1 and counts as empty, so cases without a secondary leave
    // secondaryTile untouched.
    if (!c.secondary.isEmpty())
        area->secondaryTile =
            LayingTestProject::Tile(p.doc, c.secondary.width(), c.secondary.height(), c.secondaryRotation);
    SetCurrentTile(c.current.width(), c.current.height());
    const bool accepted = Actions(c.actionRotation).SetPrimaryTile();
    EXPECT_EQ(accepted, c.refusal == 0);
    // A refusal has to leave no trace: one message with one beep, the same laying, and no undo
    // step that would take back an action that never happened.
    if (c.refusal) {
        EXPECT_EQ(p.f.ui.messageIds(), QList<uint32_t>{c.refusal});
        EXPECT_EQ(p.f.ui.beeps(), 1);
        EXPECT_EQ(area->paveType, c.layingType);
        EXPECT_EQ(std::as_const(p.doc).Project().undo.GetCount(), 0);
    } else {
        EXPECT_TRUE(p.f.ui.messageIds().isEmpty());
        // Stops the test when no tile was set, because the next lines dereference it.
        ASSERT_TRUE(area->primaryTile);
        EXPECT_EQ(area->primaryTile->width, float(c.current.width()));
        EXPECT_EQ(area->primaryTile->tileRotation, c.actionRotation);
        // Two tiles stay two tiles when the primary one is set; the other accepted laying,
        // kNotLaid, becomes kOneTile.
        EXPECT_EQ(area->paveType, c.layingType == CTileArea::kTwoTiles ? CTileArea::kTwoTiles : CTileArea::kOneTile);
        EXPECT_EQ(redraws, 1);
    }
}

// Turns of 270 and 90 degrees leave the sides on the same axes, so a 200 x 400 secondary takes 200
// x 400 and refuses 400 x 200 with message 35. Turns of 90 and 0 exchange them: 300 x 600 then
// takes 600 x 300 and refuses its own size. Laying kind 7 is refused with message 36 instead.
const PrimaryCase kPrimaryCases[] = {
    {"SecondaryTurnedHalfAltogetherTakesTheSameSides", CTileArea::kTwoTiles, QSize(200, 400), 270.0f, 90.0f,
     QSize(200, 400), 0},
    {"SecondaryTurnedHalfAltogetherRefusesExchangedSides", CTileArea::kTwoTiles, QSize(200, 400), 270.0f, 90.0f,
     QSize(400, 200), 35},
    {"SecondaryTurnedAQuarterTakesExchangedSides", CTileArea::kTwoTiles, QSize(300, 600), 90.0f, 0.0f,
     QSize(600, 300), 0},
    {"SecondaryTurnedAQuarterRefusesTheSameSides", CTileArea::kTwoTiles, QSize(300, 600), 90.0f, 0.0f,
     QSize(300, 600), 35},
    {"NotLaidBecomesOneTile", CTileArea::kNotLaid, QSize(), 0.0f, 0.0f, QSize(300, 300), 0},
    {"UnknownLayingKind", 7, QSize(), 0.0f, 0.0f, QSize(300, 300), 36},
};
// The case name becomes part of the test name, so it must be unique within the table and hold only
// characters googletest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PrimaryTileTest, ::testing::ValuesIn(kPrimaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Replacing a pattern laying by one tile must lower the pattern's use count from 1 to 0, and undo
// must restore both the area's pattern fields and that count.
TEST_F(TilePanelActionsTest, APrimaryTileOnAPatternLayingGivesThePatternsUseBackUntilUndo)
{
    CPattern* pattern = p.AddPattern(2);
    CRectTileArea* area = p.AddArea(QRect(QPoint(100, 100), QPoint(700, 500)));
    area->paveType = CTileArea::kPattern;
    area->isTiled = true;
    area->patternID = pattern->id;
    area->offsetType = 1;
    area->rndRot = true;
    // Two unequal values, so a restore in the wrong order would show.
    area->patternTileRndRot = {1, 0};
    // The area got its patternID by direct assignment, so its one use is entered by hand as well.
    pattern->usage = 1;
    SetCurrentTile(300, 300);
    ASSERT_TRUE(Actions().SetPrimaryTile());
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);
    EXPECT_EQ(pattern->usage, 0);

    // The checks below go on using the pointers taken before the action, so undo has to restore
    // these same objects in place.
    p.doc.RestoreUndoBuffer();
    EXPECT_EQ(area->paveType, CTileArea::kPattern);
    EXPECT_EQ(area->patternID, pattern->id);
    EXPECT_EQ(area->offsetType, 1);
    EXPECT_TRUE(area->rndRot);
    EXPECT_EQ(area->patternTileRndRot, (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(pattern->usage, 1);
}

TEST_F(TilePanelActionsTest, ASecondaryTileMakesTwoTilesAndUndoGivesTheOneTileLayingBack)
{
    CRectTileArea* area = OneTileArea(QRect(QPoint(100, 100), QPoint(700, 500)));
    SetCurrentTile(100, 100);
    ASSERT_TRUE(Actions().SetSecondaryTile());
    EXPECT_EQ(area->paveType, CTileArea::kTwoTiles);
    ASSERT_TRUE(area->secondaryTile);

    p.doc.RestoreUndoBuffer();
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);
    ASSERT_TRUE(area->primaryTile);
    EXPECT_EQ(area->primaryTile->width, 100.0f);
    EXPECT_FALSE(area->secondaryTile);
}

// The pattern area stands between two one-tile areas, which shows that an area that cannot take a
// secondary tile does not stop the ones after it. The action still returns true, and message 41
// comes once for the whole selection.
TEST_F(TilePanelActionsTest, SeveralAreasGetOneSummaryWithoutBeeps)
{
    CRectTileArea* first = OneTileArea(QRect(QPoint(100, 100), QPoint(300, 300)));
    CRectTileArea* pattern = p.AddArea(QRect(QPoint(400, 100), QPoint(600, 300)), true, true);
    pattern->paveType = CTileArea::kPattern;
    CRectTileArea* third = OneTileArea(QRect(QPoint(700, 100), QPoint(900, 300)), true);
    // Without a multiple selection the summary would not be what is tested, so the test ends here.
    ASSERT_TRUE(std::as_const(p.doc).Project().tileAreas.multiSelection);
    SetCurrentTile(100, 100);
    ASSERT_TRUE(Actions().SetSecondaryTile());
    EXPECT_EQ(first->paveType, CTileArea::kTwoTiles);
    EXPECT_EQ(third->paveType, CTileArea::kTwoTiles);
    EXPECT_EQ(pattern->paveType, CTileArea::kPattern);
    EXPECT_EQ(p.f.ui.messageIds(), QList<uint32_t>{41});
    EXPECT_EQ(p.f.ui.beeps(), 0);
}

struct LayPatternCase
{
    const char* name;
    int32_t layingType;
    int32_t oldPatternIndex; // 0-based among the project's four patterns
    // Uses after the action, of the four patterns that start with one each.
    std::array<int32_t, 4> uses;
};

class LayPatternTest : public TilePanelActionsTest, public ::testing::WithParamInterface<LayPatternCase>
{
};

// The second of four patterns is active and gets laid. The pattern that the area used before loses
// a use only if the area was really laid with it; undo must bring each count back to 1.
TEST_P(LayPatternTest, MovesOnePatternUseAndUndoMovesItBack)
{
    const LayPatternCase& c = GetParam();
    std::array<CPattern*, 4> patterns;
    for (CPattern*& pattern : patterns) {
        pattern = p.AddPattern(1);
        // Starting from 1 makes a wrong decrease as visible as a wrong increase on each of the
        // four.
        pattern->usage = 1;
    }
    DocumentSetUp(p.doc).MakePatternActive(patterns[1]);
    CRectTileArea* area = c.layingType == CTileArea::kOneTile ? OneTileArea(QRect(QPoint(100, 100), QPoint(700, 500)))
                                                              : p.AddArea(QRect(QPoint(100, 100), QPoint(700, 500)));
    area->paveType = c.layingType;
    area->isTiled = true;
    // Also set for the one-tile case, where the id is a leftover that must not cost that pattern a
    // use.
    area->patternID = patterns[size_t(c.oldPatternIndex)]->id;
    SetCurrentTile(100, 100);
    Actions().LayPattern();
    EXPECT_EQ(area->paveType, CTileArea::kPattern);
    EXPECT_EQ(area->patternID, patterns[1]->id);
    for (size_t i = 0; i < patterns.size(); ++i)
        EXPECT_EQ(patterns[i]->usage, c.uses[i]) << i;

    p.doc.RestoreUndoBuffer();
    EXPECT_EQ(area->paveType, c.layingType);
    EXPECT_EQ(area->patternID, patterns[size_t(c.oldPatternIndex)]->id);
    for (const CPattern* pattern : patterns)
        EXPECT_EQ(pattern->usage, 1);
}

// With old index 3, a one-tile area only adds a use to pattern 1, giving {1, 2, 1, 1}, while a
// pattern area also takes one from pattern 3, giving {1, 2, 1, 0}. Laying pattern 1 over itself
// cancels out.
const LayPatternCase kLayPatternCases[] = {
    {"OneTileWithAStaleId", CTileArea::kOneTile, 3, {1, 2, 1, 1}},
    {"AnotherPattern", CTileArea::kPattern, 3, {1, 2, 1, 0}},
    {"TheSamePatternAgain", CTileArea::kPattern, 1, {1, 1, 1, 1}},
};
INSTANTIATE_TEST_SUITE_P(Cases, LayPatternTest, ::testing::ValuesIn(kLayPatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first call finds no active pattern and gives message 31; the second finds one added as
// unfinished and gives 32. Both calls share one message list, so the order is checked too.
TEST_F(TilePanelActionsTest, LayingWithoutAFinishedPatternChangesNothing)
{
    CRectTileArea* area = OneTileArea(QRect(QPoint(100, 100), QPoint(700, 500)));
    SetCurrentTile(100, 100);
    Actions().LayPattern();
    DocumentSetUp(p.doc).MakePatternActive(p.AddPattern(1, false));
    Actions().LayPattern();
    EXPECT_EQ(p.f.ui.messageIds(), (QList<uint32_t>{31, 32}));
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);
}

TEST_F(TilePanelActionsTest, LayingAPatternTakesTheDecorsOutAndUndoPutsThemBack)
{
    CRectTileArea* area = OneTileArea(QRect(QPoint(100, 100), QPoint(700, 500)));
    auto decor = std::make_unique<CDecorating>();
    // SetTile already brings the first placement, at 150, 150; with the one added next there are
    // two, the number expected after undo.
    decor->SetTile(*LayingTestProject::Tile(p.doc, 100, 100), 0.0f, 150, 150);
    decor->AddPlacement(250, 150, 0.0f);
    // release() gives up ownership, so the decor must belong to the area from here on.
    area->AddDecor(decor.release());
    DocumentSetUp(p.doc).MakePatternActive(p.AddPattern(1));
    SetCurrentTile(100, 100);
    Actions().LayPattern();
    EXPECT_TRUE(area->decors.empty());
    EXPECT_FALSE(area->bDecoratings);

    p.doc.RestoreUndoBuffer();
    ASSERT_EQ(area->decors.size(), 1u);
    EXPECT_EQ(area->decors.front()->placements.size(), 2u);
    EXPECT_EQ(area->paveType, CTileArea::kOneTile);
}

// No area is added: in pattern mode the current tile goes to the addPatternArea hook. The pointers
// are compared, so a copy of the catalogue's tile would fail, and the action rotation must have
// reached that tile.
TEST_F(TilePanelActionsTest, InPatternDesignTheTileGoesIntoThePattern)
{
    patternMode = true;
    SetCurrentTile(100, 100);
    Actions(90.0f).LayPattern();
    ASSERT_EQ(addedToPattern, std::as_const(p.doc).Catalogue().Tiles().Current());
    EXPECT_EQ(addedToPattern->tileRotation, 90.0f);
}

} // namespace
