// A laying long enough to be felt, in the program itself: its progress
// window shows, Escape (Storno) ends it, and the program goes on.
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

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

// The open lays the mosaic with textures shown: its progress window comes,
// Escape stops the laying, the program takes Save at once and writes the
// area unlaid.
TEST(LayingProgressOnDisplay, EscapeStopsALongLayingAndTheProgramSavesTheAreaUnlaid)
{
    QTemporaryDir folder;
    VirtualDisplay display;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(display.IsRunning());
    const QString project = folder.filePath(QStringLiteral("mozaika.xml"));
    const QString answers = folder.filePath(QStringLiteral("answers"));
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MosaicProject());
        QFile answerFile(answers);
        ASSERT_TRUE(answerFile.open(QIODevice::WriteOnly));
        answerFile.write("Path " + project.toUtf8() + "\n");
    }
    const QString data = UserDataWithTexturesShown(folder.path());
    ASSERT_FALSE(data.isEmpty());
    QProcess program;
    QProcessEnvironment environment = WithBuildDataDirs(
        display.ProgramEnvironment(answers, folder.filePath(QStringLiteral("window.png")), 40000));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    const QString window = StartProgram(program, display, environment);
    ASSERT_FALSE(window.isEmpty());

    display.Keys({QStringLiteral("ctrl+o")});
    const QString progress = display.WaitForWindow(QStringLiteral("plochu"));
    ASSERT_FALSE(progress.isEmpty());
    // Escape until the window has gone: the key reaches it only once it
    // has the focus.
    const QStringList visibleProgress = {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("plochu")};
    for (int attempt = 0; attempt < 50 && !display.XDoTool(visibleProgress).isEmpty(); ++attempt) {
        display.Focus(progress);
        display.Keys({QStringLiteral("Escape")});
        QThread::msleep(200);
    }
    EXPECT_TRUE(display.XDoTool(visibleProgress).isEmpty());
    display.Focus(window);
    display.Keys({QStringLiteral("ctrl+s")});
    ASSERT_TRUE(program.waitForFinished(VirtualDisplay::kTimeoutMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(SavedIsTiled(project), QByteArray("0"));
}

} // namespace
