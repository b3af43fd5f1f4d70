// A crash and the recovery of the autosaved project, with the program as the
// user runs it on a display of its own: the keys typed, the program killed,
// the copy offered at the next start.
#include "BuildPaths.h"
#include "ProgramRoad.h"
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Reads both project files with Python's own XML reader and prints the
// sections (the root's children) that differ, both forms a line, and the
// tags that only one file has. The area list's next level is a counter that
// a read starts again from the areas it finds (0 here, where the copy kept
// the count of the deleted areas): it is left out.
const char kCompareSections[] =
    "import sys, xml.etree.ElementTree as ET\n"
    "a = ET.parse(sys.argv[1]).getroot()\n"
    "b = ET.parse(sys.argv[2]).getroot()\n"
    "if a.attrib != b.attrib: print('root', a.attrib, b.attrib)\n"
    "ta = [c.tag for c in a]; tb = [c.tag for c in b]\n"
    "if ta != tb: print('tags', ta, tb)\n"
    "for x, y in zip(a, b):\n"
    "    if x.tag == 'TileAreaList': x.attrib.pop('level', None); y.attrib.pop('level', None)\n"
    "    if ET.tostring(x) != ET.tostring(y): print(ET.tostring(x), ET.tostring(y))\n";

// The tile areas the project file lists, and each pattern's file beside it.
const char kDescribeCopy[] =
    "import os, sys, xml.etree.ElementTree as ET\n"
    "root = ET.parse(sys.argv[1]).getroot()\n"
    "areas = root.find('TileAreaList')\n"
    "print('areas', 0 if areas is None else len(list(areas)))\n"
    "prefix = sys.argv[1][:-4] + '_'\n"
    "for p in root.find('PatternList').findall('Pattern'):\n"
    "    print('pattern', p.get('name'), os.path.isfile(prefix + p.get('name') + '.xml'))\n";

// Úpravy > Smazat: enabled while something is selected.
constexpr int kDelete = 32796;

QString RunPython(const char* script, const QStringList& arguments)
{
    QProcess python;
    python.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + arguments);
    if (!python.waitForFinished(VirtualDisplay::kTimeoutMs))
        return QStringLiteral("python did not end");
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError()).trimmed();
}

QStringList ShownLines(const QString& answers)
{
    QFile shown(answers + QStringLiteral(".shown"));
    return shown.open(QIODevice::ReadOnly) ? QString::fromUtf8(shown.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                           : QStringList();
}

QStringList ShownIds(const QString& answers)
{
    QStringList ids;
    for (const QString& line : ShownLines(answers))
        ids << line.section(u'\t', 0, 0);
    return ids;
}

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

class AutoSaveRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(display.IsRunning());
        const QDir sample(QString::fromUtf8(QUARN_SAMPLE_DIR));
        for (const QString& file : sample.entryList({QStringLiteral("QuarnSample*.xml")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(file), folder.filePath(file)));
        // The user's ini: the sample catalogue, autosave every minute into a
        // folder of the test's own.
        const QString sampleDir = QString::fromUtf8(QUARN_SAMPLE_DIR);
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("data/vyomira/QUARN"))));
        ASSERT_TRUE(WriteText(folder.filePath(QStringLiteral("data/vyomira/QUARN/quarn.ini")),
                              ("[Default paths]\nDatabaseDir=" + sampleDir + "\nTextureDir=" + sampleDir
                               + "\nAutoSaveDir=" + AutoSaveDir() + "\n\n[Databases]\nCount=1\nDb1=QuarnSample\n"
                               "Tex1=textures\n\n[AutoSave]\nEnabled=1\nMinutes=1\n")
                                  .toUtf8()));
    }

    QString AutoSaveDir() const { return folder.filePath(QStringLiteral("autosave")); }
    QString Copy() const { return folder.filePath(QStringLiteral("autosave/quarn_autosave.xml")); }

    // Starts the program with its dialogs answered from the lines; it tells
    // its state when the road asks through the requests' path.
    void Start(QProcess& program, const QString& answers, const QStringList& lines, const QString& requests)
    {
        ASSERT_TRUE(WriteText(answers, lines.join(u'\n').toUtf8()));
        QProcessEnvironment environment = display.ProgramEnvironmentOnRequest(answers, requests);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QString::fromUtf8(QUARN_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForStarted());
    }

    QTemporaryDir folder;
    VirtualDisplay display;
};

TEST_F(AutoSaveRecoveryTest, AProjectEditedBeforeACrashIsOfferedAndSavedUnderANewName)
{
    const QString project = folder.filePath(QStringLiteral("QuarnSample.xml"));
    const QString firstAnswers = folder.filePath(QStringLiteral("first"));
    QProcess first;
    const QString firstRequests = folder.filePath(QStringLiteral("first-requests"));
    Start(first, firstAnswers, {QStringLiteral("Path ") + project}, firstRequests);
    const QString window = display.WaitForWindow(QStringLiteral("QUARN"));
    ASSERT_FALSE(window.isEmpty());
    // What the start shows before the window (missing optional libraries).
    const int startMessages = int(ShownLines(firstAnswers).size());
    display.Focus(window);
    // Every area selected and deleted once the sample is open.
    ProgramRoad firstRoad(display, first, firstRequests, folder.path());
    ASSERT_TRUE(firstRoad.Go(OpenProject(kSampleTitle)));
    ASSERT_TRUE(firstRoad.Go({{awaited::Idle(kSampleTitle) && awaited::Enabled(kDelete, false), input::Keys({"ctrl+a"})},
                              {awaited::Idle(kSampleTitle) && awaited::Enabled(kDelete), input::Keys({"Delete"})},
                              {awaited::Idle(kSampleTitle) && awaited::Enabled(kDelete, false)}}));

    // The first tick, a minute after the start, writes the copy.
    ASSERT_TRUE(firstRoad.WaitFor(awaited::Written(Copy())));
    EXPECT_EQ(RunPython(kDescribeCopy, {Copy()}), QStringLiteral("areas 0\npattern Metro True"));
    first.kill();
    first.waitForFinished(VirtualDisplay::kTimeoutMs);
    ASSERT_TRUE(QFileInfo::exists(Copy()));
    // The take-over writes the work into the taker's own slot and then
    // lets the offered copy go: what it held is kept aside to compare.
    const QString crashCopy = folder.filePath(QStringLiteral("crash-copy.xml"));
    ASSERT_TRUE(QFile::copy(Copy(), crashCopy));

    const QString secondAnswers = folder.filePath(QStringLiteral("second"));
    const QString saved = folder.filePath(QStringLiteral("obnoveny.xml"));
    QStringList lines;
    for (int i = 0; i < startMessages; ++i)
        lines << QStringLiteral("Ok");
    // Yes to the recovery, Cancel to the save question of File New, then the
    // name Save asks for.
    lines << QStringLiteral("Yes") << QStringLiteral("Cancel") << QStringLiteral("Path ") + saved;
    QProcess second;
    const QString secondRequests = folder.filePath(QStringLiteral("second-requests"));
    Start(second, secondAnswers, lines, secondRequests);
    const QString recovered = display.WaitForWindow(QStringLiteral("^Bez názvu - "));
    ASSERT_FALSE(recovered.isEmpty());
    display.Focus(recovered);
    // File New asks whether to save: the project is modified. Ctrl+S once
    // the question has been answered.
    const Awaited asked{QStringLiteral("the save question answered"),
                        [&](const ProgramState&) { return ShownIds(secondAnswers).contains(QStringLiteral("58")); }};
    const Awaited idle = awaited::Idle(QStringLiteral("^Bez názvu - "));
    ProgramRoad secondRoad(display, second, secondRequests, folder.path());
    ASSERT_TRUE(secondRoad.Go({{idle, input::Keys({"ctrl+n"})},
                               {idle && asked, input::Keys({"ctrl+s"})},
                               {awaited::Written(saved)}}));
    // The saved project holds what the copy held.
    EXPECT_EQ(RunPython(kCompareSections, {crashCopy, saved}), QString());
    // SIGTERM over saved work ends the program in order: the copy goes, as
    // at any end with nothing left unsaved, and the next start offers none.
    second.terminate();
    ASSERT_TRUE(second.waitForFinished(VirtualDisplay::kTimeoutMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(Copy()));

    const QStringList ids = ShownIds(secondAnswers).mid(startMessages);
    EXPECT_EQ(ids.mid(0, 2), (QStringList{"93", "58"})) << ShownLines(secondAnswers).join(u'\n').toStdString();
    EXPECT_EQ(RunPython(kDescribeCopy, {saved}), QStringLiteral("areas 0\npattern Metro True"));
}

} // namespace
