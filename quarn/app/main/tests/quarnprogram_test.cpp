// The program itself, started as the user starts it: real processes, the
// test-only answer file in place of the message boxes.
#include "BuildPaths.h"
#include "PictureExtent.h"
#include "ProgramRoad.h"
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"
#include "files/DataFolders.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

namespace {

constexpr int kTimeoutMs = 120000;
const QString kQuestion = QStringLiteral("CZ> Jiná QUARN aplikace je již spuštěna!");
const QString kRefusal = QStringLiteral(
    "CZ> Již je spuštěno maximum povolených aplikací QUARN (2)!"
    "\\nEN> Maximum allowed QUARN applications already running (2)!"
    "\\nDE> Maximum QUARN Programme schon laufen (2)!");

QString SlotLock(int slot)
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR")
           + QStringLiteral("/Global-{0979E6C3-1AF2-11D6-A681-0020182E43E5}_%1.lock").arg(slot);
}

bool IsSlotHeld(int slot)
{
    const int fd = ::open(QFile::encodeName(SlotLock(slot)).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

bool WaitForSlot(int slot, const QProcess& process)
{
    QElapsedTimer timer;
    timer.start();
    while (!IsSlotHeld(slot)) {
        if (process.state() == QProcess::NotRunning || timer.hasExpired(kTimeoutMs))
            return false;
        QThread::msleep(50);
    }
    return true;
}

class QuarnProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const auto& process : running) {
            process->terminate();
            process->waitForFinished(kTimeoutMs);
        }
    }

    // Starts the program with its message boxes answered from the lines.
    QProcess& Start(const QString& name, const QStringList& answers, const QString& screenshot = {})
    {
        const QString script = folder.filePath(name);
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(answers.join(u'\n').toUtf8());
        file.close();
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUARN_TEST_UI_SCRIPT"), script);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!screenshot.isEmpty())
            environment.insert(QStringLiteral("QUARN_TEST_SCREENSHOT"), screenshot);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QString::fromUtf8(QUARN_PROGRAM), QStringList());
        EXPECT_TRUE(process->waitForStarted(kTimeoutMs));
        running.push_back(std::move(process));
        return *running.back();
    }

    QString Shown(const QString& name) const
    {
        QFile file(folder.filePath(name + QStringLiteral(".shown")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static int EndCode(QProcess& process)
    {
        EXPECT_TRUE(process.waitForFinished(kTimeoutMs));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> running;
};

TEST_F(QuarnProgramTest, TwoInstancesAtMostAndAFreedSlotIsTakenWithoutAQuestion)
{
    QProcess& first = Start(QStringLiteral("first"), {});
    ASSERT_TRUE(WaitForSlot(0, first));

    QProcess& refusedSecond = Start(QStringLiteral("second-no"), {QStringLiteral("No")});
    EXPECT_EQ(EndCode(refusedSecond), 1);
    EXPECT_TRUE(Shown(QStringLiteral("second-no")).contains(kQuestion));

    QProcess& second = Start(QStringLiteral("second-yes"), {QStringLiteral("Yes")});
    ASSERT_TRUE(WaitForSlot(1, second));

    QProcess& third = Start(QStringLiteral("third"), {});
    EXPECT_EQ(EndCode(third), 1);
    EXPECT_EQ(Shown(QStringLiteral("third")), QStringLiteral("0\t") + kRefusal + u'\n');

    first.terminate();
    first.waitForFinished(kTimeoutMs);
    QProcess& next = Start(QStringLiteral("next"), {});
    ASSERT_TRUE(WaitForSlot(0, next));
    EXPECT_FALSE(Shown(QStringLiteral("first")).contains(kQuestion));
    EXPECT_FALSE(Shown(QStringLiteral("next")).contains(kQuestion));
}

TEST_F(QuarnProgramTest, TheWindowAppearsWithItsBarsAndStatusLine)
{
    const QString shot = folder.filePath(QStringLiteral("window.png"));
    QProcess& program = Start(QStringLiteral("shot"), {}, shot);
    EXPECT_EQ(EndCode(program), 0);
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 600);
    EXPECT_GE(image.height(), 400);
}

// A copy of the sample project (with its pattern files) and the program on a
// virtual display, in the environment that scripts/run gives it: its first
// start reads the build's quarn.ini, which names the sample catalogue's
// folder. The answer file names the project for the open dialog.
class SampleOnDisplayTest : public SampleProjectOnDisplay {
protected:
    void SetUp() override
    {
        SampleProjectOnDisplay::SetUp();
        if (HasFatalFailure())
            return;
        answers = folder.filePath(QStringLiteral("answers"));
        QFile file(answers);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Path " + project.toUtf8() + "\n");
    }

    // Starts the program in the environment as for the first time
    // (AtFirstStart) and gives its window the focus; the window's id.
    QString Start(const QProcessEnvironment& environment)
    {
        return StartProgram(program, display, AtFirstStart(environment, folder.path()));
    }

    // The messages the program showed, one a line.
    QString Shown() const
    {
        QFile shown(answers + QStringLiteral(".shown"));
        return shown.open(QIODevice::ReadOnly) ? QString::fromUtf8(shown.readAll()) : QString();
    }

    QString answers;
    QProcess program;
    const QString requests = folder.filePath(QStringLiteral("shot"));
    ProgramRoad road{display, program, requests, folder.path()};
};


// The sample project opened and saved with the keys.
TEST_F(SampleOnDisplayTest, TheSampleProjectOpensWithItsCatalogueAndSavesItInUse)
{
    // An old time: the save must give the file a new one.
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The program ends by Soubor > Konec once the file is saved, not after
    // a fixed time that a loaded machine may need for the open and the save.
    ASSERT_FALSE(Start(display.ProgramEnvironmentOnRequest(answers, requests)).isEmpty());
    ASSERT_TRUE(road.Go(OpenProject(kSampleTitle)));
    ASSERT_TRUE(road.Go({{awaited::Idle(kSampleTitle), input::Keys({"ctrl+s"})}, {awaited::Rewritten(project)}}));
    ASSERT_TRUE(road.Go(MenuCommand(kSampleTitle, {"alt+s", "k"}, {"Soubor"})));
    ASSERT_TRUE(road.Ended());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);

    // No "no databases", "database not found" or "tiles not found".
    const QString messages = Shown();
    for (const QString& line : messages.split(u'\n', Qt::SkipEmptyParts)) {
        const QString id = line.section(u'\t', 0, 0);
        EXPECT_FALSE(id == QStringLiteral("59") || id == QStringLiteral("98") || id == QStringLiteral("33"))
            << line.toStdString();
    }
    EXPECT_GT(QFileInfo(project).lastModified(), old) << messages.toStdString();

    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                                 "for db in ET.parse(sys.argv[1]).getroot().find('Databases').findall('DB'):\n"
                                 "    print(db.get('fileName'), db.get('dbUsed'))"),
                  project});
    ASSERT_TRUE(reader.waitForFinished(VirtualDisplay::kTimeoutMs));
    EXPECT_EQ(reader.readAllStandardOutput().trimmed(), QByteArray("QuarnSample 1"));
}

// File > Open of a project beyond a limit says which limit, on what line,
// in which file (not only that the file is no valid project), and the
// program stays without a project.
TEST_F(SampleOnDisplayTest, FileOpenOfAProjectBeyondALimitNamesTheLimit)
{
    QByteArray tile = "<QuarnDoc>\n<TileList>\n<Tile";
    for (int i = 0; i < 1'001; ++i)
        tile += " a" + QByteArray::number(i) + "=\"1\"";
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_GT(file.write(tile + "/></TileList><WallList/></QuarnDoc>\n"), 0);
    }
    ASSERT_FALSE(Start(display.ProgramEnvironmentOnRequest(answers, requests)).isEmpty());
    ASSERT_TRUE(road.Go({{awaited::Idle(kNoProject), input::Keys({"ctrl+o"})}}));
    ASSERT_TRUE(road.Go(MenuCommand(kNoProject, {"alt+s", "k"}, {"Soubor"})));
    ASSERT_TRUE(program.waitForFinished(VirtualDisplay::kTimeoutMs));

    const QString shown = Shown();
    EXPECT_TRUE(shown.contains(QStringLiteral("Prvek Tile na řádku 3 má víc než 1000 atributů."))) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(project)) << qPrintable(shown);
}

// The files of the folder with the SHA-256 of each.
std::map<QString, QByteArray> FolderDigests(const QString& folder)
{
    std::map<QString, QByteArray> digests;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            digests[name] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return digests;
}

// The user keeps a project of their own, "QuarnSample_Metro.xml", where the
// sample's pattern "Metro" has its file: the sample opens without that
// pattern's content (62), and Ctrl+S is refused before anything is written,
// in one box that names the file and the pattern; no second box follows.
TEST_F(SampleOnDisplayTest, ASaveOverAnotherProjectIsRefusedInOneBoxAndChangesNoFile)
{
    const QString other = folder.filePath(QStringLiteral("QuarnSample_Metro.xml"));
    ASSERT_TRUE(QFile::remove(other));
    ASSERT_TRUE(QFile::copy(project, other));
    const std::map<QString, QByteArray> before = FolderDigests(folder.path());

    ASSERT_FALSE(Start(display.ProgramEnvironmentOnRequest(answers, requests)).isEmpty());
    ASSERT_TRUE(road.Go(OpenProject(kSampleTitle)));
    ASSERT_TRUE(road.Go({{awaited::Idle(kSampleTitle), input::Keys({"ctrl+s"})}}));
    ASSERT_TRUE(road.Go(MenuCommand(kSampleTitle, {"alt+s", "k"}, {"Soubor"})));
    ASSERT_TRUE(program.waitForFinished(VirtualDisplay::kTimeoutMs));

    QStringList ids;
    QString refusal;
    for (const QString& line : Shown().split(u'\n', Qt::SkipEmptyParts)) {
        ids << line.section(u'\t', 0, 0);
        if (ids.last() == QStringLiteral("1654"))
            refusal = line;
    }
    EXPECT_EQ(ids, (QStringList{QStringLiteral("62"), QStringLiteral("1654")})) << qPrintable(Shown());
    EXPECT_TRUE(refusal.contains(other)) << qPrintable(refusal);
    EXPECT_TRUE(refusal.contains(QStringLiteral("Přejmenujte vzor Metro"))) << qPrintable(refusal);
    std::map<QString, QByteArray> after = FolderDigests(folder.path());
    for (auto it = after.begin(); it != after.end();)
        it = before.count(it->first) ? std::next(it) : after.erase(it); // the answer file's records
    EXPECT_EQ(after, before);
}

// The design view of the opened sample: where the project puts its wall, its
// openings and its laid tiles, at the fitted zoom and after two zoom steps
// and a scroll to the right. The view's mapping is read from the first
// picture itself: at the fitted zoom the work area (the wall and 20 units
// round it) lies centred in the view, and the wall's colour shows its edges.
class DesignViewOnDisplayTest : public SampleOnDisplayTest {
protected:
    // The wall's colour as the project file holds it (0x00BBGGRR).
    QColor WallColour() const
    {
        QProcess reader;
        reader.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                                     "print(ET.parse(sys.argv[1]).getroot().find('WallList/Wall').get('color'))"),
                      project});
        EXPECT_TRUE(reader.waitForFinished(VirtualDisplay::kTimeoutMs));
        const uint value = reader.readAllStandardOutput().trimmed().toUInt();
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    }

    // A screenshot into files named after `name`, taken again until it
    // shows what `ready` looks for (the program takes the keys as its event
    // loop comes to them); null when none showed it, and the test fails with
    // what was awaited and a screenshot of the display.
    QImage ShotWhen(const QString& name, const QString& what, const std::function<bool(const QImage&)>& ready)
    {
        QImage shot;
        const testing::AssertionResult shown = road.ShotShowing(name, {what, [&](const QString& png) {
            shot = QImage(png).convertToFormat(QImage::Format_RGB32);
            status = png + QStringLiteral(".status");
            QFile centralFile(png + QStringLiteral(".central"));
            const QStringList numbers = centralFile.open(QIODevice::ReadOnly)
                                            ? QString::fromUtf8(centralFile.readAll()).split(u' ')
                                            : QStringList();
            if (numbers.size() == 4)
                view = QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
            return ready(shot);
        }});
        EXPECT_TRUE(shown);
        return shown ? shot : QImage();
    }

    // Of the last screenshot: its status texts' file and where the view is.
    QString status;
    QRect view;
};

// Model units to screenshot pixels, one axis.
struct Axis {
    double origin; // the pixel of model coordinate 0
    double scale;  // pixels per model unit
    int At(double model) const { return int(std::lround(origin + model * scale)); }
};

// The pixels of the rectangle: whether one is dark (a black tile) and one
// light (a white one).
bool ShowsDarkAndLightTiles(const QImage& image, const QRect& area)
{
    bool dark = false;
    bool light = false;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            dark = dark || std::max({c.red(), c.green(), c.blue()}) < 80;
            light = light || std::min({c.red(), c.green(), c.blue()}) > 200;
        }
    return dark && light;
}

// The run of pixels of the colour along the row through x; empty when the
// pixel at x has another colour.
std::pair<int, int> RunAt(const QImage& image, int x, int y, const QColor& colour)
{
    if (!image.rect().contains(x, y) || image.pixelColor(x, y) != colour)
        return {0, -1};
    int left = x;
    int right = x;
    while (left > 0 && image.pixelColor(left - 1, y) == colour)
        --left;
    while (right + 1 < image.width() && image.pixelColor(right + 1, y) == colour)
        ++right;
    return {left, right};
}

TEST_F(DesignViewOnDisplayTest, OpenedSampleShowsWallOpeningsAndTilesThenZoomsAndScrolls)
{
    const QString data = UserDataWithTexturesShown(folder.path());
    ASSERT_FALSE(data.isEmpty());
    QProcessEnvironment environment = display.ProgramEnvironmentOnRequest(answers, requests);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    const QString window = Start(environment);
    ASSERT_FALSE(window.isEmpty());
    const QColor wall = WallColour();

    ASSERT_TRUE(road.Go(OpenProject(kSampleTitle)));
    // Before the open the view shows the bare work area in the wall's colour.
    const auto wallDrawn = [this, &wall](const QImage& shot) {
        const QRect wallExtent = ExtentOf(shot.copy(view), wall);
        return wallExtent.width() > 100 && DrawnShare(shot.copy(view), wallExtent) > 0.3;
    };
    const QImage opened = ShotWhen(QStringLiteral("opened"), QStringLiteral("the wall drawn in its colour"), wallDrawn);
    ASSERT_FALSE(opened.isNull());
    // The wall spans 20..3020 × 20..2420 of the 3040 × 2440 work area.
    const QRect extent = ExtentOf(opened.copy(view), wall).translated(view.topLeft());
    ASSERT_GT(extent.width(), 100) << Shown().toStdString();
    const double scale = (extent.width() + 1) / 3000.0;
    const Axis x{extent.left() - 20 * scale, scale};
    const Axis y{extent.top() - 20 * scale, scale};
    EXPECT_NEAR((extent.height() + 1) / 2400.0, scale, 0.02 * scale) << "one scale in both directions";

    // Textured tiles: the pattern's black and white metro tiles.
    const QRect patterned(QPoint(x.At(1500), y.At(1600)), QPoint(x.At(2800), y.At(2250)));
    EXPECT_TRUE(ShowsDarkAndLightTiles(opened, patterned));
    // The opening shows the view's background: one colour, not the wall's.
    const QRect opening(QPoint(x.At(520), y.At(1620)), QPoint(x.At(1220), y.At(2020)));
    EXPECT_EQ(DrawnShare(opened, opening), 0.0);
    EXPECT_NE(opened.pixelColor(opening.center()), wall);
    const QColor openingColour = opened.pixelColor(opening.center());
    // The wall between the two upper areas, 100 units wide.
    const int row = y.At(700);
    const auto [stripLeft, stripRight] = RunAt(opened, x.At(1470), row, wall);
    ASSERT_GT(stripRight, stripLeft);

    // Into the view (on the bare wall at the right), then the keys.
    ASSERT_TRUE(road.Go({{awaited::Idle(kSampleTitle), input::Click(window, QPoint(x.At(2970), y.At(1470)))},
                         {awaited::Idle(kSampleTitle), input::Keys({"Prior", "Prior", "Right"})}}));
    // Zoomed by 1.25² about the window's centre, then 10 pixels to the right.
    const double zoom = 1.25 * 1.25;
    const double centreX = x.At(1520);
    const double centreY = y.At(1220);
    const auto moved = [&](double pixel, double centre, double shift) { return centre + (pixel - centre) * zoom - shift; };
    const int stripCentre = int(std::lround(moved((stripLeft + stripRight) / 2.0, centreX, 10)));
    const int zoomedRow = int(std::lround(moved(row, centreY, 0)));
    const auto zoomedStrip = [&](const QImage& shot) {
        const auto [left, right] = RunAt(shot, stripCentre, zoomedRow, wall);
        return std::abs((left + right) / 2 - stripCentre) <= 3 &&
               std::abs((right - left) - (stripRight - stripLeft) * zoom) <= 3;
    };
    const QImage zoomed =
        ShotWhen(QStringLiteral("zoomed"), QStringLiteral("the wall strip between the areas, zoomed and scrolled"),
                 zoomedStrip);
    ASSERT_FALSE(zoomed.isNull());
    const Axis x2{moved(x.origin, centreX, 10), scale * zoom};
    const Axis y2{moved(y.origin, centreY, 0), scale * zoom};
    const QRect zoomedOpening(QPoint(x2.At(700), y2.At(1620)), QPoint(x2.At(1220), y2.At(1900)));
    EXPECT_EQ(DrawnShare(zoomed, zoomedOpening), 0.0);
    EXPECT_EQ(zoomed.pixelColor(zoomedOpening.center()), openingColour);
    EXPECT_TRUE(ShowsDarkAndLightTiles(zoomed, QRect(QPoint(x2.At(1500), y2.At(1600)), QPoint(x2.At(2300), y2.At(1900)))));

    QFile panes(status);
    ASSERT_TRUE(panes.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(panes.readAll()).split(u'\n').contains(QStringLiteral("Připraven")));
    program.terminate();
    program.waitForFinished(VirtualDisplay::kTimeoutMs);
}


// A new project's wall from the wall definition dialog, answered by name:
// the template 3000 x 2500 with runs 500 and 400 and drops 300 and 200,
// drawn in the ini file's wall colour and saved with the keys.
TEST(QuarnOnDisplayTest, ANewProjectsTemplateWallIsDrawnAndSaved)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    // A data folder of the test's own, whose ini file names the wall colour.
    const QString dataHome = folder.filePath(QStringLiteral("data"));
    const QString userFolder = QDir(dataHome).filePath(QString::fromUtf16(platform::kProductFolder));
    ASSERT_TRUE(QDir().mkpath(userFolder));
    {
        QFile ini(QDir(userFolder).filePath(QStringLiteral("quarn.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Pave settings]\r\nWallR=200\r\nWallG=30\r\nWallB=40\r\n");
    }
    const QString project = folder.filePath(QStringLiteral("stena.xml"));
    const QString answers = folder.filePath(QStringLiteral("answers"));
    {
        QFile file(answers);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Dialog CDialogWallDefinition 1 ctl_1069=1 ctl_1134=3000 ctl_1135=2500 ctl_1136=500 "
                   "ctl_1137=400 ctl_1138=300 ctl_1139=200\n"
                   "Path " + project.toUtf8() + "\n");
    }
    // The window is shot once the project is saved, then the program ends
    // by Soubor > Konec: no fixed time a loaded machine might outlast.
    const QString screenshot = folder.filePath(QStringLiteral("window.png"));
    const QString requests = folder.filePath(QStringLiteral("shot"));
    QProcessEnvironment environment = display.ProgramEnvironmentOnRequest(answers, requests);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    QProcess program;
    ASSERT_FALSE(StartProgram(program, display, environment).isEmpty());
    ProgramRoad road(display, program, requests, folder.path());
    const QString saved = QStringLiteral("^stena - ");
    ASSERT_TRUE(road.Go({{awaited::Idle(kNoProject), input::Keys({"ctrl+n"})},
                         {awaited::Idle(QStringLiteral("^Bez názvu - ")), input::Keys({"ctrl+s"})},
                         {awaited::Idle(saved) && awaited::Written(project)}}));
    ASSERT_TRUE(VirtualDisplay::RequestScreenshot(requests, screenshot, program));
    ASSERT_TRUE(road.Go(MenuCommand(saved, {"alt+s", "k"}, {"Soubor"})));
    ASSERT_TRUE(road.Ended());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);

    QImage image(screenshot);
    ASSERT_FALSE(image.isNull());
    int wallPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            wallPixels += image.pixelColor(x, y) == QColor(200, 30, 40) ? 1 : 0;
    EXPECT_GT(wallPixels, 1000);

    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                                 "for s in ET.parse(sys.argv[1]).getroot().find('WallList').find('Wall').findall('Segment'):\n"
                                 "    print(s.get('aX'), s.get('aY'))"),
                  project});
    ASSERT_TRUE(reader.waitForFinished(VirtualDisplay::kTimeoutMs));
    EXPECT_EQ(reader.readAllStandardOutput().trimmed(),
              QByteArray("20 320\n20 2520\n3020 2520\n3020 220\n2620 20\n520 20"));
}

// The program's answers on the terminal, on a machine without a display.
struct ConsoleCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* standardOutputStart;
    int standardErrorLines;
};

void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.name; }

class QuarnConsoleTest : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(QuarnConsoleTest, AnswersWithoutADisplayAndWithoutACoreDump)
{
    const ConsoleCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(QUARN_PROGRAM), c.arguments);
    ASSERT_TRUE(process.waitForFinished(kTimeoutMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.exitCode);
    EXPECT_TRUE(process.readAllStandardOutput().startsWith(c.standardOutputStart));
    EXPECT_EQ(process.readAllStandardError().count('\n'), c.standardErrorLines);
}

INSTANTIATE_TEST_SUITE_P(
    Console, QuarnConsoleTest,
    ::testing::Values(ConsoleCase{"Help", {QStringLiteral("--help")}, 0, "Usage: quarn", 0},
                      ConsoleCase{"Version", {QStringLiteral("--version")}, 0, "quarn 3.1", 0},
                      ConsoleCase{"NoDisplay", {}, 1, "", 1},
                      ConsoleCase{"NoDisplayAsHostMacro", {QStringLiteral("as_domal_macro")}, 1, "", 1}),
    [](const ::testing::TestParamInfo<ConsoleCase>& info) { return std::string(info.param.name); });

} // namespace
