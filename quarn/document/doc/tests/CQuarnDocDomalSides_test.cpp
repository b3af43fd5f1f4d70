/*
 * Checks how wall and floor sides handed over by the host program become a project, and when they
 * are refused. Sides are built in metres with y pointing up; the document lays them out in
 * millimetres with y pointing down, 20 from the workspace edges and 50 apart unless they join. The
 * tests compare wall and opening rectangles, corner lines and the workspace size. Later suites
 * read a saved project against a fake host, feed in sides that do not fit, and count how often the
 * numeric bar is emptied when another project comes in.
 */
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "doc/DocumentParts.h"
#include "doc/tests/DocumentTestSupport.h"

#include "contour/CAreaContour.h"
#include "environment/CHLine.h"
#include "hostside/CDomalSideRecord.h"
#include "RecordingHostLink.h"
#include "hostside/IHostSideLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A rectangular side starting at the origin, sizes in metres, with its corners running from the
// lower left along the bottom. Nothing is checked here, so a negative or huge size passes straight
// through, which the refusal cases rely on.
std::unique_ptr<CDomalSideRecord> Face(int32_t type, float width, float height, bool joinsNext = false)
{
    auto record = std::make_unique<CDomalSideRecord>(type, 7, 1);
    record->AddPoint(0.0f, 0.0f);
    record->AddPoint(width, 0.0f);
    record->AddPoint(width, height);
    record->AddPoint(0.0f, height);
    record->joinsNext = joinsNext;
    return record;
}

// The arguments go left, right, bottom, top, in metres within the side; all are floats, so a
// swapped pair compiles. The corners run in the same direction as those of Face.
CSideOutline Rectangle(float left, float right, float bottom, float top)
{
    return CSideOutline{0, 1, 0, {{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}

// Keeps the order in which the lines are stored, so comparisons with the result also fix the order
// in which they were added.
std::vector<int32_t> VerticalLineXs(const CQuarnDoc& doc)
{
    std::vector<int32_t> xs;
    for (const auto& line : doc.Project().paveEnv.hlines.Lines())
        if (line->type == CHLine::kVertical)
            xs.push_back(line->a.x());
    return xs;
}

struct UnfoldCase
{
    std::string name;
    std::vector<std::pair<float, float>> faces; // width, height in metres
    // Applied to all faces of the case, the last one included, which has no neighbour to join.
    bool joined = false;
    std::vector<int32_t> wallLefts;
    std::vector<int32_t> wallTops;
    QSize workspace;
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const UnfoldCase& c) { return out << c.name; }

class UnfoldFaces : public testing::TestWithParam<UnfoldCase>
{
};

TEST_P(UnfoldFaces, LaysFacesOutLeftToRight)
{
    const UnfoldCase& c = GetParam();
    DocumentFixture fixture;
    CQuarnDoc& doc = *fixture.document;
    CDomalSideRecordList records;
    for (const auto& [width, height] : c.faces)
        records.push_back(Face(actWall, width, height, c.joined));

    EXPECT_TRUE(doc.Host().UnfoldDomalSides(records));

    // Ends the test on a wrong count, because the loop below indexes the walls by the number of
    // faces.
    ASSERT_EQ(doc.Project().walls.size(), c.faces.size());
    for (size_t i = 0; i < c.faces.size(); ++i) {
        EXPECT_EQ(doc.Project().walls[i]->Bounds().left(), c.wallLefts[i]) << i;
        EXPECT_EQ(doc.Project().walls[i]->Bounds().top(), c.wallTops[i]) << i;
    }
    EXPECT_EQ(QSize(doc.Project().workspaceWidth, doc.Project().workspaceHeight), c.workspace);
}

// Apart, the second wall starts at 20 + 1000 + 50 = 1070 and the workspace is 1070 + 2000 + 20 =
// 3090 wide; joined, the 50 drops out and gives 1020 and 3040. The tallest face sets the height,
// 2500 + 2 * 20 = 2540. A face of 2490 beside one of 2500 aligns at the floor, so its top moves
// down by 10, from 20 to 30.
INSTANTIATE_TEST_SUITE_P(
    DomalSides, UnfoldFaces,
    testing::Values(UnfoldCase{"OneFace", {{3.0f, 2.5f}}, false, {20}, {20}, QSize(3040, 2540)},
                    UnfoldCase{"ApartFacesGetAGap", {{1.0f, 2.5f}, {2.0f, 2.5f}}, false, {20, 1070}, {20, 20},
                               QSize(3090, 2540)},
                    UnfoldCase{"JoinedFacesMeet", {{1.0f, 2.5f}, {2.0f, 2.5f}}, true, {20, 1020}, {20, 20},
                               QSize(3040, 2540)},
                    UnfoldCase{"LowerFaceHangsFromTheTop", {{1.0f, 2.5f}, {1.0f, 2.49f}}, false, {20, 1070},
                               {20, 30}, QSize(2090, 2540)}),
    [](const testing::TestParamInfo<UnfoldCase>& info) { return info.param.name; });

TEST(DomalSides, WallWithDoorLandsOnTheWorkspace)
{
    DocumentFixture fixture;
    CQuarnDoc& doc = *fixture.document;
    CDomalSideRecordList records;
    records.push_back(Face(actWall, 4.0f, 2.7f));
    records[0]->holes.push_back(Rectangle(1.0f, 1.9f, 0.0f, 2.0f));

    doc.Host().UnfoldDomalSides(records);

    ASSERT_EQ(doc.Project().walls.size(), 1u);
    ASSERT_EQ(doc.Project().openings.size(), 1u);
    // Bounds are window-system rectangles: right and bottom are x + width, y + height.
    EXPECT_EQ(doc.Project().walls[0]->Bounds(), QRect(20, 20, 4000, 2700));
    // The y axis turns over: the door's top edge lies 2000 above the floor of a 2700 wall, so its
    // top is 20 + 2700 - 2000 = 720. Its left is 20 + 1000 = 1020. The wall's start point is its
    // lower left corner, at 20 + 2700 = 2720.
    EXPECT_EQ(doc.Project().openings[0]->Bounds(), QRect(1020, 720, 900, 2000));
    EXPECT_EQ(doc.Project().walls[0]->StartPoint(), QPoint(20, 2720));
    EXPECT_EQ(QSize(doc.Project().workspaceWidth, doc.Project().workspaceHeight), QSize(4040, 2740));
    // The default corner lines (thickness 5) stand over the whole height.
    EXPECT_EQ(VerticalLineXs(doc), (std::vector<int32_t>{25, 15, 4025, 4015}));
    for (const auto& line : doc.Project().paveEnv.hlines.Lines()) {
        EXPECT_TRUE(line->isDomal);
        EXPECT_EQ(line->a.y(), 0);
        EXPECT_EQ(line->b.y(), 2740);
    }
}

TEST(DomalSides, OpeningsAreNumberedInLayingOrder)
{
    DocumentFixture fixture;
    CQuarnDoc& doc = *fixture.document;
    CDomalSideRecordList records;
    records.push_back(Face(actWall, 2.0f, 2.5f));
    records[0]->holes.push_back(Rectangle(0.2f, 0.8f, 0.0f, 2.0f));
    records[0]->holes.push_back(Rectangle(1.2f, 1.8f, 1.0f, 2.0f));
    records.push_back(Face(actWall, 2.0f, 2.5f));
    records[1]->holes.push_back(Rectangle(0.2f, 0.8f, 0.0f, 2.0f));

    doc.Host().UnfoldDomalSides(records);

    ASSERT_EQ(doc.Project().openings.size(), 3u);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(doc.Project().openings[size_t(i)]->sequenceNumber, i);
    // The offset is where the opening's wall starts, 20 + 2000 + 50 = 2070. The opening itself
    // lies 200 further in, at 2270.
    EXPECT_EQ(doc.Project().openings[2]->offset, 2070);
    EXPECT_EQ(doc.Project().openings[2]->Bounds().left(), 2270);
}

TEST(DomalSides, CornerLinesAndRoomFaces)
{
    DocumentFixture fixture;
    CQuarnDoc& doc = *fixture.document;
    CDomalSideRecordList records;
    // A host line at 9 replaces the start pair; one at exactly len - 10 does not.
    records.push_back(Face(actWall, 3.0f, 2.5f));
    for (int32_t x : {9, 2990}) {
        // The line is given in the side's own millimetres, without the 20 margin that is added
        // when the side is laid out.
        auto line = std::make_unique<CHLine>(QPoint(x, 0), QPoint(x, 0), CHLine::kVertical);
        line->isDomal = true;
        records[0]->helperLines.push_back(std::move(line));
    }
    records.push_back(Face(actFloor, 1.0f, 1.0f));

    doc.Host().UnfoldDomalSides(records);

    // The lines are moved into the project, not copied, so the record ends up without them.
    EXPECT_TRUE(records[0]->helperLines.empty());
    // The host lines come first, moved by the margin: 9 becomes 29 and 2990 becomes 3010. The
    // start pair 25 and 15 is missing, while the end pair around 3020 is still there. The floor
    // side adds no vertical line.
    EXPECT_EQ(VerticalLineXs(doc), (std::vector<int32_t>{29, 3010, 3025, 3015}));
}

TEST(DomalSides, RecordWithoutVerticesGivesNoOutlineEdges)
{
    DocumentFixture fixture;
    CQuarnDoc& doc = *fixture.document;
    CDomalSideRecordList records;
    records.push_back(std::make_unique<CDomalSideRecord>(actWall, 3, 1));
    records.push_back(Face(actWall, 1.0f, 2.0f));

    doc.Host().UnfoldDomalSides(records);

    ASSERT_EQ(doc.Project().walls.size(), 2u);
    // The empty record still takes a place among the walls, so walls and records keep matching by
    // index. It has no height to offer: the workspace follows the second side alone, 2000 + 40 =
    // 2040.
    EXPECT_TRUE(doc.Project().walls[0]->Segments().empty());
    EXPECT_EQ(doc.Project().walls[1]->Bounds().top(), 20);
    EXPECT_EQ(doc.Project().workspaceHeight, 2040);
}

TEST(DomalSides, NewFromDomalSideMakesAnUntitledHostProject)
{
    DocumentFixture fixture;
    CQuarnDoc& doc = *fixture.document;
    RecordingHostLink link;
    doc.Host().SetHostLink(&link);
    // An ordinary new project is in place first, so the host project has to replace it, along with
    // its title and modified flag.
    doc.OnNewDocument();
    CDomalSideRecordList records;
    records.push_back(Face(actWall, 4.0f, 2.5f));

    doc.Host().NewFromDomalSide(records, true);

    EXPECT_EQ(link.texts, QStringList{QStringLiteral("Přenáším stěnu do QUARNu...")});
    EXPECT_TRUE(doc.Host().Binding().linked);
    EXPECT_TRUE(doc.Host().Binding().isDomalProject);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Title(), QStringLiteral("Bez názvu"));
    ASSERT_EQ(doc.Project().walls.size(), 1u);
    // The picked wall points into the walls list, so it has to be set again for the new project's
    // walls.
    EXPECT_EQ(doc.Project().pickedWall, doc.Project().walls.front().get());
    EXPECT_EQ(QSize(doc.Project().workspaceWidth, doc.Project().workspaceHeight), QSize(4040, 2540));
}

// A host whose surfaces are one wall side of the given size, or none.
class FakeSideLookup : public IHostSideLookup
{
public:
    // The second list of keys plays no part in the answer. An empty result stands for a host that
    // no longer has the elements the file refers to.
    CDomalSideRecordList SidesOfStoredOutlines(const std::vector<StoredHostKey>& walls,
                                               const std::vector<StoredHostKey>&) override
    {
        // Holds the count from the latest call. The test sets it to 0 before a reading that must
        // not reach the host.
        asked = walls.size();
        CDomalSideRecordList records;
        if (width > 0.0f)
            records.push_back(Face(actWall, width, height));
        return records;
    }

    float width = 0.0f;
    float height = 0.0f;
    size_t asked = 0;
};

struct HostModeCase
{
    std::string name;
    float hostWidth; // 0: the host has none of the file's elements
    bool changed;
    QSize workspace;
};

std::ostream& operator<<(std::ostream& out, const HostModeCase& c) { return out << c.name; }

class HostModeReading : public testing::TestWithParam<HostModeCase>
{
};

TEST_P(HostModeReading, RebuildsTheWallsFromTheHostAndComparesTheStoredOnes)
{
    const HostModeCase& c = GetParam();
    DocumentFixture fixture(true);
    CQuarnDoc& doc = *fixture.document;
    CDomalSideRecordList records;
    records.push_back(Face(actWall, 4.0f, 2.5f));
    // This wall of 4 m by 2.5 m is what gets saved, so it is the stored state that the host's
    // answer is compared with below.
    doc.Host().NewFromDomalSide(records, false);
    const QString path = fixture.FilePath("byt_0.xml");
    ASSERT_TRUE(doc.OnSaveDocument(path));

    FakeSideLookup host;
    host.width = c.hostWidth;
    host.height = 2.5f;
    doc.Host().SetHostSideLookup(&host);
    DocumentParts::HostBinding(doc).messagePrefix = QStringLiteral("byt_0.xml");
    // Starts as the opposite of what is expected, so the check fails if the reading leaves the
    // flag untouched.
    bool changed = !c.changed;
    // With false as the second argument the walls are rebuilt from the host. It is asked for the
    // one stored wall, and a difference shows in three places: the flag, message 60 and the text
    // kept in the binding with its prefix.
    ASSERT_TRUE(doc.LoadDocument(path, false, &changed));
    EXPECT_EQ(host.asked, 1u);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(QSize(doc.Project().workspaceWidth, doc.Project().workspaceHeight), c.workspace);
    const QString notice = QStringLiteral("Upozornění - projekt Domalu 'byt_0.xml' byl změněn.");
    EXPECT_EQ(fixture.ui.messageIds().contains(60), c.changed);
    EXPECT_EQ(doc.Host().Binding().messages.contains(QStringLiteral("byt_0.xml : ") + notice), c.changed);

    // Read as the user opens it, the file's own walls are used.
    host.asked = 0;
    ASSERT_TRUE(doc.LoadDocument(path, true, &changed));
    EXPECT_EQ(host.asked, 0u);
    // After the lengthened case the flag comes in as true, so this reading has to write false
    // itself.
    EXPECT_FALSE(changed);
}

// A host wall of 5 m gives 5000 + 40 = 5040 and counts as a change. A host without the elements,
// or with a wall of 1 km that does not fit, leaves the file's own 4 m wall in use, and neither is
// reported as a change.
INSTANTIATE_TEST_SUITE_P(DomalSides, HostModeReading,
                         testing::Values(HostModeCase{"Unchanged", 4.0f, false, QSize(4040, 2540)},
                                         HostModeCase{"WallLengthened", 5.0f, true, QSize(5040, 2540)},
                                         HostModeCase{"ElementsGoneReadsTheFile", 0.0f, false, QSize(4040, 2540)},
                                         HostModeCase{"HostWallOf1kmReadsTheFile", 1000.0f, false, QSize(4040, 2540)}),
                         [](const testing::TestParamInfo<HostModeCase>& info) { return info.param.name; });

// Sides a script can give the host's model: each is refused before the open
// project is touched, with nothing rounded.
struct UnfittingSidesCase
{
    std::string name;
    // Fills an empty list, which is then handed over as a new host project.
    std::function<void(CDomalSideRecordList&)> build;
};

std::ostream& operator<<(std::ostream& out, const UnfittingSidesCase& c) { return out << c.name; }

class UnfittingSides : public testing::TestWithParam<UnfittingSidesCase>
{
};

TEST_P(UnfittingSides, AreRefusedAndTheOpenProjectStays)
{
    DocumentFixture fixture;
    CQuarnDoc& doc = *fixture.document;
    CDomalSideRecordList open;
    open.push_back(Face(actWall, 4.0f, 2.5f));
    ASSERT_TRUE(doc.Host().NewFromDomalSide(open, false));
    // Taken before the refused call, so a project that was cleared and partly rebuilt would be
    // noticed.
    const QRect wallBefore = doc.Project().walls.front()->Bounds();
    CDomalSideRecordList records;
    GetParam().build(records);

    EXPECT_FALSE(doc.Host().NewFromDomalSide(records, true));

    ASSERT_EQ(doc.Project().walls.size(), 1u);
    EXPECT_EQ(doc.Project().walls.front()->Bounds(), wallBefore);
    // The cases with a door bring an opening along, so an empty list shows that nothing of the
    // refused sides got in.
    EXPECT_TRUE(doc.Project().openings.empty());
    EXPECT_EQ(QSize(doc.Project().workspaceWidth, doc.Project().workspaceHeight), QSize(4040, 2540));
}

// The wall fits in all cases; the door's position alone decides. At 1e9 a float cannot resolve
// 0.9, so both edges of the door fall on the same value, and with NaN both are NaN.
void WallWithDoorAt(CDomalSideRecordList& records, float x)
{
    records.push_back(Face(actWall, 4.0f, 2.5f));
    records.back()->holes.push_back(Rectangle(x, x + 0.9f, 0.0f, 2.0f));
}

// A NaN compares false with any limit, so a range check has to be written in a way that refuses
// it. The last case has sides that fit one by one: 30 walls of 4000 with 29 gaps of 50 and two
// margins make 121490, too wide only as a sum.
INSTANTIATE_TEST_SUITE_P(
    DomalSides, UnfittingSides,
    testing::Values(
        UnfittingSidesCase{"DoorAt1e9", [](CDomalSideRecordList& r) { WallWithDoorAt(r, 1e9f); }},
        UnfittingSidesCase{"DoorAtNaN",
                           [](CDomalSideRecordList& r) { WallWithDoorAt(r, std::numeric_limits<float>::quiet_NaN()); }},
        UnfittingSidesCase{"WallOf1e9m", [](CDomalSideRecordList& r) { r.push_back(Face(actWall, 1e9f, 2.5f)); }},
        UnfittingSidesCase{"WallOf1km", [](CDomalSideRecordList& r) { r.push_back(Face(actWall, 1000.0f, 2.5f)); }},
        UnfittingSidesCase{"Side1e7mHigh", [](CDomalSideRecordList& r) { r.push_back(Face(actWall, 4.0f, 1e7f)); }},
        UnfittingSidesCase{"WallBelowTheFloorBy1e9m",
                           [](CDomalSideRecordList& r) { r.push_back(Face(actWall, 4.0f, -1e9f)); }},
        UnfittingSidesCase{"ManySidesTogetherTooWide",
                           [](CDomalSideRecordList& r) {
                               for (int i = 0; i < 30; ++i)
                                   r.push_back(Face(actWall, 4.0f, 2.5f));
                           }}),
    [](const testing::TestParamInfo<UnfittingSidesCase>& info) { return info.param.name; });

// What the numeric bar showed for one project means nothing in the next: a
// new project, an opened one and a host side each empty it; a new project
// that was cancelled or a file that was refused leave the project and the bar.
struct NumericBarCase
{
    std::string name;
    // Brings the next project in, or tries to. The path of the project saved by the setup is
    // passed along for the case that opens it.
    std::function<void(DocumentFixture& fixture, const QString& saved)> comeIn;
    int32_t clears;
};

std::ostream& operator<<(std::ostream& out, const NumericBarCase& c) { return out << c.name; }

class NumericBarOnAnotherProject : public testing::TestWithParam<NumericBarCase>
{
};

TEST_P(NumericBarOnAnotherProject, IsEmptiedWhenAnotherProjectCameIn)
{
    const NumericBarCase& c = GetParam();
    DocumentFixture fixture;
    CQuarnDoc& doc = *fixture.document;
    WallDefinition wall;
    wall.width = 3000;
    wall.height = 2500;
    ASSERT_TRUE(doc.OnNewDocument());
    // The first new project needed no wall from the frame. From here on this answer stands in for
    // the wall dialog.
    fixture.frame.wallAnswer = wall;
    ASSERT_TRUE(doc.OnNewDocument());
    const QString saved = fixture.FilePath("koupelna.xml");
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    // The setup has already brought projects in and emptied the bar, so counting has to start
    // again here.
    fixture.frame.numericClears = 0;

    // An assertion that fails inside the action leaves just the action, and the count below is
    // still checked.
    c.comeIn(fixture, saved);

    EXPECT_EQ(fixture.frame.numericClears, c.clears);
}

INSTANTIATE_TEST_SUITE_P(
    ProjectsComingIn, NumericBarOnAnotherProject,
    testing::Values(NumericBarCase{"NewProject", [](DocumentFixture& fixture, const QString&) {
                                       // No answer is given here: the wall set during the setup is
                                       // still in place.
                                       ASSERT_TRUE(fixture.document->OnNewDocument());
                                   }, 1},
                    NumericBarCase{"CancelledNewProject", [](DocumentFixture& fixture, const QString&) {
                                       // Without an answer the wall dialog counts as cancelled,
                                       // and the new project is given up before the bar is
                                       // touched.
                                       fixture.frame.wallAnswer.reset();
                                       ASSERT_FALSE(fixture.document->OnNewDocument());
                                   }, 0},
                    NumericBarCase{"OpenedProject", [](DocumentFixture& fixture, const QString& saved) {
                                       ASSERT_TRUE(fixture.document->OnOpenDocument(saved));
                                   }, 1},
                    NumericBarCase{"RefusedFile", [](DocumentFixture& fixture, const QString&) {
                                       // This file is never written, so the opening fails and the
                                       // current project stays.
                                       ASSERT_FALSE(fixture.document->OnOpenDocument(fixture.FilePath("chybi.xml")));
                                   }, 0},
                    NumericBarCase{"HostSide", [](DocumentFixture& fixture, const QString&) {
                                       CDomalSideRecordList records;
                                       records.push_back(Face(actWall, 4.0f, 2.5f));
                                       fixture.document->Host().NewFromDomalSide(records, true);
                                   }, 1}),
    [](const testing::TestParamInfo<NumericBarCase>& info) { return info.param.name; });

} // namespace
