// File New right after File Open, on a display of its own with the real
// windows: a project only opened is let go without the question whether to
// save it, open after open; one changed after the open is not.
#include "RealDialogsRun.h"

#include <optional>

namespace {

using namespace window_title;

const QString kOpenedProject = QStringLiteral("^zed - ");

// A straight `Segment` of a wall.
QByteArray WallEdge(int x1, int y1, int x2, int y2)
{
    return QStringLiteral("<Segment type=\"0\" aX=\"%1\" aY=\"%2\" bX=\"%1\" bY=\"%2\" cX=\"%3\" cY=\"%4\" "
                          "dX=\"%3\" dY=\"%4\"/>")
        .arg(x1)
        .arg(y1)
        .arg(x2)
        .arg(y2)
        .toUtf8();
}

// An untiled square area cut to the walls, the side 100.
QByteArray UntiledSquare(int id, int x, int y)
{
    return QStringLiteral("<TileArea iID=\"%1\" type=\"1\" isTiled=\"0\"><Geometry vertexCount=\"4\">"
                          "<Vertex X=\"%2\" Y=\"%3\"/><Vertex X=\"%4\" Y=\"%3\"/><Vertex X=\"%4\" Y=\"%5\"/>"
                          "<Vertex X=\"%2\" Y=\"%5\"/></Geometry></TileArea>")
        .arg(id)
        .arg(x)
        .arg(y)
        .arg(x + 100)
        .arg(y + 100)
        .toUtf8();
}

// A wall of 2000 × 1500 with one area on it and one beside it, which the
// open leaves out (and tells so): the file keeps it.
bool WriteWallWithTwoAreas(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
           && file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<QuarnDoc quarn=\"QUARN 3.1\" width=\"2040\" height=\"1540\"><WallList><Wall>"
                         + WallEdge(20, 20, 2020, 20) + WallEdge(2020, 20, 2020, 1520) + WallEdge(2020, 1520, 20, 1520)
                         + WallEdge(20, 1520, 20, 20) + "</Wall></WallList><TileAreaList>" + UntiledSquare(1, 200, 200)
                         + UntiledSquare(2, 1900, 1700) + "</TileAreaList></QuarnDoc>\n")
                  > 0;
}

class NewAfterOpenRoadTest : public RealDialogsTest {
protected:
    void SetUp() override
    {
        RealDialogsTest::SetUp();
        ASSERT_TRUE(WriteWallWithTwoAreas(project));
        Start();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(NewProject().isEmpty());
    }

    // Ctrl+O in the main window of that title; the new project's wall counts
    // as a change, so Ne lets it go; the project chosen in the file dialog,
    // each notice of the open closed with Return, until the opened project's
    // window takes input.
    testing::AssertionResult OpenProject(const QString& from)
    {
        if (testing::AssertionResult sent = road.Go(TakingInput(from, input::Keys({"ctrl+o"}))); !sent)
            return sent;
        if (testing::AssertionResult asked = MessageBox({QStringLiteral("n")}); !asked)
            return asked;
        if (testing::AssertionResult chosen = road.ChooseFile(kOpenProjectDialog, project); !chosen)
            return chosen;
        const Awaited opened = awaited::Unblocked(kOpenedProject);
        const Awaited notice = awaited::Window(QStringLiteral("^QUARN$"));
        // The project names no tile database, and one area is left out.
        constexpr int kNotices = 2;
        for (int shown = 0; shown <= kNotices; ++shown) {
            if (testing::AssertionResult next = road.WaitFor(opened || notice); !next)
                return next;
            if (opened.holds(road.Last()))
                return road.Go(TakingInput(kOpenedProject));
            if (testing::AssertionResult closed = road.Go({{notice, input::Keys({"Return"})}}); !closed)
                return closed;
        }
        return testing::AssertionFailure() << "more than " << kNotices << " notices; "
                                           << road.Last().Describe().toStdString();
    }

    // Ctrl+N in the opened project's window; whether the save question came
    // before the wall definition (answered Ne).
    std::optional<bool> NewAsks()
    {
        if (!road.Go(TakingInput(kOpenedProject, input::Keys({"ctrl+n"})))
            || !road.WaitFor(awaited::Window(QStringLiteral("^QUARN$")) || awaited::Window(kWallDefinition)))
            return std::nullopt;
        const bool asked = road.Last().window == QStringLiteral("QUARN");
        if (asked && !MessageBox({QStringLiteral("n")}))
            return std::nullopt;
        return asked;
    }

    const QString project = folder.filePath(QStringLiteral("zed.xml"));
};

TEST_F(NewAfterOpenRoadTest, NewRightAfterAnOpenAsksNothingOpenAfterOpen)
{
    constexpr int kCycles = 3;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(OpenProject(kUntitledProject));
        const std::optional<bool> asked = NewAsks();
        ASSERT_TRUE(asked.has_value());
        EXPECT_FALSE(*asked) << "the save question came for a project only opened";
        // The new project's wall as offered.
        ASSERT_TRUE(road.Go({{awaited::Window(kWallDefinition), input::Keys({"Return"})}}));
        ASSERT_FALSE(MainWindow(kUntitledProject).isEmpty());
    }
}

TEST_F(NewAfterOpenRoadTest, NewAfterTheOpenedAreaIsDeletedAsks)
{
    ASSERT_TRUE(OpenProject(kUntitledProject));
    // Every area selected with Ctrl+A, then deleted.
    ASSERT_TRUE(road.Go({{awaited::Idle(kOpenedProject), input::Keys({"ctrl+a"})}, {awaited::Idle(kOpenedProject), input::Keys({"Delete"})}}));
    const std::optional<bool> asked = NewAsks();
    ASSERT_TRUE(asked.has_value());
    EXPECT_TRUE(*asked) << "the deleted area was let go unasked";
}

} // namespace
