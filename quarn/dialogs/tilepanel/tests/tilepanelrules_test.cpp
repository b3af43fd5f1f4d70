/*
 * Checks the panel's rules for slider ticks, window placement, enabled buttons and matching tile
 * sizes, each through a table of named cases. The rules are called as plain functions whose result
 * is compared with the row's expected value, so a new case needs only a new row. Only the tile-fit
 * test builds a project, because its tiles are made with a document.
 */
#include "tilepanel/TilePanelRules.h"

#include "testsupport/LayingTestProject.h"

#include <gtest/gtest.h>

namespace {

struct TickCase
{
    const char* name;
    int tiles;
    int frequency;
};

class TickFrequencyTest : public ::testing::TestWithParam<TickCase>
{
};

TEST_P(TickFrequencyTest, FollowsTheNumberOfTiles) { EXPECT_EQ(TickFrequency(GetParam().tiles), GetParam().frequency); }

// The cases stand on both sides of each change: 29 tiles give 1 and 30 give 50, 1529 give 50 and
// 1530 give 100, 3029 give 100 and 3030 give 0.
const TickCase kTickCases[] = {
    {"OneTile", 1, 1},          {"TwentyNine", 29, 1},         {"Thirty", 30, 50},   {"FiftyNine", 59, 50},
    {"FifteenTwentyNine", 1529, 50}, {"FifteenThirty", 1530, 100}, {"ThreeThousandTwentyNine", 3029, 100},
    {"ThreeThousandThirty", 3030, 0}, {"ThreeThousandSixty", 3060, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, TickFrequencyTest, ::testing::ValuesIn(kTickCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlacementCase
{
    const char* name;
    QRect owner;
    QSize panel;
    bool left;
    QRect placed;
};

class PanelPlacementTest : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(PanelPlacementTest, StandsAtTheOwnersEdge)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PanelPlacement(c.owner, c.panel, c.left), c.placed);
}

// On the right, x is 1000 - 200 - 18 = 782. An owner 500 high leaves 500 - 20 = 480 for a panel of
// 600, which then becomes 15 wider, so x is 1000 - 215 - 18 = 767. At 620 the full 600 just fits.
// On the left, x is 10 + 18 = 28, and a shortened panel moves 15 further to 43; y is the owner's
// top plus 2.
const PlacementCase kPlacementCases[] = {
    {"Right", QRect(0, 0, 1000, 700), QSize(200, 600), false, QRect(782, 2, 200, 600)},
    {"RightShortOwner", QRect(0, 0, 1000, 500), QSize(200, 600), false, QRect(767, 2, 215, 480)},
    {"RightJustTallEnough", QRect(0, 0, 1000, 620), QSize(200, 600), false, QRect(782, 2, 200, 600)},
    {"Left", QRect(10, 30, 1000, 700), QSize(200, 600), true, QRect(28, 32, 200, 600)},
    {"LeftShortOwner", QRect(10, 30, 1000, 500), QSize(200, 600), true, QRect(43, 32, 215, 480)},
};
INSTANTIATE_TEST_SUITE_P(Cases, PanelPlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase
{
    const char* name;
    TileActionState state;
    bool primary, secondary, pattern, decor;
};

class ActionButtonsTest : public ::testing::TestWithParam<ButtonCase>
{
};

// The four rules are checked on the same state, so a row also shows which buttons must stay off.
TEST_P(ActionButtonsTest, FollowTheDocumentState)
{
    const ButtonCase& c = GetParam();
    EXPECT_EQ(PrimaryButtonEnabled(c.state), c.primary);
    EXPECT_EQ(SecondaryButtonEnabled(c.state), c.secondary);
    EXPECT_EQ(PatternButtonEnabled(c.state), c.pattern);
    EXPECT_EQ(DecorButtonEnabled(c.state), c.decor);
}

// Turns on the listed flags through pointers to members; the others keep what a
// default-constructed state gives them. Rows thus name their flags and do not depend on the order
// of the fields.
TileActionState State(std::initializer_list<bool TileActionState::*> on)
{
    TileActionState state;
    for (bool TileActionState::*flag : on)
        state.*flag = true;
    return state;
}

using S = TileActionState;
// Clearing enable turns off the primary, secondary and decor buttons but leaves the pattern button
// on. In pattern mode the primary and secondary buttons are off, the pattern button needs a
// current tile besides the active pattern, and the decor button follows selectedPatternTileMatches
// even without enable.
const ButtonCase kButtonCases[] = {
    {"NothingThere", State({&S::enable}), false, false, false, false},
    {"AreaAndTile", State({&S::enable, &S::activeArea, &S::currentTile, &S::areaSelected}), true, false, false,
     false},
    {"LaidAreaWithPrimaryAndPattern",
     State({&S::enable, &S::activeArea, &S::currentTile, &S::areaSelected, &S::activeAreaHasPrimary,
            &S::activeAreaLaid, &S::activePattern}),
     true, true, true, true},
    {"DisabledByTheCaller",
     State({&S::activeArea, &S::currentTile, &S::areaSelected, &S::activeAreaHasPrimary, &S::activeAreaLaid,
            &S::activePattern}),
     false, false, true, false},
    {"PatternDesignWithoutMatch",
     State({&S::enable, &S::patternMode, &S::activeArea, &S::currentTile, &S::activePattern}), false, false, true,
     false},
    {"PatternDesignWithMatchingTile",
     State({&S::patternMode, &S::currentTile, &S::activePattern, &S::selectedPatternTileMatches}), false, false, true,
     true},
    {"PatternDesignWithoutTile", State({&S::enable, &S::patternMode, &S::activePattern}), false, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ActionButtonsTest, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FitCase
{
    const char* name;
    int inAreaWidth, inAreaHeight;
    float inAreaRotation;
    int settingWidth, settingHeight;
    float actionRotation;
    bool fits;
};

class TilesFitTest : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(TilesFitTest, ComparesSidesAcrossTheTurn)
{
    LayingTestProject p;
    const FitCase& c = GetParam();
    const auto inArea = LayingTestProject::Tile(p.doc, c.inAreaWidth, c.inAreaHeight, c.inAreaRotation);
    // Built without a turn of its own; the turn it would be laid with goes to TilesFit as a
    // separate argument.
    const auto setting = LayingTestProject::Tile(p.doc, c.settingWidth, c.settingHeight);
    EXPECT_EQ(TilesFit(*inArea, *setting, c.actionRotation), c.fits);
}

// With turns of 270 and 90 degrees the sides keep their axes, so 200 x 400 fits only 200 x 400.
// With 90 and 0 they exchange, so 300 x 600 fits 600 x 300 and not its own size. The last case is
// square, where an exchange makes no difference.
const FitCase kFitCases[] = {
    {"HalfTurnAltogetherSameSides", 200, 400, 270.0f, 200, 400, 90.0f, true},
    {"HalfTurnAltogetherExchangedSidesRefused", 200, 400, 270.0f, 400, 200, 90.0f, false},
    {"QuarterTurnExchangesTheSides", 300, 600, 90.0f, 600, 300, 0.0f, true},
    {"QuarterTurnSameSidesRefused", 300, 600, 90.0f, 300, 600, 0.0f, false},
    {"Unturned", 300, 300, 0.0f, 300, 300, 180.0f, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, TilesFitTest, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
