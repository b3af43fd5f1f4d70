/*
 * Drives the wall definition dialog through its named controls and checks its values, its field
 * texts and the messages of refused input. Most cases start from a wall of 4000 by 2600, whose
 * starting cuts are runs of 1320 and drops of 858. One test goes further and carries the dialog's
 * answer into a new document, to compare the corner points of the wall it makes.
 */
#include "project/CDialogWallDefinition.h"

#include "doc/tests/DocumentTestSupport.h"
#include "testsupport/DialogControls.h"

#include "contour/CContourSegment.h"
#include "dialogs/FieldExchange.h"

#include <QLineEdit>

#include <utility>

#include <gtest/gtest.h>

using platform::ControlName;
using D = CDialogWallDefinition;

namespace {

// Stands for the user's typing: the edit cases count on the dialog reacting to each call before
// the next one.
void Type(D& dialog, int id, const QString& text) { dialog.setFieldValue(ControlName(id), text); }

TEST(WallDefinitionDialogTest, OpensAsARectangleWithTheTemplateCutsReady)
{
    platform::ScriptedUiServices ui;
    D dialog(ui, 4000, 2600);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Definice stěny"));
    EXPECT_TRUE(dialog.findChild<QWidget*>(ControlName(D::kRectangle))->property("checked").toBool());
    // A run, a drop and the preview stand for the five controls of the template.
    for (int id : {D::kLeftRun, D::kRightDrop, D::kPreview}) {
        EXPECT_TRUE(dialog.findChild<QWidget*>(ControlName(id))->isHidden());
        EXPECT_FALSE(dialog.findChild<QWidget*>(ControlName(id))->isEnabled());
    }

    dialog.setFieldValue(ControlName(D::kTemplate), true);
    EXPECT_FALSE(dialog.findChild<QWidget*>(ControlName(D::kLeftRun))->isHidden());
    // 0.33 of 4000 is 1320 and 0.33 of 2600 is 858, computed before the template was ever shown.
    EXPECT_EQ(Text(dialog, D::kLeftRun), QStringLiteral("1320"));
    EXPECT_EQ(Text(dialog, D::kRightRun), QStringLiteral("1320"));
    EXPECT_EQ(Text(dialog, D::kLeftDrop), QStringLiteral("858"));
    EXPECT_EQ(Text(dialog, D::kRightDrop), QStringLiteral("858"));

    // Back to the rectangle: the cuts are hidden but keep their values.
    dialog.setFieldValue(ControlName(D::kRectangle), true);
    EXPECT_TRUE(dialog.findChild<QWidget*>(ControlName(D::kLeftRun))->isHidden());
    EXPECT_EQ(Text(dialog, D::kLeftRun), QStringLiteral("1320"));
}

// A sequence of edits and the four cuts expected once the last of them is done. The order matters,
// as each edit works on the shares the earlier ones left.
struct EditCase
{
    const char* name;
    std::vector<std::pair<int, const char*>> typed; // in order
    uint32_t leftRun, rightRun, leftDrop, rightDrop;
};

class WallDefinitionEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(WallDefinitionEditTest, CutsFollowTheSidesAndStayInside)
{
    platform::ScriptedUiServices ui;
    D dialog(ui, 4000, 2600);
    dialog.setFieldValue(ControlName(D::kTemplate), true);
    for (const auto& [id, text] : GetParam().typed)
        Type(dialog, id, QString::fromUtf8(text));

    const WallDefinitionValues& v = dialog.Values();
    EXPECT_EQ(v.leftRun, GetParam().leftRun);
    EXPECT_EQ(v.rightRun, GetParam().rightRun);
    EXPECT_EQ(v.leftDrop, GetParam().leftDrop);
    EXPECT_EQ(v.rightDrop, GetParam().rightDrop);
    // The fields have to agree with the values, the edited one included: a left run typed as 5000
    // must read 2680 afterwards.
    EXPECT_EQ(Text(dialog, D::kLeftRun), QString::number(v.leftRun));
    EXPECT_EQ(Text(dialog, D::kRightDrop), QString::number(v.rightDrop));
}

// In ZeroWidthKeepsTheShares the run of 1000 sets a share of 0.25, width 0 brings both runs to 0,
// and the typed 5 is cut to 0 without touching the share, so width 2000 gives 500 and 660. With
// height 0 the typed drop of 7 goes the same way, and height 1000 brings back 330.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallDefinitionEditTest,
    ::testing::Values(
        EditCase{"WidthScalesBothRuns", {{D::kWidth, "3000"}}, 990, 990, 858, 858},
        EditCase{"HeightScalesBothDrops", {{D::kHeight, "1000"}}, 1320, 1320, 330, 330},
        EditCase{"RunBeyondTheOtherRunIsCut", {{D::kLeftRun, "5000"}}, 2680, 1320, 858, 858},
        EditCase{"DropBeyondTheHeightIsCut", {{D::kRightDrop, "3000"}}, 1320, 1320, 858, 2600},
        EditCase{"TypedRunKeepsItsShare", {{D::kLeftRun, "1000"}, {D::kWidth, "2000"}}, 500, 660, 858, 858},
        EditCase{"ZeroWidthKeepsTheShares",
                 {{D::kLeftRun, "1000"}, {D::kWidth, "0"}, {D::kLeftRun, "5"}, {D::kWidth, "2000"}},
                 500, 660, 858, 858},
        EditCase{"ZeroHeightKeepsTheShares", {{D::kHeight, "0"}, {D::kLeftDrop, "7"}, {D::kHeight, "1000"}},
                 1320, 1320, 330, 330}),
    [](const auto& info) { return info.param.name; });

TEST(WallDefinitionDialogTest, ADraggedHandleSetsTheShareOfItsCut)
{
    platform::ScriptedUiServices ui;
    D dialog(ui, 4000, 2600);
    // Called as the preview would call it; the dialog here has none and still shows the rectangle.
    dialog.OnHandleDragged(WallCut::LeftRun, 500);
    // 500 / 4000 is 0.125, which a float holds exactly, so plain equality works. Half the width
    // then halves the run to 250.
    EXPECT_EQ(dialog.Ratio(WallCut::LeftRun), 0.125f);
    Type(dialog, D::kWidth, QStringLiteral("2000"));
    EXPECT_EQ(dialog.Values().leftRun, 250u);
}

// One bad text in one field and the id of the single message it must raise.
struct RefusalCase
{
    const char* name;
    int field;
    const char* text;
    uint32_t message;
};

class WallDefinitionRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WallDefinitionRefusalTest, ARefusedSizeKeepsTheDialogOpen)
{
    platform::ScriptedUiServices ui;
    D dialog(ui, 4000, 2600);
    // Shown first, because the proof that accept() was refused is that the dialog is still
    // visible; a result of 0 alone would also fit a cancelled one.
    dialog.show();
    Type(dialog, GetParam().field, QString::fromUtf8(GetParam().text));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{GetParam().message});
}

// 2147483608 is one more than kMaxSide. A zero width takes its runs to 0 as well, which is within
// their range, so the side alone is out of range. "4 m" isn't a number at all and gets the other
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallDefinitionRefusalTest,
    ::testing::Values(RefusalCase{"ZeroWidth", D::kWidth, "0", platform::kMsgOutOfRange},
                      RefusalCase{"ZeroHeight", D::kHeight, "0", platform::kMsgOutOfRange},
                      RefusalCase{"HeightTooLargeForTheMargins", D::kHeight, "2147483608", platform::kMsgOutOfRange},
                      RefusalCase{"WidthNotANumber", D::kWidth, "4 m", platform::kMsgNotWhole}),
    [](const auto& info) { return info.param.name; });

TEST(WallDefinitionDialogTest, AScriptedTemplateBecomesTheNewProjectsWall)
{
    DocumentFixture f;
    ASSERT_TRUE(f.document->OnNewDocument());
    // The sides stand before the cuts: a width or height entered after them would rescale them.
    // The runs of 500 and 400 fit within 3000, so nothing is limited.
    f.ui.answerDialog(platform::kDialogOk,
                      {{ControlName(D::kTemplate), true},
                       {ControlName(D::kWidth), 3000},
                       {ControlName(D::kHeight), 2500},
                       {ControlName(D::kLeftRun), 500},
                       {ControlName(D::kRightRun), 400},
                       {ControlName(D::kLeftDrop), 300},
                       {ControlName(D::kRightDrop), 200}},
                      QStringLiteral("CDialogWallDefinition"));
    WallDefinition answer;
    ASSERT_TRUE(AskWallDefinition(f.ui, 4000, 2600, answer));
    EXPECT_TRUE(f.ui.problems().isEmpty()) << f.ui.problems().join(u'\n').toStdString();

    // The frame hands this answer to the document when the next new project asks for its wall.
    f.frame.wallAnswer = answer;
    ASSERT_TRUE(f.document->OnNewDocument());
    std::vector<QPoint> points;
    for (const auto& segment : std::as_const(*f.document).Project().walls.front()->Segments())
        points.push_back(segment->GetStartPoint());
    // The wall lies 20 in from the origin, with y growing downwards. The left drop of 300 gives
    // (20, 320), the right drop of 200 gives (3020, 220), and the runs give 3000 - 400 + 20 = 2620
    // and 500 + 20 = 520 on the top edge.
    EXPECT_EQ(points, (std::vector<QPoint>{{20, 320}, {20, 2520}, {3020, 2520}, {3020, 220}, {2620, 20}, {520, 20}}));
}

// The scripted width of 100 must not reach the answer, which keeps its initial 0.
TEST(WallDefinitionDialogTest, CancelGivesNoWall)
{
    platform::ScriptedUiServices ui;
    ui.answerDialog(platform::kDialogCancel, {{ControlName(D::kWidth), 100}});
    WallDefinition answer;
    EXPECT_FALSE(AskWallDefinition(ui, 4000, 2600, answer));
    EXPECT_EQ(answer.width, 0);
}

} // namespace
