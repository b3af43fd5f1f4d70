// A laying long enough to be felt, in the program itself: its progress
// window shows, Escape (Storno) ends it, and the program goes on.
#include "ProgramRoad.h"
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace {

// A 10 mm mosaic over a 99 x 30 m wall: some 30 million tiles, within the
// laying limit, seconds of laying.
QByteArray MosaicProject()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<QuarnDoc quarn=\"QUARN 3.1\" width=\"99040\" height=\"30040\">"
        "<TileList><Tile id=\"1\" width=\"10\" height=\"10\"/></TileList><WallList><Wall>"
        "<Segment i=\"0\" type=\"0\" aX=\"20\" aY=\"20\" bX=\"20\" bY=\"20\" cX=\"99020\" cY=\"20\" dX=\"99020\" dY=\"20\"/>"
        "<Segment i=\"1\" type=\"0\" aX=\"99020\" aY=\"20\" bX=\"99020\" bY=\"20\" cX=\"99020\" cY=\"30020\" "
        "dX=\"99020\" dY=\"30020\"/>"
        "<Segment i=\"2\" type=\"0\" aX=\"99020\" aY=\"30020\" bX=\"99020\" bY=\"30020\" cX=\"20\" cY=\"30020\" "
        "dX=\"20\" dY=\"30020\"/>"
        "<Segment i=\"3\" type=\"0\" aX=\"20\" aY=\"30020\" bX=\"20\" bY=\"30020\" cX=\"20\" cY=\"20\" dX=\"20\" dY=\"20\"/>"
        "</Wall></WallList><TileAreaList>"
        "<TileArea iID=\"1\" sID=\"Stena\" isTiled=\"1\" paveRefX=\"20\" paveRefY=\"20\" paveType=\"1\" primTileID=\"1\" "
        "gap=\"0\"><Geometry><Vertex X=\"20\" Y=\"20\"/><Vertex X=\"99020\" Y=\"30020\"/></Geometry></TileArea>"
        "</TileAreaList></QuarnDoc>");
}

// The area's isTiled attribute in the project file, read with Python's own
// XML parser.
QByteArray SavedIsTiled(const QString& project)
{
    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                                 "print(ET.parse(sys.argv[1]).getroot().find('TileAreaList/TileArea').get('isTiled'))"),
                  project});
    reader.waitForFinished(VirtualDisplay::kTimeoutMs);
    return reader.readAllStandardOutput().trimmed();
}

// The mosaic project in a folder of its own, the answer file that opens it
// and a display for the program.
class MosaicOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(display.IsRunning());
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MosaicProject());
        QFile answerFile(answers);
        ASSERT_TRUE(answerFile.open(QIODevice::WriteOnly));
        answerFile.write("Path " + project.toUtf8() + "\n");
    }

    // Starts the program in the environment, as at a first start with
    // textures shown or not; its window's id, empty when it did not come.
    QString Start(QProcessEnvironment environment, bool textures)
    {
        const QString data = UserDataWithTextures(folder.path(), textures);
        if (data.isEmpty())
            return {};
        environment = WithBuildDataDirs(environment);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        return StartProgram(program, display, environment);
    }

    QTemporaryDir folder;
    VirtualDisplay display;
    const QString project = folder.filePath(QStringLiteral("mozaika.xml"));
    const QString answers = folder.filePath(QStringLiteral("answers"));
    const QString requests = folder.filePath(QStringLiteral("shot"));
    QProcess program;
    ProgramRoad road{display, program, requests, folder.path()};
};

// The main window's title with the mosaic open.
const QString kMosaic = QStringLiteral("^mozaika - ");

using LayingProgressOnDisplay = MosaicOnDisplay;

// The open lays the mosaic with textures shown: its progress window comes,
// Escape stops the laying, the program takes Save at once and writes the
// area unlaid.
TEST_F(LayingProgressOnDisplay, EscapeStopsALongLayingAndTheProgramSavesTheAreaUnlaid)
{
    ASSERT_FALSE(Start(display.ProgramEnvironmentOnRequest(answers, requests), true).isEmpty());

    // Escape once the progress window has the focus; Ctrl+S once the main
    // window takes input again, then Soubor > Konec once the file is saved.
    const QString progress = QStringLiteral("plochu");
    ASSERT_TRUE(road.Go({{awaited::Idle(kNoProject), input::Keys({"ctrl+o"})},
                         {awaited::Window(progress), input::Keys({"Escape"})}}));
    std::vector<Step> save = TakingInput(kMosaic, input::Keys({"ctrl+s"}));
    save.push_back({awaited::Rewritten(project)});
    ASSERT_TRUE(road.Go(save));
    ASSERT_TRUE(road.Go(MenuCommand(kMosaic, {"alt+s", "k"}, {"Soubor"})));
    ASSERT_TRUE(road.Ended());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(SavedIsTiled(project), QByteArray("0"));
}

// The shades of the pixels in the middle of the view: how many are dark
// (outlines) and how many light (the ground between them).
struct MiddleShades
{
    int dark = 0;
    int light = 0;
};

MiddleShades ShadesInTheMiddle(const QImage& shot, const QRect& view)
{
    MiddleShades shades;
    const QRect middle(view.center() - QPoint(40, 40), QSize(80, 80));
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const int grey = qGray(shot.pixel(x, y));
            shades.dark += grey < 60 ? 1 : 0;
            shades.light += grey > 200 ? 1 : 0;
        }
    return shades;
}

// The mosaic opened with textures off: the view draws the outlines of the
// tiles it shows, and where they are too small to see their mean colour;
// zoomed in step by step to single tiles and scrolled, every screenshot
// the test asks for comes (the program answers between the steps).
TEST_F(LayingProgressOnDisplay, WithoutTexturesTheMosaicZoomsAndScrollsAndTheProgramAnswers)
{
    ASSERT_FALSE(Start(display.ProgramEnvironmentOnRequest(answers, requests), false).isEmpty());

    QRect view;
    // A screenshot whose view (read from the file beside it) shows what
    // `ready` looks for in the picture.
    const auto showing = [&](const QString& what, const std::function<bool(const QImage&)>& ready) {
        return AwaitedShot{what, [&view, ready](const QString& png) {
                               QFile central(png + QStringLiteral(".central"));
                               const QStringList numbers = central.open(QIODevice::ReadOnly)
                                                               ? QString::fromUtf8(central.readAll()).split(u' ')
                                                               : QStringList();
                               if (numbers.size() == 4)
                                   view = QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(),
                                                numbers[3].toInt());
                               return !view.isEmpty() && ready(QImage(png).convertToFormat(QImage::Format_RGB32));
                           }};
    };

    ASSERT_TRUE(road.Go(OpenProject(kMosaic)));
    // The whole wall: tenths of a pixel a tile, one colour where it lies.
    const auto oneColour = [&](const QImage& shot) { return ShadesInTheMiddle(shot, view).dark == 80 * 80; };
    ASSERT_TRUE(road.ShotShowing(QStringLiteral("opened"), showing(QStringLiteral("the wall in one colour"), oneColour)));

    // Twenty steps of 1.25 make a 10 mm tile some 8 pixels wide.
    for (int step = 0; step < 20; ++step) {
        ASSERT_TRUE(road.Go({{awaited::Idle(kMosaic), input::Keys({"Page_Up"})}}));
        if (step % 5 == 4) {
            ASSERT_TRUE(road.ShotShowing(QStringLiteral("zooming"),
                                         showing(QStringLiteral("the view"), [](const QImage&) { return true; })))
                << "the program answers at step " << step;
        }
    }
    const auto outlines = [&](const QImage& shot) {
        const MiddleShades shades = ShadesInTheMiddle(shot, view);
        return shades.dark > 80 * 80 / 16 && shades.light > 80 * 80 / 3;
    };
    const AwaitedShot tilesOutlined = showing(QStringLiteral("single tiles' outlines in the middle of the view"), outlines);
    ASSERT_TRUE(road.ShotShowing(QStringLiteral("zoomed"), tilesOutlined));

    ASSERT_TRUE(road.Go({{awaited::Idle(kMosaic), input::Keys({"Right", "Right", "Down"})}}));
    ASSERT_TRUE(road.ShotShowing(QStringLiteral("scrolled"), tilesOutlined));

    program.terminate();
    program.waitForFinished(VirtualDisplay::kTimeoutMs);
}

} // namespace
