/*
 * Checks two things the document keeps for drawing by coordinates: the stacks of recent points,
 * one for laying and one for patterns, and the snap threshold with the pick pen's width. Points
 * are pushed through the document and read back from its stacks and from the frame's list, which
 * shows one mode at a time. The snap and pen tests set the view's zoom first, because the document
 * converts pixels to model units at the zoom it finds when called.
 */
#include "doc/CQuarnDoc.h"
#include "doc/DocumentParts.h"
#include "doc/tests/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class DocumentCoords : public testing::Test
{
protected:
    CQuarnDoc& Doc() { return *fixture.document; }
    FakeDocumentFrame& Frame() { return fixture.frame; }
    // Pushes in the order given, so the last point ends up at the front of the stack and at the
    // top of the list.
    void Push(std::initializer_list<QPoint> points, bool patternMode = false)
    {
        for (const QPoint p : points)
            Doc().PushCoords(p.x(), p.y(), patternMode);
    }

    DocumentFixture fixture;
};

// ---- The coordinate stacks ----

TEST_F(DocumentCoords, FullStackDropsItsOldestEntry)
{
    // Written straight into the settings, so that the limit is applied by the pushes and not by a
    // resize.
    DocumentParts::Settings(Doc()).coordsStack.size = 3;
    Doc().SetModifiedFlag(false);
    // The fourth push exceeds the size of 3 and drops 1,1, the oldest; the list shows the newest
    // first.
    Push({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    EXPECT_EQ(Frame().coordItems, QStringList({"4,4", "3,3", "2,2"}));
    EXPECT_EQ(Doc().CoordsStack(false).size(), 3u);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DocumentCoords, StacksOfTheTwoModesAreIndependent)
{
    Push({{1, 1}, {2, 2}});
    Push({{7, 7}}, true);
    // The list shows the stack of the mode last pushed to; going back to the first mode below
    // brings its earlier entries back.
    EXPECT_EQ(Frame().coordItems, QStringList({"7,7"}));
    Push({{3, 3}});
    EXPECT_EQ(Frame().coordItems, QStringList({"3,3", "2,2", "1,1"}));
    EXPECT_EQ(Doc().CoordsStack(true).size(), 1u);
}

TEST_F(DocumentCoords, SmallerStackKeepsTheMostRecentEntriesOfBothModes)
{
    ASSERT_EQ(Doc().Settings().coordsStack.size, 10);
    Push({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    Push({{11, 11}, {12, 12}, {13, 13}}, true);

    // The size holds for both stacks, and the flag only picks the one shown: the list has the
    // pattern entries 13 and 12, while the laying stack is cut to 4 and 3 as well.
    Doc().SetCoordsStackSize(2, true);

    EXPECT_EQ(Doc().Settings().coordsStack.size, 2);
    EXPECT_EQ(Frame().coordItems, QStringList({"13,13", "12,12"}));
    ASSERT_EQ(Doc().CoordsStack(false).size(), 2u);
    EXPECT_EQ(Doc().CoordsStack(false).front().x, 4);
    EXPECT_EQ(Doc().CoordsStack(false).back().x, 3);
}

TEST_F(DocumentCoords, StackSizeOfZeroOrBelowIsTheDefault)
{
    Push({{1, 1}, {2, 2}});
    // Zero becomes the default of 10, so both entries survive instead of the stack being emptied.
    Doc().SetCoordsStackSize(0, false);
    EXPECT_EQ(Doc().Settings().coordsStack.size, 10);
    EXPECT_EQ(Doc().CoordsStack(false).size(), 2u);
}

// The settings dialog's OK hands over the size and the snap setting it
// shows: unchanged, the project is not changed.
TEST_F(DocumentCoords, TheSameStackSizeAndSnapSettingAgainLeaveTheProjectUnchanged)
{
    Push({{1, 1}, {2, 2}});
    Doc().SetSnapThreshold(12, 1);
    // The first call may change the project, so the flag is cleared after it; only the repeated
    // calls below are measured.
    Doc().SetModifiedFlag(false);

    Doc().SetCoordsStackSize(Doc().Settings().coordsStack.size, false);
    Doc().SetSnapThreshold(12, 1);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().CoordsStack(false).size(), 2u);
    EXPECT_EQ(Doc().Project().paveEnv.snap.tolerance, 12);

    Doc().SetCoordsStackSize(5, false);
    EXPECT_TRUE(Doc().IsModified()) << "a new size is saved with the project";
    Doc().SetModifiedFlag(false);
    Doc().SetSnapThreshold(12, 0);
    EXPECT_TRUE(Doc().IsModified()) << "a new snap type is saved with the project";
}

TEST_F(DocumentCoords, NoteOnTheSelectedEntry)
{
    Push({{120, 45}, {7, 8}});
    // Index 1 counts from the newest entry, so it is 120,45, which was pushed first.
    Frame().selectedCoord = 1;
    Frame().coordEdit = "roh";
    Doc().SaveCoordsNote(false);
    EXPECT_EQ(Frame().coordItems, QStringList({"7,8", "120,45 [roh]"}));
    EXPECT_EQ(Doc().CoordsStack(false).back().GetNote(), "roh");
    EXPECT_TRUE(Frame().coordEdit.isEmpty());

    // Saving emptied the edit field, so this second call saves an empty note, which removes the
    // note and its brackets.
    Doc().SaveCoordsNote(false);
    EXPECT_EQ(Frame().coordItems, QStringList({"7,8", "120,45"}));
    EXPECT_TRUE(Doc().CoordsStack(false).back().GetNote().isEmpty());
}

TEST_F(DocumentCoords, RemovingAndUsingTheSelectedEntry)
{
    Push({{1, 2}, {3, 4}, {5, 6}});
    Frame().selectedCoord = 1;
    // Using an entry copies it to the input and leaves it in the stack; the removal below still
    // finds it at index 1.
    EXPECT_TRUE(Doc().UseCoordsInInput(false));
    EXPECT_EQ(Frame().numericInput, QPoint(3, 4));

    Doc().SetModifiedFlag(false);
    EXPECT_TRUE(Doc().RemoveCoords(false));
    EXPECT_EQ(Frame().coordItems, QStringList({"5,6", "1,2"}));
    EXPECT_TRUE(Doc().IsModified());
}

struct SelectionCase
{
    std::string name;
    // Index into the list as shown, newest first; -1 means that nothing is selected.
    int32_t selected;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class NoUsableSelection : public DocumentCoords, public testing::WithParamInterface<SelectionCase> {};

// Two entries make 0 and 1 the valid indexes, so 2 is the first one past the end. All three
// operations have to refuse it without changing the project.
TEST_P(NoUsableSelection, ChangesNothing)
{
    Push({{1, 2}, {3, 4}});
    Frame().selectedCoord = GetParam().selected;
    Frame().coordEdit = "roh";
    Doc().SetModifiedFlag(false);

    EXPECT_FALSE(Doc().RemoveCoords(false));
    EXPECT_FALSE(Doc().UseCoordsInInput(false));
    Doc().SaveCoordsNote(false);

    EXPECT_EQ(Frame().coordItems, QStringList({"3,4", "1,2"}));
    EXPECT_EQ(Frame().numericInput, QPoint(-1, -1));
    // The typed note is kept, since the field is emptied only when a note is saved.
    EXPECT_EQ(Frame().coordEdit, "roh");
    EXPECT_EQ(Doc().CoordsStack(false).size(), 2u);
    EXPECT_FALSE(Doc().IsModified());
}

const SelectionCase kSelectionCases[] = {
    {"NoneSelected", -1},
    {"IndexPastTheStack", 2},
};

INSTANTIATE_TEST_SUITE_P(DocumentCoords, NoUsableSelection, testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return info.param.name; });

// ---- The snap threshold ----

struct SnapCase
{
    std::string name;
    int32_t value;
    // 0 takes the value as pixels, 1 as model units.
    int32_t type;
    float zoom;
    // Expected tolerance in model units: pixels are divided by the zoom, so 8 pixels give 4 at
    // zoom 2 and 16 at zoom 0.5.
    int32_t tolerance;
};

void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class SnapThreshold : public DocumentCoords, public testing::WithParamInterface<SnapCase> {};

TEST_P(SnapThreshold, PixelsFollowTheZoomModelUnitsDoNot)
{
    const SnapCase& c = GetParam();
    // Set before the threshold, which is converted during the call.
    fixture.view.zoom = c.zoom;
    Doc().SetSnapThreshold(c.value, c.type);
    EXPECT_EQ(Doc().Project().paveEnv.snap.tolerance, c.tolerance);

    // Wiped so that the update has to compute it afresh. The update also sets the pattern
    // tolerance, which SetSnapThreshold leaves alone.
    DocumentParts::Project(Doc()).paveEnv.snap.tolerance = 0;
    Doc().UpdateSnapThreshold();
    EXPECT_EQ(Doc().Project().paveEnv.snap.tolerance, c.tolerance);
    EXPECT_EQ(Doc().Project().patternEnv.snap.tolerance, c.tolerance);
}

const SnapCase kSnapCases[] = {
    {"PixelsAtZoomOne", 8, 0, 1.0f, 8},
    {"PixelsAtZoomTwo", 8, 0, 2.0f, 4},
    {"PixelsAtHalfZoom", 8, 0, 0.5f, 16},
    {"ModelUnitsAtZoomOne", 5, 1, 1.0f, 5},
    {"ModelUnitsAtZoomTwo", 5, 1, 2.0f, 5},
};

INSTANTIATE_TEST_SUITE_P(DocumentCoords, SnapThreshold, testing::ValuesIn(kSnapCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(DocumentCoords, NewSnapSettingIsStoredAndOnlyTheLayingToleranceChanges)
{
    const int32_t patternTolerance = Doc().Project().patternEnv.snap.tolerance;
    Doc().SetModifiedFlag(false);
    Doc().SetSnapThreshold(12, 1);
    EXPECT_EQ(Doc().Settings().snap.value, 12);
    EXPECT_EQ(Doc().Settings().snap.type, 1);
    EXPECT_EQ(Doc().Project().paveEnv.snap.tolerance, 12);
    EXPECT_EQ(Doc().Project().patternEnv.snap.tolerance, patternTolerance);
    EXPECT_TRUE(Doc().IsModified());

    Doc().SetModifiedFlag(false);
    // Recomputing the tolerances from an unchanged setting, as after a zoom, is no change of the
    // project.
    Doc().UpdateSnapThreshold();
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DocumentCoords, SnapInPixelsWithoutAViewCountsAPixelAsAModelUnit)
{
    // With no view there is no zoom to divide by, so 6 pixels count as 6 model units.
    Doc().SetView(nullptr);
    Doc().SetSnapThreshold(6, 0);
    Doc().UpdateSnapThreshold();
    EXPECT_EQ(Doc().Project().paveEnv.snap.tolerance, 6);
    EXPECT_EQ(Doc().Project().patternEnv.snap.tolerance, 6);
}

struct PenCase
{
    std::string name;
    float zoom;
    int32_t width;
};

void PrintTo(const PenCase& c, std::ostream* os) { *os << c.name; }

class PickPen : public DocumentCoords, public testing::WithParamInterface<PenCase> {};

// The width is 4 divided by the zoom, cut to a whole number and raised to at least 1. Zoom 3 gives
// 1.33 and so 1; zoom 8 gives 0.5, which would be cut to 0. Zoom 0 also has to end at 1, with no
// division by zero reaching the pen.
TEST_P(PickPen, FourDeviceUnitsInModelUnitsAtLeastOne)
{
    fixture.view.zoom = GetParam().zoom;
    // Model units, so no pixel is converted at the zoom.
    DocumentParts::Settings(Doc()).snap.type = 1;
    Doc().UpdateSnapThreshold();
    EXPECT_EQ(fixture.view.pickPenWidth, GetParam().width);
}

const PenCase kPenCases[] = {
    {"HalfZoom", 0.5f, 8},
    {"ZoomOne", 1.0f, 4},
    {"ZoomThreeTruncates", 3.0f, 1},
    {"ZoomFour", 4.0f, 1},
    {"ZoomEight", 8.0f, 1},
    {"ZoomZero", 0.0f, 1},
};

INSTANTIATE_TEST_SUITE_P(DocumentCoords, PickPen, testing::ValuesIn(kPenCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
