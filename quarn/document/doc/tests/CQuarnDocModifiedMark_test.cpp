// The operations that change the project mark it modified themselves: the
// view, the dialogs and the host's side only call them. Each case starts
// from a project that counts as saved.
#include "doc/tests/DocumentTestSupport.h"

#include "area/CRectTileArea.h"
#include "doc/parts/DocumentHost.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"
#include "pattern/tests/PatternTestTiles.h"
#include "undo/CUndoRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// What a case finds before its operation: a wall, one selected area laid
// without textures, one coordinate of the laying selected in its bar, and
// with activePattern a pattern of one tile at (300, 20).
struct StartingProject
{
    // The cases fill these by position: {} keeps both, {false} leaves out the pattern, and {true,
    // false} leaves out the wall.
    bool activePattern = true;
    bool wall = true;
};

struct ModifiedMarkCase
{
    const char* name;
    StartingProject project;
    // Gets the frame as well as the document, so that a case can change the selected coordinate
    // first. It may also hold expectations of its own about what the operation returns.
    std::function<void(CQuarnDoc&, FakeDocumentFrame&)> operation;
    bool modified;
};

// Builds an area 100 by 100 from its top left corner, so (400, 400) reaches to (500, 500). The
// caller owns it until it hands it to a document, either as the unique_ptr or through release().
std::unique_ptr<CRectTileArea> Rectangle(CQuarnDoc& doc, QPoint topLeft)
{
    auto area = std::make_unique<CRectTileArea>(doc);
    area->SetCorner(true, topLeft.x(), topLeft.y());
    area->SetCorner(true, topLeft.x() + 100, topLeft.y() + 100);
    return area;
}

class ModifiedMarkTest : public ::testing::TestWithParam<ModifiedMarkCase>
{
protected:
    // Builds the project the case asks for. GoogleTest sets the parameter before it constructs the
    // fixture, so GetParam() can be used here already.
    ModifiedMarkTest()
    {
        const StartingProject& project = GetParam().project;
        doc.ChangeSettings([](CQuarnSettings& settings) { settings.display.color = false; });
        if (project.wall)
            DocumentSetUp(doc).AddWallOutline(RectOutline(20, 20, 2020, 1520));
        DocumentSetUp(doc).AddTileArea(Rectangle(doc, QPoint(100, 100)).release(), true, false);
        if (project.activePattern) {
            CPattern* pattern = DocumentSetUp(doc).AddPattern(1, QStringLiteral("Vzor 1"), true);
            // The tile is 100 by 50 and covers x 300 to 400 and y 20 to 70. The cases that click
            // on a tile or beside it depend on these numbers.
            pattern->areas.Append(pattern_test::MakeArea(doc, 100, 50, QPoint(300, 20)));
        }
        doc.PushCoords(10, 20, false);
        // Index 0 is the coordinate pushed just above. The cases without a selection set this to
        // -1 while the coordinate itself stays in the project.
        f.frame.selectedCoord = 0;
        // Has to come last: a mark left by the steps above would make the cases that expect no
        // change fail, and would hide an operation that forgets to set it.
        doc.SetModifiedFlag(false);
    }

    // Must stay declared before doc, as members are initialised in the order of declaration and
    // doc refers to the document held in f.
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
};

TEST_P(ModifiedMarkTest, TheOperationMarksTheProjectExactlyAsItChangesIt)
{
    GetParam().operation(doc, f.frame);
    // Compares with the case's value instead of expecting true, so an operation that finds nothing
    // to do is held to leaving the mark alone.
    EXPECT_EQ(doc.IsModified(), GetParam().modified);
}

// Many operations appear in pairs, once with something to change and once without, for example
// with and without an active pattern. A new operation needs both cases where it can end without a
// change, since one alone would also pass with a mark that is set regardless.
INSTANTIATE_TEST_SUITE_P(
    Operations, ModifiedMarkTest,
    ::testing::Values(
        ModifiedMarkCase{"ANewAreaJoins", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.InsertNewArea(Rectangle(doc, QPoint(400, 400)));
                         }, true},
        ModifiedMarkCase{"AnOpeningJoins", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.AddOpening(RectOutline(600, 600, 700, 700));
                         }, true},
        ModifiedMarkCase{"TheWallOutlineCloses", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.CloseWallOutline();
                         }, true},
        ModifiedMarkCase{"NoWallOutlineToClose", {true, false}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             // The project has a pattern but no wall here, so there is no outline
                             // to close and the call must leave the project as saved.
                             doc.CloseWallOutline();
                         }, false},
        ModifiedMarkCase{"NoWallOutlineToAppendTo", {true, false}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             EXPECT_FALSE(doc.AppendWallOutlineSegment(QPoint(500, 500), false));
                         }, false},
        ModifiedMarkCase{"AHelperLineJoinsTheLaying", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.InsertHelperLine(std::make_unique<CHLine>(QPoint(0, 0), QPoint(100, 0), 0), false);
                         }, true},
        ModifiedMarkCase{"TheLayingAngleOfTheSelection", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             // Works on the area that the set-up added as selected.
                             doc.SetSelectedLayingAngle(30.0f);
                         }, true},
        ModifiedMarkCase{"TheLayingOriginOfTheSelection", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.SetSelectedLayingOrigin(QPoint(150, 150));
                         }, true},
        ModifiedMarkCase{"TheWallResizedByTheDialog", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             // The return value 0 means the resize was accepted. It does not tell
                             // whether the size changed: the next case gets 0 for an offset of (0,
                             // 0) as well, and there the project stays unmodified.
                             EXPECT_EQ(doc.Host().ResizeWall(100, 0), 0);
                         }, true},
        ModifiedMarkCase{"TheWallKeptItsSize", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             EXPECT_EQ(doc.Host().ResizeWall(0, 0), 0);
                         }, false},
        ModifiedMarkCase{"AHostSidesWallKeepsTheHostsSize", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             // The binding is set after the constructor has cleared the mark, so
                             // this case also needs SetHostBinding to leave the mark alone. The
                             // resize is then refused with -1, though the same offset is accepted
                             // without the binding.
                             DocumentSetUp(doc).SetHostBinding(true, false);
                             EXPECT_EQ(doc.Host().ResizeWall(100, 0), -1);
                         }, false},
        ModifiedMarkCase{"TheWallTakesANewColour", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             // Flipping the 24 low bits gives a colour that differs from the
                             // present one whatever that is: 0x000000 becomes 0xFFFFFF. A fixed
                             // colour could happen to equal the wall's own and change nothing.
                             doc.SetWallColour(std::as_const(doc).Project().walls.front()->color ^ 0xFFFFFFu);
                         }, true},
        ModifiedMarkCase{"TheWallKeepsItsColour", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.SetWallColour(std::as_const(doc).Project().walls.front()->color);
                         }, false},
        ModifiedMarkCase{"TheSelectedCoordinateGoes", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             EXPECT_TRUE(doc.RemoveCoords(false));
                         }, true},
        ModifiedMarkCase{"NoCoordinateSelectedToRemove", {}, [](CQuarnDoc& doc, FakeDocumentFrame& frame) {
                             // Overrides the index 0 from the set-up. There is still a coordinate
                             // in the list, so it is the missing selection that makes the removal
                             // return false.
                             frame.selectedCoord = -1;
                             EXPECT_FALSE(doc.RemoveCoords(false));
                         }, false},
        ModifiedMarkCase{"NoCoordinateSelectedForANote", {}, [](CQuarnDoc& doc, FakeDocumentFrame& frame) {
                             frame.selectedCoord = -1;
                             doc.SaveCoordsNote(false);
                         }, false},
        ModifiedMarkCase{"ThePatternOriginDefined", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.PatternDesign().DefineActivePatternOrigin();
                         }, true},
        ModifiedMarkCase{"NoPatternForTheOrigin", {false}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.PatternDesign().DefineActivePatternOrigin();
                         }, false},
        ModifiedMarkCase{"ThePatternOriginPutOnATile", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             // The point (350, 40) is inside the tile, which covers (300, 20) to
                             // (400, 70). The next case clicks at (900, 900), outside it, and
                             // expects no mark.
                             doc.PatternDesign().PutActivePatternOriginOnTileAt(QPoint(350, 40));
                         }, true},
        ModifiedMarkCase{"ThePatternOriginClickedBesideEveryTile", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.PatternDesign().PutActivePatternOriginOnTileAt(QPoint(900, 900));
                         }, false},
        ModifiedMarkCase{"APatternShiftVector", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.PatternDesign().SetActivePatternVector(true, QPoint(0, 60));
                         }, true},
        ModifiedMarkCase{"NoPatternForAShiftVector", {false}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.PatternDesign().SetActivePatternVector(true, QPoint(0, 60));
                         }, false},
        ModifiedMarkCase{"ThePatternGap", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.PatternDesign().SetActivePatternGap(3);
                         }, true},
        ModifiedMarkCase{"NoPatternForAGap", {false}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.PatternDesign().SetActivePatternGap(3);
                         }, false},
        ModifiedMarkCase{"PatternTilesTurnedWithNoneSelected", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             // The set-up selects no pattern tile, and the project still counts as
                             // modified: an active pattern is enough for the mark.
                             doc.PatternDesign().TurnSelectedPatternTiles(90.0f);
                         }, true},
        ModifiedMarkCase{"NoPatternToTurn", {false}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.PatternDesign().TurnSelectedPatternTiles(90.0f);
                         }, false},
        ModifiedMarkCase{"PatternTileRotationsReset", {}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             // The case turns no tile beforehand, so the reset marks the project
                             // without a rotation made here to undo.
                             doc.PatternDesign().ResetPatternTileRotations();
                         }, true},
        ModifiedMarkCase{"NoPatternToReset", {false}, [](CQuarnDoc& doc, FakeDocumentFrame&) {
                             doc.PatternDesign().ResetPatternTileRotations();
                         }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps that start an undo step of their own empty the buffer as they
// change the project; an earlier area record is gone afterwards.
struct UndoStepCase
{
    // Each operation starts with one area record in the buffer. With records 0 that one is gone
    // and nothing took its place; with 1 the operation emptied the buffer and then added its own.
    const char* name;
    std::function<void(CQuarnDoc&, const CTileArea&)> operation;
    // Records left: the operation's own.
    int32_t records;
};

class UndoStepTest : public ::testing::TestWithParam<UndoStepCase>
{
protected:
    UndoStepTest()
    {
        doc.ChangeSettings([](CQuarnSettings& settings) { settings.display.color = false; });
        DocumentSetUp(doc).AddWallOutline(RectOutline(20, 20, 2020, 1520));
        // The member initialiser of area has run before this body, so the pointer is set. From
        // here the project's list holds the area, and the fixture does not delete it.
        DocumentSetUp(doc).AddTileArea(area, true, false);
        doc.AddUndoRecord(CTileAreaList::NewAreaRecord(area, CUndoRecord::UNDO_AREA_INSERTED));
    }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    // Declared after doc because Rectangle needs the document to build the area.
    CRectTileArea* area = Rectangle(doc, QPoint(100, 100)).release();
};

TEST_P(UndoStepTest, TheEarlierStepCannotBeUndoneAfterIt)
{
    GetParam().operation(doc, *area);
    EXPECT_EQ(std::as_const(doc).Project().undo.GetCount(), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, UndoStepTest,
    ::testing::Values(
        UndoStepCase{"AHelperLineOfTheLaying", [](CQuarnDoc& doc, const CTileArea&) {
                         doc.InsertHelperLine(std::make_unique<CHLine>(QPoint(0, 0), QPoint(100, 0), 0), false);
                     }, 0},
        UndoStepCase{"AnOpening", [](CQuarnDoc& doc, const CTileArea&) {
                         doc.AddOpening(RectOutline(600, 600, 700, 700));
                     }, 0},
        UndoStepCase{"TheAreaDialogsFirstDecorRemoval", [](CQuarnDoc& doc, const CTileArea& area) {
                         // The last argument true marks the dialog's first change, which begins a
                         // new undo step. Were the buffer not emptied, the count would be 2: the
                         // insertion record and the removal's own.
                         doc.RemoveAreaDecor(area, 0, true);
                     }, 1},
        UndoStepCase{"TheAreaDialogsFirstInvalidDecorsRemoval", [](CQuarnDoc& doc, const CTileArea& area) {
                         // Also empties the buffer as a first change, but leaves no record of its
                         // own, hence 0.
                         doc.RemoveInvalidAreaDecors(area, true);
                     }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UndoStepOfTheAreaDialog, ALaterDecorRemovalAddsToTheDialogsStep)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    CRectTileArea* area = Rectangle(doc, QPoint(100, 100)).release();
    DocumentSetUp(doc).AddTileArea(area, true, false);
    doc.AddUndoRecord(CTileAreaList::NewAreaRecord(area, CUndoRecord::UNDO_PAVE_ANGLE));
    // With false the buffer is kept and the calls join the step already open. The record added
    // above stays and the decor removal adds one, which makes 2; the removal of invalid decors
    // adds none.
    doc.RemoveAreaDecor(*area, 0, false);
    doc.RemoveInvalidAreaDecors(*area, false);
    EXPECT_EQ(std::as_const(doc).Project().undo.GetCount(), 2);
}

// File Save and Save As: a written file leaves the project saved, except in
// host-macro mode; a refused save keeps the mark.
struct SaveCase
{
    const char* name;
    // Passed to the DocumentFixture constructor, so the mode is fixed before the document is used.
    bool hostMacroMode;
    bool writable;
    bool modifiedAfter;
};

class ProjectFileSaveTest : public ::testing::TestWithParam<SaveCase>
{};

TEST_P(ProjectFileSaveTest, LeavesTheModifiedMarkByTheMode)
{
    const SaveCase& c = GetParam();
    DocumentFixture f(c.hostMacroMode);
    CQuarnDoc& doc = *f.document;
    DocumentSetUp(doc).AddWallOutline(RectOutline(20, 20, 2020, 1520));
    // Sets the mark explicitly, so that a cleared mark afterwards can come from the save alone.
    doc.SetModifiedFlag(true);
    // The refused case points into a subfolder that the test does not create, so the file cannot
    // be written there.
    const QString path = c.writable ? f.FilePath(QStringLiteral("projekt.xml"))
                                    : f.FilePath(QStringLiteral("chybi/projekt.xml"));
    EXPECT_EQ(doc.SaveProjectFile(path), c.writable);
    EXPECT_EQ(doc.IsModified(), c.modifiedAfter);
    // Ties the messages to the outcome in both directions: a written file must leave none, and a
    // refused one at least one.
    EXPECT_EQ(f.ui.messages().isEmpty(), c.writable) << "a refused save says why";
}

// The first two cases differ in the mode alone: both write the file, but in host-macro mode the
// mark stays. The refused save keeps it too.
INSTANTIATE_TEST_SUITE_P(Modes, ProjectFileSaveTest,
                         ::testing::Values(SaveCase{"Saved", false, true, false},
                                           SaveCase{"SavedInHostMacroMode", true, true, true},
                                           SaveCase{"Refused", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
