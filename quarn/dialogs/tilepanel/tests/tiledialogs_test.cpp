/*
 * Checks the tile dialogs and the filter rules through scripted answers instead of a user. A
 * dialog test queues its answer and typed fields in the scripted UI services, runs the dialog and
 * then compares the result with the document, tile or filter record. The filter rules are also
 * tested directly on CTileFilter values, with tables of cases for storing and enabling.
 * LayingTestProject supplies the document and the services, so each test starts from its own
 * project.
 */
#include "tilepanel/CDTileInsert.h"
#include "tilepanel/CDialogDatabaseFilter.h"
#include "tilepanel/CDialogTileProperties.h"
#include "tilepanel/DatabaseFilterRules.h"

#include "testsupport/DialogControls.h"
#include "testsupport/LayingTestProject.h"

#include "catalogue/CTileDatabase.h"
#include "doc/DocumentSetUp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <utility>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using platform::ControlName;
using Props = CDialogTileProperties;
using Filter = CDialogDatabaseFilter;

namespace {

// The control must exist in the dialog, since the found pointer is used unchecked.
bool Checked(const QWidget& dialog, int id) { return dialog.findChild<QAbstractButton*>(ControlName(id))->isChecked(); }

TEST(TilePropertiesTest, ShowsTheCornersTheRoundedRotationAndTheDatabaseOfAMissingTile)
{
    LayingTestProject p;
    auto tile = LayingTestProject::Tile(p.doc, 300, 200, 359.6f);
    tile->shape = 1;
    // 10 is 2 + 8: top right and bottom left are ticked, while the bits 1 and 4 of the other two
    // corners are clear.
    tile->cornerCode = 10;
    // No database is opened here, so the alias must be empty and the file text must come from this
    // name, without a version.
    tile->databaseName = QStringLiteral("Katalog");
    Props dialog(p.f.ui, p.doc);
    dialog.SetTile(tile.get(), false);
    EXPECT_FALSE(Checked(dialog, Props::kTopLeft));
    EXPECT_TRUE(Checked(dialog, Props::kTopRight));
    EXPECT_TRUE(Checked(dialog, Props::kBottomLeft));
    EXPECT_FALSE(Checked(dialog, Props::kBottomRight));
    EXPECT_EQ(Text(dialog, Props::kRotation), QStringLiteral("360"));
    EXPECT_EQ(Text(dialog, Props::kAlias), QString());
    EXPECT_EQ(Text(dialog, Props::kDatabaseFile), QStringLiteral("Katalog.mdb"));
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(ControlName(Props::kCoefficient))->isReadOnly());
}

// One typed text with the result Run must give and the coefficient the dialog must then hold.
struct CoefficientCase
{
    const char* name;
    QString typed;
    int result;
    float coefficient;
};

class TileCoefficientTest : public ::testing::TestWithParam<CoefficientCase>
{
};

// The tile starts at 1.5, a value that no case types, so a kept coefficient can be told from a
// newly accepted one.
TEST_P(TileCoefficientTest, IsCheckedWhenItMayBeEdited)
{
    LayingTestProject p;
    auto tile = LayingTestProject::Tile(p.doc, 300, 200);
    tile->coefTrimm = 1.5f;
    Props dialog(p.f.ui, p.doc);
    dialog.SetTile(tile.get(), true);
    // The answer has to be queued before Run, which consumes it: the text is put into the field
    // and OK is pressed.
    p.f.ui.answerDialog(platform::kDialogOk, {{ControlName(Props::kCoefficient), GetParam().typed}});
    EXPECT_EQ(dialog.Run(), GetParam().result);
    EXPECT_EQ(dialog.Coefficient(), GetParam().coefficient);
    EXPECT_EQ(tile->coefTrimm, 1.5f) << "the dialog only reads the tile";
}

// Refused entries end with the cancel result and the tile's 1.5. The accepted ones include 100,
// which shows that the upper bound itself belongs to the range.
const CoefficientCase kCoefficientCases[] = {
    {"ZeroRefused", QStringLiteral("0"), platform::kDialogCancel, 1.5f},
    {"NoNumberRefused", QStringLiteral("x"), platform::kDialogCancel, 1.5f},
    {"InRange", QStringLiteral("2.5"), platform::kDialogOk, 2.5f},
    {"UpperBound", QStringLiteral("100"), platform::kDialogOk, 100.0f},
};
INSTANTIATE_TEST_SUITE_P(Cases, TileCoefficientTest, ::testing::ValuesIn(kCoefficientCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Asking for an area tile's trim starts from the trim the tile has.
struct AskedTrimCase
{
    const char* name;
    int answer;
    // Left empty, the dialog is answered with its fields as SetTile filled them.
    platform::ScriptedUiServices::FieldValues typed;
    float trim;
};

class AskedTrimTest : public ::testing::TestWithParam<AskedTrimCase>
{
};

// AskTrim works on a copy, so the tile must still have 1.5 afterwards even when the returned trim
// is 2.5.
TEST_P(AskedTrimTest, StartsFromTheTilesOwnTrim)
{
    LayingTestProject p;
    auto tile = LayingTestProject::Tile(p.doc, 300, 200);
    tile->coefTrimm = 1.5f;
    p.f.ui.answerDialog(GetParam().answer, GetParam().typed);
    EXPECT_EQ(Props::AskTrim(p.f.ui, p.doc, *tile, nullptr), GetParam().trim);
    EXPECT_EQ(tile->coefTrimm, 1.5f);
}

// The first two cases would fail if the copy kept the catalogue's trim instead of taking over the
// area tile's 1.5.
const AskedTrimCase kAskedTrimCases[] = {
    {"CancelledKeepsIt", platform::kDialogCancel, {}, 1.5f},
    {"AcceptedUnchangedKeepsIt", platform::kDialogOk, {}, 1.5f},
    {"TypedTakesTheNewOne", platform::kDialogOk, {{ControlName(Props::kCoefficient), QStringLiteral("2.5")}}, 2.5f},
};
INSTANTIATE_TEST_SUITE_P(Cases, AskedTrimTest, ::testing::ValuesIn(kAskedTrimCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A project whose active database has a filter record with two materials.
class DatabaseFilterTest : public ::testing::Test
{
protected:
    DatabaseFilterTest()
    {
        database = std::make_unique<CTileDatabase>(1, QString(), QString(), QStringLiteral("fliesen"),
                                                   QStringLiteral("2"), QStringLiteral("Fliesen"));
        // The record is created only if the database came without one, so Record() can dereference
        // it in every test.
        if (!database->filter)
            database->filter = std::make_unique<CTileFilter>();
        database->filter->materials = {QStringLiteral("keramika"), QStringLiteral("kámen")};
        DocumentSetUp(p.doc).MakeDatabaseActive(database.get());
    }
    // The document refers to the database without owning it. It is detached here, before the
    // members are destroyed, because database goes before p and the document would otherwise be
    // left with a dangling pointer.
    ~DatabaseFilterTest() override { DocumentSetUp(p.doc).MakeDatabaseActive(nullptr); }
    CTileFilter& Record() { return *database->filter; }
    // Opens a new dialog on the present record, answers it with OK and the given fields, and
    // returns the result of Run. Changes to Record() must therefore be made before the call.
    int Run(const platform::ScriptedUiServices::FieldValues& fields)
    {
        Filter dialog(p.f.ui, p.doc);
        p.f.ui.answerDialog(platform::kDialogOk, fields, QStringLiteral("CDialogDatabaseFilter"));
        return dialog.Run();
    }

    LayingTestProject p;
    std::unique_ptr<CTileDatabase> database;
};

// Covers the way from the controls to the record, with a range of widths and a cut at both bottom
// corners.
TEST_F(DatabaseFilterTest, TwoWidthBoundsAndTwoCornersAreStored)
{
    ASSERT_EQ(Run({{ControlName(Filter::kWidthOn), true},
                   {ControlName(Filter::kWidthCompare), 1},
                   {ControlName(Filter::kWidth), QStringLiteral("400")},
                   {ControlName(Filter::kWidth2Compare), 3},
                   {ControlName(Filter::kWidth2), QStringLiteral("100")},
                   {ControlName(Filter::kShapeOn), true},
                   {ControlName(Filter::kShape), 1},
                   {ControlName(Filter::kCornersOn), true},
                   {ControlName(Filter::kBottomLeft), true},
                   {ControlName(Filter::kBottomRight), true}}),
              platform::kDialogOk);
    EXPECT_TRUE(Record().wON);
    EXPECT_EQ(Record().wIndex, 1);
    EXPECT_EQ(Record().wValue, 400.0f);
    // The second comparison is stored one higher than its list position: entry 3 becomes 4. The
    // first comparison above is stored unchanged, as 1.
    EXPECT_EQ(Record().w2Index, 4);
    EXPECT_EQ(Record().w2Value, 100.0f);
    // Bottom left is 8 and bottom right is 4, together 12.
    EXPECT_EQ(Record().cc, 12);
}

// A single bad field must stop the whole storing: the width switch was turned on in the form, yet
// the record still has it off and keeps its 600.
TEST_F(DatabaseFilterTest, AFirstWidthBeyondItsRangeKeepsTheRecord)
{
    Record().wValue = 600.0f;
    EXPECT_EQ(Run({{ControlName(Filter::kWidthOn), true}, {ControlName(Filter::kWidth), QStringLiteral("5000.5")}}),
              platform::kDialogCancel);
    EXPECT_EQ(p.f.ui.messageIds(), QList<uint32_t>{platform::kMsgOutOfRange});
    EXPECT_FALSE(Record().wON);
    EXPECT_EQ(Record().wValue, 600.0f);
}

TEST_F(DatabaseFilterTest, AStoredLookupIndexOutsideItsListSelectsNothing)
{
    Record().mON = true;
    // The list has two materials, so 7 is no valid entry and the combo must show none. It stays
    // enabled nevertheless, because that depends on the switch mON alone.
    Record().mIndex = 7;
    Filter dialog(p.f.ui, p.doc);
    EXPECT_EQ(dialog.findChild<QComboBox*>(ControlName(Filter::kMaterial))->currentIndex(), -1);
    EXPECT_TRUE(Enabled(dialog, Filter::kMaterial));
}

TEST_F(DatabaseFilterTest, WithoutAnActiveDatabaseTheDialogIsInert)
{
    // Undoes what the fixture set up, before the dialog is created, so that the dialog finds no
    // record to work on.
    DocumentSetUp(p.doc).MakeDatabaseActive(nullptr);
    Filter dialog(p.f.ui, p.doc);
    EXPECT_FALSE(Enabled(dialog, Filter::kWidthOn));
    EXPECT_FALSE(Enabled(dialog, Filter::kWidth));
    EXPECT_FALSE(Enabled(dialog, Filter::kMaterial));
}

// fill plays the user's changes to the form; check looks at the record after StoreFilterForm has
// run.
struct StoreCase
{
    const char* name;
    std::function<void(CTileFilter& form)> fill;
    std::function<void(const CTileFilter& record)> check;
};

class StoreFilterTest : public ::testing::TestWithParam<StoreCase>
{
};

// The record starts with values of its own that only the chosen fields replace.
TEST_P(StoreFilterTest, StoresOnlyWhatTheChoicesReach)
{
    CTileFilter record;
    record.w2Index = 2;
    record.w2Value = 900.0f;
    record.cc = 5;
    record.chValue = 3.0f;
    record.xyValue = 7.0f;
    // The form begins as a copy of the record, so a difference afterwards can only come from what
    // fill changed.
    CTileFilter form = record;
    GetParam().fill(form);
    StoreFilterForm(form, record);
    GetParam().check(record);
}

// Each case sets a value in the form that the choices put out of reach, and expects the record's
// starting value to survive.
const StoreCase kStoreCases[] = {
    {"EqualsKeepsTheSecondBound",
     [](CTileFilter& f) {
         f.wON = true;
         f.wIndex = 0;
         f.wValue = 600.0f;
         // Equals leaves no second bound, so 4 and 1 from the form must not replace the record's 2
         // and 900.
         f.w2Index = 4;
         f.w2Value = 1.0f;
     },
     [](const CTileFilter& r) {
         EXPECT_EQ(r.wValue, 600.0f);
         EXPECT_EQ(r.w2Index, 2);
         EXPECT_EQ(r.w2Value, 900.0f);
     }},
    {"PlainRectangleKeepsTheCorners",
     [](CTileFilter& f) {
         f.shON = true;
         f.shIndex = 0;
         // The corner switch is on in the form but shape 0 has no corners to cut: neither the
         // switch nor the code 15 may reach the record.
         f.shcON = true;
         f.cc = 15;
     },
     [](const CTileFilter& r) {
         EXPECT_TRUE(r.shON);
         EXPECT_EQ(r.shIndex, 0);
         EXPECT_FALSE(r.shcON);
         EXPECT_EQ(r.cc, 5);
     }},
    {"XyParameterKeepsTheBevel",
     [](CTileFilter& f) {
         f.shON = true;
         f.shIndex = 1;
         f.shpON = true;
         // Index 1 chooses the x,y value, so 12 is stored while the form's bevel of 10 is dropped
         // in favour of the record's 3.
         f.shpIndex = 1;
         f.chValue = 10.0f;
         f.xyValue = 12.0f;
     },
     [](const CTileFilter& r) {
         EXPECT_EQ(r.shpIndex, 1);
         EXPECT_EQ(r.xyValue, 12.0f);
         EXPECT_EQ(r.chValue, 3.0f);
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, StoreFilterTest, ::testing::ValuesIn(kStoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EnablingCase
{
    const char* name;
    std::function<void(CTileFilter& form)> fill;
    FilterEnabling expected;
};

class FilterEnablingTest : public ::testing::TestWithParam<EnablingCase>
{
};

// Compares field by field. A flag added to FilterEnabling must be added here too, or a wrong value
// of it would go unnoticed by the cases below.
bool operator==(const FilterEnabling& a, const FilterEnabling& b)
{
    return a.widthFirst == b.widthFirst && a.widthSecond == b.widthSecond && a.heightFirst == b.heightFirst
           && a.heightSecond == b.heightSecond && a.shapeChoice == b.shapeChoice && a.cornerSwitch == b.cornerSwitch
           && a.corners == b.corners && a.parameterKinds == b.parameterKinds && a.bevelValue == b.bevelValue
           && a.xyValue == b.xyValue && a.material == b.material && a.structure == b.structure && a.gloss == b.gloss
           && a.type == b.type;
}

TEST_P(FilterEnablingTest, FollowsTheSwitches)
{
    // Starts from the defaults of CTileFilter; the cases rely on these being off and 0 for what
    // they do not set.
    CTileFilter form;
    GetParam().fill(form);
    EXPECT_TRUE(FilterEnablingOf(form) == GetParam().expected);
}

// Builds the expected value from the flags that should be on, given as member pointers; the others
// keep their default of false.
FilterEnabling Enabled(std::initializer_list<bool FilterEnabling::*> on)
{
    FilterEnabling enabling;
    for (bool FilterEnabling::*flag : on)
        enabling.*flag = true;
    return enabling;
}

using E = FilterEnabling;
// WidthEquals leaves wIndex at 0 and so gets one bound, while HeightBelow sets index 1 and gets
// both. RectangleOffersNoCuts turns both inner switches on to show that the shape choice overrules
// them.
const EnablingCase kEnablingCases[] = {
    {"AllOff", [](CTileFilter&) {}, Enabled({})},
    {"WidthEquals", [](CTileFilter& f) { f.wON = true; }, Enabled({&E::widthFirst})},
    {"HeightBelow",
     [](CTileFilter& f) {
         f.hON = true;
         f.hIndex = 1;
     },
     Enabled({&E::heightFirst, &E::heightSecond})},
    {"RectangleOffersNoCuts",
     [](CTileFilter& f) {
         f.shON = true;
         f.shcON = f.shpON = true;
     },
     Enabled({&E::shapeChoice})},
    {"CutCornersWithXy",
     [](CTileFilter& f) {
         f.shON = true;
         f.shIndex = 1;
         f.shcON = f.shpON = true;
         // With the x,y parameter chosen, bevelValue has to stay off: the two values exclude each
         // other.
         f.shpIndex = 1;
     },
     Enabled({&E::shapeChoice, &E::cornerSwitch, &E::corners, &E::parameterKinds, &E::xyValue})},
    {"Lookups",
     [](CTileFilter& f) { f.mON = f.gON = true; },
     Enabled({&E::material, &E::gloss})},
};
INSTANTIATE_TEST_SUITE_P(Cases, FilterEnablingTest, ::testing::ValuesIn(kEnablingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The chosen place is kept in the document's view state and not in the dialog, so a second dialog
// can start from it.
TEST(TilePlacementTest, TheChoiceIsOfferedAgainAndCancelKeepsIt)
{
    LayingTestProject p;
    EXPECT_EQ(std::as_const(p.doc).ViewState().placementStep, 5);
    {
        // The inner scope destroys the first dialog before the second is made, so the 12 can reach
        // the second one only through the document.
        CDTileInsert dialog(p.f.ui, p.doc);
        EXPECT_EQ(dialog.Position(), 5);
        p.f.ui.answerDialog(platform::kDialogOk, {{ControlName(CDTileInsert::kPositionControls[12]), true}});
        EXPECT_EQ(dialog.Run(), platform::kDialogOk);
    }
    EXPECT_EQ(std::as_const(p.doc).ViewState().placementStep, 12);
    CDTileInsert again(p.f.ui, p.doc);
    EXPECT_EQ(again.Position(), 12);
    // Another place is picked before cancelling, which proves that the choice is written on OK and
    // not at the click.
    p.f.ui.answerDialog(platform::kDialogCancel, {{ControlName(CDTileInsert::kPositionControls[3]), true}});
    EXPECT_EQ(again.Run(), platform::kDialogCancel);
    EXPECT_EQ(std::as_const(p.doc).ViewState().placementStep, 12);
}

TEST(TilePlacementTest, TheSixteenPlacesRingTheGridClockwise)
{
    // A set drops duplicates, so its size of 16 proves that no two positions share a place. The
    // border of a five by five grid has 25 - 9 = 16 cells, which means the ring is filled
    // completely.
    std::set<std::pair<int, int>> places;
    for (int position = 0; position < 16; ++position) {
        const auto [row, column] = CDTileInsert::GridPlace(position);
        EXPECT_TRUE(row == 0 || row == 4 || column == 0 || column == 4) << position;
        places.insert({row, column});
    }
    EXPECT_EQ(places.size(), 16u);
    // The corners at 4, 8 and 12 fix the direction: along the top to the right, down, back along
    // the bottom, and then up to row 1 at position 15.
    EXPECT_EQ(CDTileInsert::GridPlace(4), std::make_pair(0, 4));
    EXPECT_EQ(CDTileInsert::GridPlace(8), std::make_pair(4, 4));
    EXPECT_EQ(CDTileInsert::GridPlace(12), std::make_pair(4, 0));
    EXPECT_EQ(CDTileInsert::GridPlace(15), std::make_pair(1, 0));
}

} // namespace
