/*
 * Tests the geometry dialogs through ScriptedUiServices, which answers a dialog with given field
 * values and a result instead of a user. Some tests build a dialog and look at its controls
 * directly; others run it, or the Ask function around it, and compare the values that come back.
 * Table-driven cases cover the arc kinds, the offset ranges, the distance choices and the vector
 * angles. Controls are addressed by the object names that ControlName makes from their ids.
 */
#include "geometry/CDialogArcSegment.h"
#include "geometry/CDialogAreaOffset.h"
#include "geometry/CDialogHelpLineDistance.h"
#include "geometry/CDialogNewSegment.h"
#include "geometry/CDialogPatternVecInfo.h"

#include "doc/tests/DocumentTestSupport.h"
#include "testsupport/DialogControls.h"

#include "pattern/CPattern.h"

#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

using platform::ControlName;
using platform::ScriptedUiServices;

namespace {

// ---- Arc segment ----

TEST(ArcSegmentDialogTest, ARadiusBelowHalfTheChordIsHalfTheChordRoundedUp)
{
    ScriptedUiServices ui;
    ui.answerDialog(platform::kDialogOk,
                    {{ControlName(CDialogArcSegment::kWithRadius), true}, {ControlName(CDialogArcSegment::kRadius), 100}},
                    QStringLiteral("CDialogArcSegment"));
    ArcSegmentFields fields;
    // The expected radius comes from this end point: the chord is 301 long, half of it is 150.5,
    // and rounding up gives 151. The typed 100 is too small, and the earlier 150 would be too
    // small as well.
    fields.endPoint = QPoint(301, 0);
    fields.radius = 150;
    ASSERT_TRUE(AskArcSegment(ui, false, fields));
    EXPECT_EQ(fields.mode, ArcSegmentFields::WithRadius);
    EXPECT_EQ(fields.radius, 151);
    // A radius that is too small is corrected without being reported as a problem.
    EXPECT_TRUE(ui.problems().isEmpty());
}

struct ArcModeCase
{
    const char* name;
    // Control id of the radio button to choose.
    int radio;
    // Whether the tangent, through point and radius fields are expected to be enabled once that
    // radio button is on.
    bool tangent, through, radius;
};

class ArcSegmentModeTest : public ::testing::TestWithParam<ArcModeCase> {};

TEST_P(ArcSegmentModeTest, EachKindEnablesItsFieldsAndKeepsOneRadioOn)
{
    ScriptedUiServices ui;
    CDialogArcSegment dialog(ui, false, ArcSegmentFields());
    // Switches to the radius first, so that in the other two cases choosing the radio button also
    // has to switch one off.
    dialog.setFieldValue(ControlName(CDialogArcSegment::kWithRadius), true);
    dialog.setFieldValue(ControlName(GetParam().radio), true);
    using D = CDialogArcSegment;
    for (int radio : {D::kSmooth, D::kThroughPoint, D::kWithRadius})
        EXPECT_EQ(dialog.findChild<QWidget*>(ControlName(radio))->property("checked").toBool(),
                  radio == GetParam().radio);
    // The start is fixed for each kind, and the end is open because the edge does not close the
    // outline.
    EXPECT_FALSE(Enabled(dialog, D::kStartX));
    EXPECT_TRUE(Enabled(dialog, D::kEndX));
    EXPECT_EQ(Enabled(dialog, D::kTangentY), GetParam().tangent);
    EXPECT_EQ(Enabled(dialog, D::kThroughX), GetParam().through);
    EXPECT_EQ(Enabled(dialog, D::kRadius), GetParam().radius);
}

// The tangent is disabled only for the arc through a point; the radius kind needs it together with
// the radius.
INSTANTIATE_TEST_SUITE_P(Cases, ArcSegmentModeTest,
                         ::testing::Values(ArcModeCase{"Smooth", CDialogArcSegment::kSmooth, true, false, false},
                                           ArcModeCase{"Through", CDialogArcSegment::kThroughPoint, false, true, false},
                                           ArcModeCase{"Radius", CDialogArcSegment::kWithRadius, true, false, true}),
                         [](const auto& info) { return info.param.name; });

TEST(ArcSegmentDialogTest, AClosingEdgeKeepsItsEndAndOffersTwoKinds)
{
    ScriptedUiServices ui;
    ArcSegmentFields fields;
    fields.endPoint = QPoint(40, 50);
    CDialogArcSegment dialog(ui, true, fields);
    // The end must stay on the first point of the outline, so it is locked; the arc through a
    // point is the kind that is not offered.
    EXPECT_FALSE(Enabled(dialog, CDialogArcSegment::kEndX));
    EXPECT_FALSE(Enabled(dialog, CDialogArcSegment::kThroughPoint));
    EXPECT_TRUE(Enabled(dialog, CDialogArcSegment::kWithRadius));

    // The script tries to set the end to 999. The result must still be (40, 50), which shows that
    // a closing edge does not take its end from the field.
    ui.answerDialog(platform::kDialogOk, {{ControlName(CDialogArcSegment::kEndX), 999}});
    ASSERT_TRUE(AskArcSegment(ui, true, fields));
    EXPECT_EQ(fields.endPoint, QPoint(40, 50));
}

// ---- New segment ----

TEST(NewSegmentDialogTest, OnlyTheEndIsEditableForALineAndTheTangentsForACurve)
{
    ScriptedUiServices ui;
    NewSegmentFields fields;
    fields.startPoint = QPoint(10, 20);
    CDialogNewSegment dialog(ui, false, fields);
    using D = CDialogNewSegment;
    // No radio button was touched yet, so this checks the state the constructor leaves.
    EXPECT_TRUE(dialog.findChild<QWidget*>(ControlName(D::kLine))->property("checked").toBool());
    EXPECT_FALSE(Enabled(dialog, D::kStartX));
    EXPECT_TRUE(Enabled(dialog, D::kEndY));
    EXPECT_FALSE(Enabled(dialog, D::kEndTanX));

    dialog.setFieldValue(ControlName(D::kCurve), true);
    EXPECT_TRUE(Enabled(dialog, D::kStartTanX));
    // Choosing the curve opens the tangents but must not open the start point.
    EXPECT_FALSE(Enabled(dialog, D::kStartX));
    // Going back to the line disables the tangent field without clearing it, so the 77 is still
    // there if the user returns to the curve.
    dialog.setFieldValue(ControlName(D::kEndTanX), 77);
    dialog.setFieldValue(ControlName(D::kLine), true);
    EXPECT_FALSE(Enabled(dialog, D::kEndTanX));
    EXPECT_EQ(Text(dialog, D::kEndTanX), QStringLiteral("77"));
}

TEST(NewSegmentDialogTest, AScriptedCurveReturnsItsTangentsAndAClosingEdgeItsFixedEnd)
{
    ScriptedUiServices ui;
    using D = CDialogNewSegment;
    // Only one coordinate of each tangent point is scripted; the other keeps its default 0, giving
    // (5, 0) and (0, -6). The 900 for the end must be ignored because the edge is closing.
    ui.answerDialog(platform::kDialogOk, {{ControlName(D::kCurve), true},
                                          {ControlName(D::kStartTanX), 5},
                                          {ControlName(D::kEndTanY), -6},
                                          {ControlName(D::kEndX), 900}});
    NewSegmentFields fields;
    fields.endPoint = QPoint(1, 2);
    ASSERT_TRUE(AskNewSegment(ui, true, fields));
    EXPECT_EQ(fields.edgeKind, 1);
    EXPECT_EQ(fields.startTangentPoint, QPoint(5, 0));
    EXPECT_EQ(fields.endTangentPoint, QPoint(0, -6));
    EXPECT_EQ(fields.endPoint, QPoint(1, 2));

    // The fields now hold edgeKind 1, yet a new dialog opens on the line again, so its tangent
    // fields are disabled.
    CDialogNewSegment closing(ui, true, fields);
    EXPECT_FALSE(Enabled(closing, D::kEndX));
    EXPECT_FALSE(Enabled(closing, D::kEndTanX));
}

// ---- Copy and move ----

struct OffsetCase
{
    const char* name;
    bool copy;
    // Serves both as the expected kind of input, 0 to 2, and as the index into the radio buttons
    // of the test.
    int way;
    // Texts rather than numbers, so that a case can also type something that is not a number.
    std::vector<std::pair<int, const char*>> typed;
    uint32_t refusedWith; // 0: accepted
    AreaOffsetValues expected;
};

class AreaOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(AreaOffsetTest, OkTakesTheValuesWithinTheirRanges)
{
    const OffsetCase& c = GetParam();
    ScriptedUiServices ui;
    std::unique_ptr<CDialogAreaOffset> dialog;
    if (c.copy)
        dialog = std::make_unique<CDialogAreaCopy>(ui);
    else
        dialog = std::make_unique<CDialogAreaMove>(ui);
    // Ordered like the constants kByMouse, kByShift and kByDistance, since the way of the case is
    // the index.
    const int radios[] = {CDialogAreaOffset::kMouse, CDialogAreaOffset::kShift, CDialogAreaOffset::kDistanceAngle};
    // The radio button comes first in the script, ahead of the fields that it enables.
    platform::ScriptedUiServices::FieldValues fields{{ControlName(radios[c.way]), true}};
    for (const auto& [id, text] : c.typed)
        fields.append({ControlName(id), QString::fromUtf8(text)});
    ui.answerDialog(platform::kDialogOk, fields, c.copy ? "CDialogAreaCopy" : "CDialogAreaMove");

    const int result = dialog->Run();
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
    // A refused OK does not close the dialog with success: the scripted run ends as cancelled,
    // with exactly one message. The expected values of such a case are not looked at.
    if (c.refusedWith) {
        EXPECT_EQ(result, platform::kDialogCancel);
        EXPECT_EQ(ui.messageIds(), QList<uint32_t>{c.refusedWith});
        return;
    }
    ASSERT_EQ(result, platform::kDialogOk);
    const AreaOffsetValues& v = dialog->Values();
    EXPECT_EQ(v.way, c.expected.way);
    EXPECT_EQ(v.right, c.expected.right);
    EXPECT_EQ(v.down, c.expected.down);
    EXPECT_EQ(v.distance, c.expected.distance);
    EXPECT_EQ(v.angle, c.expected.angle);
    EXPECT_EQ(v.copies, c.expected.copies);
}

using O = CDialogAreaOffset;
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaOffsetTest,
    ::testing::Values(
        OffsetCase{"MouseWhateverTheFieldsHold", false, 0, {}, 0, {0, 0, 0, 0, 0, 1}},
        OffsetCase{"Shift", true, 1, {{O::kRight, "12.5"}, {O::kDown, "-3"}, {O::kCopies, "20"}}, 0, {1, 12.5f, -3, 0, 0, 20}},
        OffsetCase{"FullTurnBack", false, 2, {{O::kDistance, "0"}, {O::kAngle, "-360"}}, 0, {2, 0, 0, 0, -360, 1}},
        OffsetCase{"FullTurn", false, 2, {{O::kDistance, "141"}, {O::kAngle, "360"}}, 0, {2, 0, 0, 141, 360, 1}},
        OffsetCase{"BeyondAFullTurn", false, 2, {{O::kAngle, "-360.5"}}, platform::kMsgOutOfRange, {}},
        OffsetCase{"DistanceTooFar", true, 2, {{O::kDistance, "1000000"}}, platform::kMsgOutOfRange, {}},
        OffsetCase{"TooManyCopies", true, 1, {{O::kCopies, "21"}}, platform::kMsgOutOfRange, {}},
        OffsetCase{"NoCopy", true, 0, {{O::kCopies, "0"}}, platform::kMsgOutOfRange, {}},
        OffsetCase{"CopiesNotANumber", true, 0, {{O::kCopies, "x"}}, platform::kMsgNotWhole, {}}),
    [](const auto& info) { return info.param.name; });

TEST(AreaOffsetDialogTest, TheSpinKeepsTheCountWithinOneToTwenty)
{
    ScriptedUiServices ui;
    CDialogAreaCopy dialog(ui);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kopírování oblasti"));
    EXPECT_FALSE(Enabled(dialog, O::kRight));
    auto* spin = dialog.findChild<QSpinBox*>(ControlName(O::kCopiesSpin));
    // QSpinBox limits a value to its range before it reports the change, so 25 arrives in the
    // field as 20 and 0 arrives as 1. Each step really changes the value, which is needed for
    // valueChanged to be emitted.
    spin->setValue(25);
    EXPECT_EQ(Text(dialog, O::kCopies), QStringLiteral("20"));
    spin->setValue(0);
    EXPECT_EQ(Text(dialog, O::kCopies), QStringLiteral("1"));
}

// ---- Help-line distance ----

struct DistanceCase
{
    const char* name;
    HelpLineDistanceValues given;
    const char* typed; // null: nothing typed
    // What the distance field holds before anything is typed, derived from the remembered choice.
    int32_t shownAtStart;
    HelpLineDistanceValues after;
};

class HelpLineDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(HelpLineDistanceTest, TheChoiceAndLastDistanceCarryToTheNextUse)
{
    const DistanceCase& c = GetParam();
    ScriptedUiServices ui;
    CDialogHelpLineDistance dialog(ui, c.given);
    // Checked before typing, as the typed text replaces the starting value.
    EXPECT_EQ(Text(dialog, CDialogHelpLineDistance::kDistance), QString::number(c.shownAtStart));
    if (c.typed)
        dialog.setFieldValue(ControlName(CDialogHelpLineDistance::kDistance), QString::fromUtf8(c.typed));
    ui.answerDialog(platform::kDialogOk);
    ASSERT_EQ(dialog.Run(), platform::kDialogOk);
    EXPECT_EQ(dialog.Values().distance, c.after.distance);
    EXPECT_EQ(dialog.Values().choice, c.after.choice);
    EXPECT_EQ(dialog.Values().lastDistance, c.after.lastDistance);
}

// The values are listed as distance, thickness, choice, last distance. In the third case the typed
// 8 equals both the mouse distance and the thickness, but typing still selects choice 2. In the
// fourth nothing is typed, and 8 matches options 0 and 1, so the later one, 1, is kept although 0
// was passed in.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpLineDistanceTest,
    ::testing::Values(DistanceCase{"LastUsedKept", {37, 8, 2, 50}, nullptr, 50, {50, 8, 2, 50}},
                      DistanceCase{"TypedBecomesLastUsed", {37, 8, 0, 50}, "12", 37, {12, 8, 2, 12}},
                      DistanceCase{"TypedOptionValueCountsAsTyped", {8, 8, 2, 50}, "8", 50, {8, 8, 2, 8}},
                      DistanceCase{"ChosenByValue", {8, 8, 0, 50}, nullptr, 8, {8, 8, 1, 8}}),
    [](const auto& info) { return info.param.name; });

TEST(HelpLineDistanceDialogTest, AnOptionPutsItsValueInTheField)
{
    ScriptedUiServices ui;
    CDialogHelpLineDistance dialog(ui, {37, 8, 0, 50});
    // Typing first sets the typed mark, so the last check proves that choosing an option clears it
    // again.
    dialog.setFieldValue(ControlName(CDialogHelpLineDistance::kDistance), QStringLiteral("5"));
    dialog.setFieldValue(ControlName(CDialogHelpLineDistance::kThicknessOption), true);
    EXPECT_EQ(Text(dialog, CDialogHelpLineDistance::kDistance), QStringLiteral("8"));
    EXPECT_FALSE(dialog.WasTyped());
}

// ---- Pattern vectors ----

struct VectorCase
{
    const char* name;
    QPoint h, v;
    // There is no length for h, because h is 300 long in each case.
    float lengthV, angleH, angleV, between;
};

class PatternVectorTest : public ::testing::TestWithParam<VectorCase> {};

TEST_P(PatternVectorTest, ShowsLengthsAnglesAndTheAngleBetween)
{
    const VectorCase& c = GetParam();
    DocumentFixture f;
    CPattern pattern(*f.document);
    // Without this flag the vectors set below would be ignored and all results would be zero.
    pattern.originUpdated = true;
    pattern.nextH = c.h;
    pattern.nextV = c.v;
    CDialogPatternVecInfo dialog(f.ui);
    dialog.SetPatternVectors(pattern);
    const PatternVectorInfo& info = dialog.Info();
    EXPECT_FLOAT_EQ(info.lengthH, 300.0f);
    // The wider tolerance allows for the rounded 424.26 in the table; the square root of 300² +
    // 300² is about 424.264.
    EXPECT_NEAR(info.lengthV, c.lengthV, 0.01);
    EXPECT_NEAR(info.angleH, c.angleH, 1e-4);
    EXPECT_NEAR(info.angleV, c.angleV, 1e-4);
    EXPECT_NEAR(info.between, c.between, 1e-4);
    EXPECT_EQ(Text(dialog, CDialogPatternVecInfo::kDxV), QString::number(c.v.x()));
}

// The y axis points down the plan, so v = (0, 300) has direction 270 and not 90, while the angle
// between the vectors is still 90.
INSTANTIATE_TEST_SUITE_P(Cases, PatternVectorTest,
                         ::testing::Values(VectorCase{"RightAngle", {300, 0}, {0, 300}, 300.0f, 0, 270, 90},
                                           VectorCase{"Diagonal", {300, 0}, {300, -300}, 424.26f, 0, 45, 45}),
                         [](const auto& info) { return info.param.name; });

TEST(PatternVectorDialogTest, APatternWithoutOriginShowsZeros)
{
    DocumentFixture f;
    CPattern pattern(*f.document);
    // A vector is set but originUpdated is left alone, so the zeros below come from the missing
    // origin and not from an empty vector.
    pattern.nextH = QPoint(300, 0);
    CDialogPatternVecInfo dialog(f.ui);
    dialog.SetPatternVectors(pattern);
    EXPECT_EQ(dialog.Info().lengthH, 0.0f);
    EXPECT_EQ(Text(dialog, CDialogPatternVecInfo::kDxH), QStringLiteral("0"));
}

} // namespace
