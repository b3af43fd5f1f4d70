// The notices of an open, on a display of its own with no window manager and
// the real windows: each box comes up active by itself, so keys sent
// blindly reach it, and once the last closes the main window takes the keys
// again without anyone giving it the focus.
#include "RealDialogsRun.h"

#include <vector>

namespace {

const QString kDlazbaProject = QStringLiteral("^dlazba - ");
const QString kNotice = QStringLiteral("^QUARN$");
const QString kDatabaseQuestion = QStringLiteral("^Dotaz$");
const QString kDatabaseDialog = QStringLiteral("^Vyberte QUARN databázi");

// One small tiled area whose tile names a database that is nowhere: the open
// tells that there are no databases, asks for the missing one and then tells
// that tiles are missing.
bool WriteProjectWithMissingDatabase(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
           && file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<QuarnDoc quarn=\"QUARN 3.1\" width=\"2040\" height=\"1540\"><TileList>"
                         "<Tile id=\"0\" sn=\"SN-0\" dbName=\"fliesen\" name=\"Dlažba\" width=\"300.000000\" "
                         "height=\"200.000000\"/></TileList><WallList><Wall>"
                         "<Segment type=\"0\" aX=\"20\" aY=\"20\" bX=\"20\" bY=\"20\" cX=\"2020\" cY=\"20\" dX=\"2020\" dY=\"20\"/>"
                         "<Segment type=\"0\" aX=\"2020\" aY=\"20\" bX=\"2020\" bY=\"20\" cX=\"2020\" cY=\"1520\" dX=\"2020\" dY=\"1520\"/>"
                         "<Segment type=\"0\" aX=\"2020\" aY=\"1520\" bX=\"2020\" bY=\"1520\" cX=\"20\" cY=\"1520\" dX=\"20\" dY=\"1520\"/>"
                         "<Segment type=\"0\" aX=\"20\" aY=\"1520\" bX=\"20\" bY=\"1520\" cX=\"20\" cY=\"20\" dX=\"20\" dY=\"20\"/>"
                         "</Wall></WallList><TileAreaList><TileArea iID=\"1\" type=\"1\" isTiled=\"1\" paveType=\"1\" "
                         "paveAngle=\"45\" primTileID=\"1\" paveRefX=\"40\" paveRefY=\"40\"><Geometry vertexCount=\"4\">"
                         "<Vertex X=\"40\" Y=\"40\"/><Vertex X=\"540\" Y=\"40\"/><Vertex X=\"540\" Y=\"540\"/>"
                         "<Vertex X=\"40\" Y=\"540\"/></Geometry></TileArea></TileAreaList></QuarnDoc>\n")
                  > 0;
}

// A window the open brings up and the keys sent to it, with no focus given.
struct Answer {
    QString window;
    QStringList keys;
};

struct LoadNoticesCase {
    const char* name;
    std::vector<Answer> answers;
};

class LoadNoticesRoadTest : public RealDialogsTest, public testing::WithParamInterface<LoadNoticesCase> {};

TEST_P(LoadNoticesRoadTest, EachBoxTakesTheKeysAndTheMainWindowAfterThem)
{
    const QString project = folder.filePath(QStringLiteral("dlazba.xml"));
    ASSERT_TRUE(WriteProjectWithMissingDatabase(project));
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(NewProject().isEmpty());
    ASSERT_TRUE(road.Go(TakingInput(QStringLiteral("^Bez názvu - "), input::Keys({"ctrl+o"}))));
    ASSERT_TRUE(MessageBox({QStringLiteral("n")}));
    ASSERT_TRUE(road.ChooseFile(QStringLiteral("^Otevřít QUARN projekt"), project));
    // Each window must become active by itself: the keys go where the
    // display's focus is, as a user's would.
    for (const Answer& answer : GetParam().answers) {
        SCOPED_TRACE(answer.window.toStdString());
        ASSERT_TRUE(road.Go({{awaited::Window(answer.window), input::Keys(answer.keys)}}));
    }
    ASSERT_TRUE(road.Go({{awaited::Idle(kDlazbaProject), input::Keys({"ctrl+n"})}}));
    ASSERT_TRUE(road.WaitFor(awaited::Window(QStringLiteral("^Definice stěny$")) || awaited::Window(kNotice)));
    EXPECT_EQ(road.Last().window, QStringLiteral("Definice stěny")) << "the project only opened was asked to be saved";
}

INSTANTIATE_TEST_SUITE_P(
    OpenWithMissingDatabase, LoadNoticesRoadTest,
    testing::Values(
        LoadNoticesCase{"SearchDeclined",
                        {{kNotice, {QStringLiteral("Return")}},
                         {kDatabaseQuestion, {QStringLiteral("n")}},
                         {kNotice, {QStringLiteral("Return")}}}},
        // The database file dialog closes just before the last notice shows.
        LoadNoticesCase{"SearchCancelledInTheFileDialog",
                        {{kNotice, {QStringLiteral("Return")}},
                         {kDatabaseQuestion, {QStringLiteral("Return")}},
                         {kDatabaseDialog, {QStringLiteral("Escape")}},
                         {kNotice, {QStringLiteral("Return")}}}}),
    [](const testing::TestParamInfo<LoadNoticesCase>& info) { return std::string(info.param.name); });

} // namespace
