// The properties that the dialogs give the areas and the wall.
#include "doc/tests/DocumentTestSupport.h"

#include "area/CDecorating.h"
#include "area/CRectTileArea.h"
#include "undo/CUndoRecord.h"
#include "doc/DocumentSetUp.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using Record = CUndoRecord;

// Three squares of 1000 x 1000 in a row, 100 apart: first and second selected, outside not. Their
// gaps of 3, 4 and 5 differ, so a value that turns up in the wrong area or record is noticed.
class DocumentAreaPropertiesTest : public ::testing::Test
{
protected:
    DocumentAreaPropertiesTest()
    {
        doc.ChangeSettings([](CQuarnSettings& settings) { settings.display.color = false; });
        // Selects this area alone; the next call adds the second one to that selection, and the
        // third leaves the selection as it stands.
        first = AddArea(100, true, false);
        second = AddArea(1200, true, true);
        outside = AddArea(2300, false, false);
        first->gap = 3;
        first->dx = 11;
        first->dy = 12;
        second->gap = 4;
        outside->gap = 5;
        for (CTileArea* area : {first, second, outside})
            area->paveAngle = 10.0f;
        // An earlier edit's record, which the change replaces.
        doc.AddUndoRecord(CTileAreaList::NewAreaRecord(outside, Record::UNDO_GAP));
        // Cleared last, because IsModified() must answer in each test for the tested call and not
        // for this preparation.
        doc.SetModifiedFlag(false);
    }
    CRectTileArea* AddArea(int32_t left, bool select, bool addToSelection)
    {
        auto* area = new CRectTileArea(doc);
        // The two calls give opposite corners: with left = 1200 the square runs from (1200, 100)
        // to (2200, 1100).
        area->SetCorner(true, left, 100);
        area->SetCorner(true, left + 1000, 1100);
        DocumentSetUp(doc).AddTileArea(area, select, addToSelection);
        return area;
    }
    // Gives the first undo record that names the area, or null when none does, so callers check
    // the result before reading it.
    const Record* RecordOf(const CTileArea* area) const
    {
        for (const Record* record : std::as_const(doc).Project().undo.Records())
            if (record->area.Names(area))
                return record;
        return nullptr;
    }

    // Must stay above doc, whose initialiser dereferences f.document: members are built in the
    // order of their declaration.
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    CRectTileArea* first = nullptr;
    CRectTileArea* second = nullptr;
    CRectTileArea* outside = nullptr;
};

// The gap and both offsets held; the offsets only allowed for the first
// area, asked with the gap each area has just been given.
TEST_F(DocumentAreaPropertiesTest, EachSelectedAreaTakesTheHeldFieldsWithOneRecordOfWhatChangedIt)
{
    // A field left unset counts as not held. The angle is not set here, so the areas must keep
    // their 10 degrees.
    CQuarnDoc::SelectedAreasProperties properties;
    properties.gap = 7;
    properties.dx = 50;
    properties.dy = 60;
    std::vector<int32_t> gapsAsked;
    // Notes the gap the area has at the moment of the question, which shows whether the gap was
    // applied before the offsets were considered.
    properties.offsetApplies = [&](const CTileArea& area, int32_t, bool) {
        gapsAsked.push_back(area.gap);
        return &area == first;
    };

    ASSERT_TRUE(doc.ChangeSelectedAreasProperties(properties));

    EXPECT_TRUE(doc.IsModified());
    // Two selected areas times two offsets make four questions, and each sees the new 7 rather
    // than the old 3 or 4.
    EXPECT_EQ(gapsAsked, std::vector<int32_t>({7, 7, 7, 7}));
    EXPECT_EQ(first->gap, 7);
    EXPECT_EQ(second->gap, 7);
    EXPECT_EQ(outside->gap, 5) << "not selected";
    EXPECT_EQ(first->paveAngle, 10.0f) << "the angle was not held";
    EXPECT_EQ(first->dx, 50);
    EXPECT_EQ(first->dy, 60);
    EXPECT_EQ(first->offsetType, 2) << "the column offset came last";
    EXPECT_EQ(second->dx, 0);
    EXPECT_EQ(second->offsetType, 0);

    // One record for each selected area. The constructor's record of the outside area would make
    // it three had it not been replaced.
    ASSERT_EQ(std::as_const(doc).Project().undo.GetCount(), 2);
    const Record* firstRecord = RecordOf(first);
    const Record* secondRecord = RecordOf(second);
    ASSERT_TRUE(firstRecord && secondRecord);
    EXPECT_EQ(firstRecord->categories, Record::UNDO_AREA);
    // One record gathers all four changes of the area, and the offset kind is among them because
    // setting an offset changes it too.
    EXPECT_EQ(firstRecord->areaFlags, Record::UNDO_GAP | Record::UNDO_OFFSET_TYPE | Record::UNDO_DX | Record::UNDO_DY);
    EXPECT_EQ(firstRecord->gap, 3);
    EXPECT_EQ(firstRecord->dx, 11);
    EXPECT_EQ(firstRecord->dy, 12);
    EXPECT_EQ(firstRecord->offsetType, 0) << "the offset kind before either offset";
    // The refused offsets leave no flags, so undo will restore only the gap here.
    EXPECT_EQ(secondRecord->areaFlags, Record::UNDO_GAP);
    EXPECT_EQ(secondRecord->gap, 4);

    // A single undo step takes back the records of both areas.
    ASSERT_TRUE(doc.UndoLastChange());
    EXPECT_EQ(first->gap, 3);
    EXPECT_EQ(first->dx, 11);
    EXPECT_EQ(first->dy, 12);
    EXPECT_EQ(first->offsetType, 0);
    EXPECT_EQ(second->gap, 4);
}

TEST_F(DocumentAreaPropertiesTest, NoFieldHeldChangesNothing)
{
    CQuarnDoc::SelectedAreasProperties properties;
    // Agrees to every offset, so the refusal below can only come from no field being held.
    properties.offsetApplies = [](const CTileArea&, int32_t, bool) { return true; };

    EXPECT_FALSE(doc.ChangeSelectedAreasProperties(properties));

    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(first->gap, 3);
    EXPECT_EQ(std::as_const(doc).Project().undo.GetCount(), 1) << "the earlier edit's record stays";
    EXPECT_NE(RecordOf(outside), nullptr);
}

// The one-area operations name the area by a const one: only an area of
// the project is changed.
TEST_F(DocumentAreaPropertiesTest, AnAreaOfTheProjectTakesTheDialogsSettingsAndAnotherIsLeftAlone)
{
    // Equal to second in content but never added to the project, so the calls must tell the two
    // apart by identity and not by values.
    CRectTileArea copy(doc);
    copy.CopyFrom(*second);
    copy.gap = 8;
    copy.paveAngle = 30.0f;
    CQuarnDoc::AreaSettingsChange change;
    // Names the fields to take over from the settings area; noWallCrop travels beside them as a
    // value of its own.
    change.changedFields = Record::UNDO_GAP | Record::UNDO_PAVE_ANGLE;
    change.noWallCrop = true;

    doc.ChangeAreaSettings(copy, copy, change);
    doc.DescribeArea(copy, QStringLiteral("Sokl"), 1.5f);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(second->gap, 4);
    EXPECT_EQ(std::as_const(doc).Project().undo.GetCount(), 1) << "the earlier edit's record stays";

    doc.ChangeAreaSettings(*second, copy, change);
    doc.DescribeArea(*second, QStringLiteral("Sokl"), 1.5f);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(second->gap, 8);
    EXPECT_EQ(second->paveAngle, 30.0f);
    EXPECT_TRUE(second->noWallCrop);
    EXPECT_EQ(second->sID, QStringLiteral("Sokl"));
    EXPECT_EQ(second->coefWork, 1.5f);
    ASSERT_EQ(std::as_const(doc).Project().undo.GetCount(), 1) << "the buffer emptied for the new step";
    const Record* record = RecordOf(second);
    ASSERT_NE(record, nullptr);
    // Only the two named fields are recorded: neither noWallCrop nor the description set by
    // DescribeArea adds a flag or a further record.
    EXPECT_EQ(record->areaFlags, change.changedFields);
    EXPECT_EQ(record->gap, 4);
    EXPECT_EQ(record->paveAngle, 10.0f);
}

// The area dialog's Cancel gives back the decors it removed; an undo step
// of another kind is not taken back.
TEST_F(DocumentAreaPropertiesTest, CancelGivesTheRemovedDecorsBackAndLeavesAnotherUndoStep)
{
    // Added to the area directly and not through the document, so the undo buffer still holds just
    // the constructor's gap record.
    first->AddDecor(new CDecorating());
    doc.TakeBackAreaDialogEdits();
    EXPECT_EQ(std::as_const(doc).Project().undo.GetCount(), 1) << "the earlier edit's record stays";

    ASSERT_TRUE(doc.RemoveAreaDecor(*first, 0, true));
    EXPECT_TRUE(first->decors.empty());
    // Cleared after the removal, so that the last check shows that taking the edit back does not
    // itself mark the project modified.
    doc.SetModifiedFlag(false);
    doc.TakeBackAreaDialogEdits();
    EXPECT_EQ(first->decors.size(), 1u);
    // The removal's step had replaced the earlier record and is now used up.
    EXPECT_EQ(std::as_const(doc).Project().undo.GetCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

// Each laying operation of the selected areas modifies the project and
// leaves an area outside the selection alone.
TEST_F(DocumentAreaPropertiesTest, EachLayingOperationChangesTheSelectionAndModifiesTheProject)
{
    const auto laying = [](const CTileArea* area) {
        return std::tuple(area->paveAngle, area->paveRefX, area->paveRefY);
    };
    // The operations run one after another on the same areas, each starting from the laying the
    // previous one left.
    const std::vector<std::function<void()>> operations{
        [this] { doc.SetSelectedLayingAngle(30.0f); },
        [this] { doc.SetSelectedLayingOrigin(QPoint(150, 160)); },
        [this] { doc.TurnSelectedLayingToward(QPoint(5000, 5000)); }};
    for (const std::function<void()>& operation : operations) {
        // Taken anew in each pass, since a comparison with the state before the loop would let a
        // later operation pass on an earlier one's change.
        const auto before = laying(first);
        const auto outsideBefore = laying(outside);
        doc.SetModifiedFlag(false);
        operation();
        EXPECT_TRUE(doc.IsModified());
        EXPECT_NE(laying(first), before);
        EXPECT_EQ(laying(outside), outsideBefore);
    }
}

struct WallColourCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    uint32_t colour;
    bool modified;
};

class WallColourTest : public ::testing::TestWithParam<WallColourCase>
{
};

TEST_P(WallColourTest, TheFirstWallTakesTheColourAndAChangeModifiesTheProject)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    for (const uint32_t colour : {0x112233u, 0x445566u}) {
        auto wall = RectOutline(20, 20, 1020, 920);
        // Set before the outline is moved into the document, as wall is empty afterwards.
        wall->color = colour;
        DocumentSetUp(doc).AddWallOutline(std::move(wall));
    }
    doc.SetModifiedFlag(false);

    doc.SetWallColour(GetParam().colour);

    EXPECT_EQ(std::as_const(doc).Project().walls.front()->color, GetParam().colour);
    // The second wall keeps its colour, so the setting reaches the first wall only.
    EXPECT_EQ(std::as_const(doc).Project().walls.back()->color, 0x445566u);
    EXPECT_EQ(doc.IsModified(), GetParam().modified);
}

// SameColour repeats the first wall's 0x112233 from the test body; change both together, or the
// case no longer covers setting an unchanged colour.
const WallColourCase kWallColourCases[] = {
    {"NewColour", 0xABCDEFu, true},
    {"SameColour", 0x112233u, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, WallColourTest, ::testing::ValuesIn(kWallColourCases),
                         [](const ::testing::TestParamInfo<WallColourCase>& info) { return info.param.name; });

} // namespace
