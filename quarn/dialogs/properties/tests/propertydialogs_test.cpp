/*
 * Checks the dialogs for area properties and wall properties against a document, without a user. A
 * test first brings a DocumentFixture to the state it needs, since the dialogs fill their fields
 * from the document when they are built, then sets controls directly or queues answers on the
 * scripted UI and calls Run(). The outcome is read from the dialog, the document, the ini file or
 * the shown message ids. A scripted OK that the dialog refuses ends the run as Cancel, so that
 * pair stands for a failed check.
 */
#include "properties/CDialogAreaProperties.h"
#include "properties/CDialogWallProperties.h"

#include "doc/tests/DocumentTestSupport.h"
#include "testsupport/DialogControls.h"

#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "ini/ProfileFile.h"
#include "doc/DocumentSetUp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

using platform::ControlName;
using A = CDialogAreaProperties;
using W = CDialogWallProperties;

namespace {

// The program's first empty project, then a new one with a rectangular wall.
void NewProjectWithWall(DocumentFixture& f, int32_t width, int32_t height)
{
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it; a test that must
    // stop then has to ask HasFatalFailure().
    ASSERT_TRUE(f.document->OnNewDocument());
    WallDefinition wall;
    wall.width = width;
    wall.height = height;
    f.frame.wallAnswer = wall;
    ASSERT_TRUE(f.document->OnNewDocument());
}

// A document whose selection holds one area with its laying origin at
// (520, 1540) in the default workspace (height 2640).
class AreaPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.document->OnNewDocument());
        area = new CRectTileArea(*f.document);
        area->paveRefX = 520;
        area->paveRefY = 1540;
        area->gap = 3;
        area->dx = 40;
        // The area's fields are set before this call, and the document owns the area from here on,
        // so the fixture keeps a bare pointer and doesn't delete it.
        DocumentSetUp(*f.document).AddTileArea(area, true, false);
    }

    DocumentFixture f;
    CRectTileArea* area = nullptr; // the document's
};

TEST_F(AreaPropertiesTest, TheOriginIsShownFromTheWallsLowerLeftAndMapsBack)
{
    A dialog(f.ui, *f.document);
    // The wall's lower left corner lies at (20, 2620) in the model, where y grows downwards. So x
    // is 520 - 20 = 500 and y is 2620 - 1540 = 1080.
    EXPECT_EQ(Text(dialog, A::kOriginX), QStringLiteral("500"));
    EXPECT_EQ(Text(dialog, A::kOriginY), QStringLiteral("1080"));
    EXPECT_EQ(Text(dialog, A::kGap), QStringLiteral("3"));
    EXPECT_FALSE(dialog.findChild<QWidget*>(ControlName(A::kOriginX))->isEnabled());

    dialog.setFieldValue(ControlName(A::kOriginCheck), true);
    EXPECT_TRUE(dialog.findChild<QWidget*>(ControlName(A::kStack))->isEnabled());
    dialog.setFieldValue(ControlName(A::kOriginX), 7);
    dialog.setFieldValue(ControlName(A::kRestore), true);
    EXPECT_EQ(Text(dialog, A::kOriginX), QStringLiteral("500"));

    f.ui.answerDialog(platform::kDialogOk);
    ASSERT_EQ(dialog.Run(), platform::kDialogOk);
    EXPECT_TRUE(dialog.Values().origin);
    // Reading turns the shown values back into model coordinates: 500 + 20 = 520 and 2620 - 1080 =
    // 1540.
    EXPECT_EQ(dialog.Values().modelOrigin, QPoint(520, 1540));
}

TEST_F(AreaPropertiesTest, AStackEntryFillsTheOriginWithOrWithoutANote)
{
    f.document->PushCoords(250, 400, false);
    f.document->PushCoords(10, 20, false);
    // The pair pushed last is at the front, so (10, 20) gets the note and list index 0, and (250,
    // 400) is index 1.
    f.document->CoordsStack(false).front().SetNote(QStringLiteral("roh"));
    A dialog(f.ui, *f.document);
    auto* stack = dialog.findChild<QComboBox*>(ControlName(A::kStack));
    ASSERT_EQ(stack->count(), 2);
    EXPECT_EQ(stack->itemText(0), QStringLiteral("10,20 [roh]"));
    EXPECT_EQ(stack->currentIndex(), -1);
    dialog.setFieldValue(ControlName(A::kStack), 1);
    // Stack values enter the fields as they are, without the conversion from the wall's corner.
    EXPECT_EQ(Text(dialog, A::kOriginX), QStringLiteral("250"));
    EXPECT_EQ(Text(dialog, A::kOriginY), QStringLiteral("400"));
}

TEST_F(AreaPropertiesTest, DxAndDyExcludeEachOtherAndAreRangeCheckedWhenOff)
{
    A dialog(f.ui, *f.document);
    dialog.setFieldValue(ControlName(A::kDyCheck), true);
    dialog.setFieldValue(ControlName(A::kDxCheck), true);
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(ControlName(A::kDyCheck))->isChecked());
    EXPECT_FALSE(dialog.findChild<QWidget*>(ControlName(A::kDy))->isEnabled());

    // The dy field takes 10001 although its switch is off and the field is disabled. The range
    // check doesn't look at the switch, so OK is still refused.
    dialog.setFieldValue(ControlName(A::kDy), 10001);
    f.ui.answerDialog(platform::kDialogOk);
    EXPECT_EQ(dialog.Run(), platform::kDialogCancel);
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{platform::kMsgOutOfRange});
}

TEST_F(AreaPropertiesTest, NoSwitchMeansNothingToApply)
{
    A dialog(f.ui, *f.document);
    // The angle is filled in but its switch stays off. OK succeeds all the same, so a caller must
    // ask AnySwitch() before it applies a value.
    f.ui.answerDialog(platform::kDialogOk, {{ControlName(A::kAngle), 45}});
    ASSERT_EQ(dialog.Run(), platform::kDialogOk);
    EXPECT_FALSE(dialog.Values().AnySwitch());
}

TEST(WallPropertiesTest, OnlyANewColourChangesTheWallWithoutResizing)
{
    DocumentFixture f;
    NewProjectWithWall(f, 4000, 2600);

    W dialog(f.ui, *f.document);
    EXPECT_EQ(Text(dialog, W::kWidth), QStringLiteral("4000"));
    EXPECT_TRUE(dialog.findChild<QWidget*>(ControlName(W::kWidth))->isEnabled());
    f.ui.answerColour(0x123456);
    f.ui.answerDialog(platform::kDialogOk, {{ControlName(W::kColour), true}});
    ASSERT_EQ(dialog.Run(), platform::kDialogOk);
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(dialog.Width(), dialog.InitialWidth());
    EXPECT_EQ(std::as_const(*f.document).Project().walls.front()->color, 0x123456u);
}

TEST(WallPropertiesTest, WithoutAWallTheDefaultColourIsStored)
{
    DocumentFixture f;
    ASSERT_TRUE(f.document->OnNewDocument());
    W dialog(f.ui, *f.document);
    EXPECT_FALSE(dialog.findChild<QWidget*>(ControlName(W::kHeight))->isEnabled());
    f.ui.answerColour(0x00FF80);
    f.ui.answerDialog(platform::kDialogOk, {{ControlName(W::kColour), true}});
    ASSERT_EQ(dialog.Run(), platform::kDialogOk);
    EXPECT_TRUE(dialog.Changed());
    platform::ProfileFile ini(f.IniPath());
    // Red is the lowest byte of the colour: 0x00FF80 splits into R 0x80 = 128, G 0xFF = 255 and B
    // 0.
    EXPECT_EQ(ini.ReadString(u"Pave settings", u"WallR"), QStringLiteral("128"));
    EXPECT_EQ(ini.ReadString(u"Pave settings", u"WallG"), QStringLiteral("255"));
    EXPECT_EQ(ini.ReadString(u"Pave settings", u"WallB"), QStringLiteral("0"));
}

// Projects that have no wall standing yet: the dialog sets the default wall
// colour, which reaches the ini file and the outline the user is still to
// draw, and leaves the project as it was.
struct NoWallCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Returns void, as the ASSERT macros used inside it demand.
    std::function<void(DocumentFixture&)> prepare;
};

// Starts a free outline with no point clicked yet. The 3000 x 2500 given here isn't the size the
// closed wall gets; that comes from the clicked points.
void FreeOutline(DocumentFixture& f)
{
    ASSERT_TRUE(f.document->OnNewDocument());
    WallDefinition wall;
    wall.width = 3000;
    wall.height = 2500;
    wall.shape = WallDefinition::kFreeOutline;
    f.frame.wallAnswer = wall;
    ASSERT_TRUE(f.document->OnNewDocument());
}

// Clicks of the free outline's input at the points, in model units.
void ClickOutline(DocumentFixture& f, std::initializer_list<QPoint> points)
{
    for (const QPoint point : points) {
        f.document->SetWallOutlineEndPoint(point);
        f.document->AppendWallOutlineSegment(point, true);
    }
}

const NoWallCase kNoWallCases[] = {
    {"TheFirstEmptyProject", [](DocumentFixture& f) { ASSERT_TRUE(f.document->OnNewDocument()); }},
    {"AFreeOutlineBeforeItsFirstPoint", FreeOutline},
    {"AFreeOutlineStillBeingDrawn",
     [](DocumentFixture& f) {
         FreeOutline(f);
         // Two points make one edge and nothing closes the outline, so FinishedWall() is still
         // null.
         ClickOutline(f, {QPoint(20, 20), QPoint(2020, 20)});
     }},
};

class WallPropertiesWithoutAWall : public testing::TestWithParam<NoWallCase>
{
};

TEST_P(WallPropertiesWithoutAWall, TheDefaultColourIsSetAndTheProjectKept)
{
    DocumentFixture f;
    GetParam().prepare(f);
    ASSERT_FALSE(HasFatalFailure());
    // The preparation may have marked the project as modified; with the flag cleared, IsModified()
    // below speaks for the dialog alone.
    f.document->SetModifiedFlag(false);
    ASSERT_EQ(f.document->FinishedWall(), nullptr);

    W dialog(f.ui, *f.document);
    EXPECT_FALSE(dialog.findChild<QWidget*>(ControlName(W::kWidth))->isEnabled());
    EXPECT_TRUE(dialog.findChild<QWidget*>(ControlName(W::kColour))->isEnabled());
    f.ui.answerColour(0x996633);
    f.ui.answerDialog(platform::kDialogOk, {{ControlName(W::kColour), true}});
    ASSERT_EQ(dialog.Run(), platform::kDialogOk);

    EXPECT_TRUE(dialog.Changed());
    EXPECT_FALSE(f.document->IsModified());
    EXPECT_EQ(std::as_const(*f.document).Settings().paveSettings.wallColor, 0x996633u);
    platform::ProfileFile ini(f.IniPath());
    EXPECT_EQ(ini.ReadString(u"Pave settings", u"WallR"), QStringLiteral("51"));
    EXPECT_EQ(ini.ReadString(u"Pave settings", u"WallG"), QStringLiteral("102"));
    EXPECT_EQ(ini.ReadString(u"Pave settings", u"WallB"), QStringLiteral("153"));
    // Runs no round when the project holds no outline at all; an outline begun earlier must have
    // taken the new default.
    for (const auto& outline : std::as_const(*f.document).Project().walls)
        EXPECT_EQ(outline->color, 0x996633u) << "the wall still to be drawn";
}

INSTANTIATE_TEST_SUITE_P(WallProperties, WallPropertiesWithoutAWall, testing::ValuesIn(kNoWallCases),
                         [](const testing::TestParamInfo<NoWallCase>& info) { return info.param.name; });

// Once the free outline is closed it is the wall the dialog shows.
TEST(WallPropertiesTest, AClosedFreeOutlineIsTheWall)
{
    DocumentFixture f;
    FreeOutline(f);
    ASSERT_FALSE(HasFatalFailure());
    ClickOutline(f, {QPoint(20, 20), QPoint(2020, 20), QPoint(2020, 1520)});
    // Closing joins the last point to the first. The triangle's bounding box gives the sizes: 2020
    // - 20 = 2000 and 1520 - 20 = 1500.
    f.document->CloseWallOutline();
    ASSERT_NE(f.document->FinishedWall(), nullptr);

    W dialog(f.ui, *f.document);
    EXPECT_EQ(Text(dialog, W::kWidth), QStringLiteral("2000"));
    EXPECT_EQ(Text(dialog, W::kHeight), QStringLiteral("1500"));
}

TEST(WallPropertiesTest, AZeroSizeIsRefusedAndCancelChangesNothing)
{
    DocumentFixture f;
    NewProjectWithWall(f, 1000, 900);
    W dialog(f.ui, *f.document);
    f.ui.answerDialog(platform::kDialogOk, {{ControlName(W::kWidth), 0}});
    EXPECT_EQ(dialog.Run(), platform::kDialogCancel);
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{platform::kMsgOutOfRange});
    EXPECT_FALSE(dialog.Changed());
}

} // namespace
