/*
 * Checks the document's own life without a transfer to the host: File New, the laying raster,
 * coordinate mapping, the title, the question before a modified project is dropped, and the
 * settings. Ini text given to DocumentFixture becomes the settings in memory, and from these the
 * document derives its raster and picture scales. The frame's scripted wall answer goes through
 * OnNewDocument into walls, workspace and view, while SaveModified takes the settings back to the
 * ini file. A test of the user's File New must call OnNewDocument once beforehand, because the
 * first call shows no dialog. Many expected numbers rest on a margin of 20 around the wall and a
 * default workspace of 4040 by 2640.
 */
#include "doc/tests/DocumentTestSupport.h"
#include "doc/DocumentParts.h"

#include "contour/CContourSegment.h"
#include "ini/ProfileFile.h"

#include <gtest/gtest.h>

namespace {

// Takes the start point of each segment, so a closed outline gives every corner once, in drawing
// order, and an outline without segments gives an empty list.
std::vector<QPoint> Vertices(const CAreaContour& outline)
{
    std::vector<QPoint> points;
    for (const auto& segment : outline.Segments())
        points.push_back(segment->GetStartPoint());
    return points;
}

WallDefinition Rectangle(int32_t width, int32_t height)
{
    WallDefinition wall;
    wall.width = width;
    wall.height = height;
    return wall;
}

// The program starts with File New; a test's File New is the user's.
class QuarnDocNewTest : public ::testing::Test
{
protected:
    // Uses up the first File New, which asks nothing. If it fails, the fatal assertion keeps the
    // test body from running.
    void SetUp() override { ASSERT_TRUE(f.document->OnNewDocument()); }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
};

TEST_F(QuarnDocNewTest, TheFirstFileNewShowsNoDialogAndKeepsTheDefaultWorkspace)
{
    EXPECT_EQ(f.frame.wallDialogCalls, 0);
    EXPECT_EQ(doc.LayingWorkspaceSize(), QSize(4040, 2640));
    EXPECT_TRUE(doc.Project().walls.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.Project().noFile);
}

TEST_F(QuarnDocNewTest, ARectangleWallGetsTheMarginsAroundIt)
{
    f.frame.wallAnswer = Rectangle(3000, 2500);
    ASSERT_TRUE(doc.OnNewDocument());

    // The dialog opens with the size of the current workspace less its margins: 4040 - 40 and 2640
    // - 40.
    EXPECT_EQ(f.frame.wallDialogStart, QSize(4000, 2600));
    EXPECT_EQ(doc.LayingWorkspaceSize(), QSize(3040, 2540));
    ASSERT_EQ(doc.Project().walls.size(), 1u);
    // The outline starts at the upper left corner and runs down the left side first. The 3000 by
    // 2500 wall is shifted by the margin of 20, so its far corner is (3020, 2520).
    EXPECT_EQ(Vertices(*doc.Project().walls.front()),
              (std::vector<QPoint>{{20, 20}, {20, 2520}, {3020, 2520}, {3020, 20}}));
    EXPECT_EQ(doc.Project().pickedWall, doc.Project().walls.front().get());
    EXPECT_EQ(f.view.workspace, QSize(3040, 2540));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Title(), "Bez názvu");
    EXPECT_NE(doc.WallRegion(), nullptr);
}

TEST_F(QuarnDocNewTest, AWallWithTwoCutCornersStartsAtTheLeftCut)
{
    // Four different cuts, so that swapping any two of them changes the outline.
    WallDefinition wall = Rectangle(1000, 800);
    wall.shape = WallDefinition::kCutCorners;
    wall.rightCutX = 100;
    wall.leftCutX = 200;
    wall.rightCutY = 300;
    wall.leftCutY = 400;
    f.frame.wallAnswer = wall;
    ASSERT_TRUE(doc.OnNewDocument());

    // The left cut gives (20, 20 + 400) and (20 + 200, 20), the right one (1020, 20 + 300) and
    // (1020 - 100, 20). Each cut replaces one upper corner by two points, hence six in all.
    EXPECT_EQ(Vertices(*doc.Project().walls.front()),
              (std::vector<QPoint>{{20, 420}, {20, 820}, {1020, 820}, {1020, 320}, {920, 20}, {220, 20}}));
}

TEST_F(QuarnDocNewTest, AFreeOutlineIsDrawnInTheView)
{
    WallDefinition wall = Rectangle(1000, 800);
    wall.shape = WallDefinition::kFreeOutline;
    f.frame.wallAnswer = wall;
    ASSERT_TRUE(doc.OnNewDocument());

    // The wall is already in the project, but without segments: its outline is still to be drawn
    // in the view.
    ASSERT_EQ(doc.Project().walls.size(), 1u);
    EXPECT_TRUE(doc.Project().walls.front()->Segments().empty());
    EXPECT_TRUE(f.view.drawingWall);
    EXPECT_EQ(f.view.idleCalls, 0);
}

TEST_F(QuarnDocNewTest, CancellingTheDialogKeepsTheProject)
{
    f.frame.wallAnswer = Rectangle(3000, 2500);
    ASSERT_TRUE(doc.OnNewDocument());
    // Kept to compare identity below: an equal wall built anew would have the same outline but
    // would not be the same object.
    CAreaContour* wall = DocumentParts::Project(doc).walls.front().get();

    // An empty answer stands for the cancelled dialog.
    f.frame.wallAnswer.reset();
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(doc.Project().walls.size(), 1u);
    EXPECT_EQ(doc.Project().walls.front().get(), wall);
    EXPECT_EQ(doc.LayingWorkspaceSize(), QSize(3040, 2540));
}

TEST(QuarnDocNewPatternsTest, FileNewKeepsThePatternsOnlyWhenTheSettingSaysSo)
{
    for (const bool keep : {true, false}) {
        // A new fixture for each setting, so that neither the ini file nor the patterns of one
        // round reach the other.
        DocumentFixture f(false, keep ? "[NewProject]\nKeepPatterns=1\n" : "[NewProject]\nKeepPatterns=0\n");
        CQuarnDoc& doc = *f.document;
        ASSERT_TRUE(doc.OnNewDocument());
        // Added after the first File New, so the pattern belongs to the project that the later
        // calls replace.
        DocumentParts::Project(doc).patterns.Add(3, "Vzor 3", true);
        f.frame.wallAnswer = Rectangle(1000, 1000);
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.OnNewDocument()); // the second one resets the project
        EXPECT_EQ(doc.Project().patterns.GetCount(), keep ? 1 : 0) << "KeepPatterns=" << keep;
    }
}

// A wall height with optional ini settings, and the raster reference they must lead to. In view
// coordinates that is x = RefX + 20 and y = wall height + 40 - RefY - 20; without an ini section
// the expected values use 100 for both. For RefX=250, RefY=1900 and a height of 2000 this gives
// (270, 120).
struct NewWallReferenceCase
{
    const char* name;
    const char* paveGrid; // the [Pave grid] section of the ini file
    int32_t wallHeight;
    QPoint reference; // the laying raster's, in view coordinates
};

// GoogleTest finds this overload through the type's namespace and prints the name instead of the
// raw bytes of the case.
void PrintTo(const NewWallReferenceCase& c, std::ostream* os) { *os << c.name; }

class QuarnDocNewWallReferenceTest : public ::testing::TestWithParam<NewWallReferenceCase>
{
};

// The settings' reference counts from the wall's lower left corner, view y
// from the workspace's top: a new wall of any height puts it there anew.
const NewWallReferenceCase kNewWallReferenceCases[] = {
    {"LowerWall", "", 2440, {120, 2480 - 100 - 20}},
    {"MuchLowerWall", "", 2000, {120, 2040 - 100 - 20}},
    {"HigherWall", "", 3000, {120, 3040 - 100 - 20}},
    {"ReferenceOfTheSettings", "[Pave grid]\nRefX=250\nRefY=1900\n", 2000, {270, 2040 - 1900 - 20}},
};

TEST_P(QuarnDocNewWallReferenceTest, FileNewPutsTheReferenceWhereTheSettingsPutItOnTheWall)
{
    const NewWallReferenceCase& c = GetParam();
    DocumentFixture f(false, c.paveGrid);
    CQuarnDoc& doc = *f.document;
    ASSERT_TRUE(doc.OnNewDocument());
    // A reference the previous project moved is not the new one's.
    DocumentParts::Project(doc).paveEnv.raster.refX = 700;
    DocumentParts::Project(doc).paveEnv.raster.refY = 900;
    // The height differs from the default wall's 2600 in all the cases, so a reference left over
    // from the default workspace would be noticed.
    f.frame.wallAnswer = Rectangle(3000, c.wallHeight);
    ASSERT_TRUE(doc.OnNewDocument());

    const RasterGrid& raster = doc.Project().paveEnv.raster;
    EXPECT_EQ(QPoint(raster.refX, raster.refY), c.reference);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocNewWallReferenceTest, ::testing::ValuesIn(kNewWallReferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A view y, the size passed along with it and the expected document y, which counts upwards from
// the lower margin.
struct ViewToDocCase
{
    const char* name;
    QSize size;
    int32_t y;
    int32_t expected;
};

void PrintTo(const ViewToDocCase& c, std::ostream* os) { *os << c.name; }

class QuarnDocViewToDocYTest : public ::testing::TestWithParam<ViewToDocCase>
{
};

// The result is height - y - 20. An empty size means the workspace, so 2640 - 620 - 20 = 2000; a
// given height of 500 yields 500 - 80 - 20 = 400. A width alone is enough to leave the workspace
// out, and its height of 0 then gives -100.
const ViewToDocCase kViewToDocCases[] = {
    {"WorkspaceHeight", QSize(0, 0), 620, 2000},
    {"WorkspaceHeightAtTheBottomMargin", QSize(0, 0), 2620, 0},
    {"GivenHeight", QSize(0, 500), 80, 400},
    {"GivenWidthOnlyMeansHeightZero", QSize(500, 0), 80, -100},
};

TEST_P(QuarnDocViewToDocYTest, MapsWithTheWorkspaceOrTheGivenHeight)
{
    DocumentFixture f;
    EXPECT_EQ(f.document->ViewToDocY(GetParam().y, GetParam().size), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocViewToDocYTest, ::testing::ValuesIn(kViewToDocCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuarnDocConstructionTest, PictureScalesArePowersOfTwoOfTheSettings)
{
    // The setting is an exponent: 3 gives 8 and 0 gives 1. The 7 is not used as one, as the scale
    // is then 1 and not 128.
    DocumentFixture f(false, "[JPG export]\nAreaResize=3\nPatternResize=7\nProjectResize=0\n");
    EXPECT_EQ(f.document->ViewState().areaPictureScale, 8);
    EXPECT_EQ(f.document->ViewState().patternPictureScale, 1);
    EXPECT_EQ(f.document->ViewState().projectPictureScale, 1);
}

TEST(QuarnDocConstructionTest, TheLayingRasterComesFromTheSettings)
{
    // No File New here: the constructor alone has to place the reference. It adds the margin to x,
    // 30 + 20 = 50, and counts y up from the bottom of the default workspace, 2640 - 40 - 20 =
    // 2580.
    DocumentFixture f(false, "[Pave grid]\nStepX=250\nStepY=125\nRefX=30\nRefY=40\n[Pattern]\nGridStepX=7\n");
    const CQuarnDoc& doc = *f.document;
    EXPECT_EQ(doc.Project().paveEnv.raster.stepX, 250);
    EXPECT_EQ(doc.Project().paveEnv.raster.stepY, 125);
    EXPECT_EQ(doc.Project().paveEnv.raster.refX, 50);
    EXPECT_EQ(doc.Project().paveEnv.raster.refY, 2640 - 40 - 20);
    EXPECT_EQ(doc.Project().patternEnv.raster.stepX, 7);
}

TEST(QuarnDocTitleTest, UntitledWhileThereIsNoFile)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    // An empty title and "Untitled" both stand for a project without a file and are replaced by
    // the Czech text; other names are kept.
    doc.SetTitle("");
    EXPECT_EQ(doc.Title(), "Bez názvu");
    doc.SetTitle("Untitled");
    EXPECT_EQ(doc.Title(), "Bez názvu");
    doc.SetTitle("koupelna");
    EXPECT_EQ(doc.Title(), "koupelna");
}

// One answer to the save question and its effects. Going on needs either a save that succeeded or
// a No. The settings are written even when the save fails; only Cancel leaves them out.
struct SaveQuestionCase
{
    const char* name;
    platform::MessageAnswer answer;
    bool saveSucceeds;
    bool mayGoOn;
    int32_t saves;
    bool settingsWritten; // [Settings] and [Snap] reach the ini file
};

void PrintTo(const SaveQuestionCase& c, std::ostream* os) { *os << c.name; }

class QuarnDocSaveModifiedTest : public ::testing::TestWithParam<SaveQuestionCase>
{
};

const SaveQuestionCase kSaveQuestionCases[] = {
    {"YesSaves", platform::MessageAnswer::Yes, true, true, 1, true},
    {"YesWithAFailedSaveStops", platform::MessageAnswer::Yes, false, false, 1, true},
    {"NoDiscards", platform::MessageAnswer::No, true, true, 0, true},
    {"CancelStopsAndLeavesTheSettingsFile", platform::MessageAnswer::Cancel, true, false, 0, false},
};

TEST_P(QuarnDocSaveModifiedTest, AsksAboutAModifiedProject)
{
    DocumentFixture f;
    // Read before anything changes, so the Cancel case can show that the file stays the same byte
    // for byte.
    const QByteArray iniBefore = ReadAll(f.IniPath());
    // Changed in memory only, so a 9 in the ini file can come from nowhere but SaveModified.
    DocumentParts::Settings(*f.document).snap.value = 9;
    f.document->SetModifiedFlag(true);
    f.frame.saveSucceeds = GetParam().saveSucceeds;
    f.ui.answerMessage(GetParam().answer);

    EXPECT_EQ(f.document->SaveModified(), GetParam().mayGoOn);
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>({58}));
    EXPECT_EQ(f.frame.saveCalls, GetParam().saves);
    if (GetParam().settingsWritten) {
        // Opened after the call, so it reads what SaveModified has put on the disk.
        platform::ProfileFile ini(f.IniPath());
        EXPECT_EQ(ini.ReadString(QStringLiteral("Snap"), QStringLiteral("Value")), "9");
    } else {
        EXPECT_EQ(ReadAll(f.IniPath()), iniBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarnDocSaveModifiedTest, ::testing::ValuesIn(kSaveQuestionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuarnDocSaveModifiedTest, AnUnmodifiedProjectNeedsNoQuestionButTheSnapSettingsAreWritten)
{
    DocumentFixture f;
    // The modified flag stays clear, as it concerns the project and not the settings: a changed
    // setting is written without a question.
    DocumentParts::Settings(*f.document).snap.value = 9;
    EXPECT_TRUE(f.document->SaveModified());
    EXPECT_TRUE(f.ui.messages().isEmpty());
    platform::ProfileFile ini(f.IniPath());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Snap"), QStringLiteral("Value")), "9");
}

TEST(QuarnDocHostMacroTest, NeverAsksAndKeepsTheUsersDisplaySettingsInTheIni)
{
    // Each value is the opposite of what the host-macro mode sets, so both the override in memory
    // and the untouched value in the file can be seen.
    DocumentFixture f(true, "[Settings]\nColor=0\nActivePaveOnly=1\nTileList=1\n");
    CQuarnDoc& doc = *f.document;
    EXPECT_TRUE(doc.Settings().display.color);
    EXPECT_FALSE(doc.Settings().display.activePaveOnly);
    EXPECT_FALSE(doc.Settings().display.tileList);

    // Without the host-macro mode this flag would bring up message 58; here SaveModified goes on
    // at once.
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(f.ui.messages().isEmpty());

    // The overrides must not be written back, or the user's own choices would be lost after one
    // run from the host.
    platform::ProfileFile ini(f.IniPath());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("Color")), "0");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("ActivePaveOnly")), "1");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("TileList")), "1");
    EXPECT_TRUE(doc.Settings().display.color); // the run goes on with its overrides
}

TEST(QuarnDocEngineHostTest, TheEngineReadsTheSettingsInMemory)
{
    // Color is 0 in the file but 1 in memory, which tells a lookup in memory from one in the file.
    DocumentFixture f(true, "[Settings]\nColor=0\n[Pave settings]\nGap=8\n[Domal]\nSplitSegment=0.512\n");
    const CQuarnDoc& doc = *f.document;
    EXPECT_EQ(doc.SettingValue("Settings", "Color"), "1"); // host-macro mode switched it on
    EXPECT_EQ(doc.SettingValue("Pave settings", "Gap"), "8");
    EXPECT_EQ(doc.SettingValue("Domal", "SplitSegment"), "0.512");
    // An unknown section or key gives an empty string, not an error.
    EXPECT_EQ(doc.SettingValue("No such", "Key"), "");
}

} // namespace
