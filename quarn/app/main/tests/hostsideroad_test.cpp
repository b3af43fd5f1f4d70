// The README's host road on a display of its own: the program started as the
// host stand-in's macro with the build's settings, the first wall of the
// bathroom picked and exported in the host, twice, an area drawn on the side
// through the Úpravy menu and tiled from the catalogue without the database
// manager, and the side handed back to the host. Each key or click waits
// until the program tells it shows what the input needs (its window active,
// a menu open, the focus and its text, the panel, a file). The answer file
// takes the macro project manager and the hand-over's question, which other
// tests drive.
#include "BuildPaths.h"
#include "ProgramRoad.h"
#include "VirtualDisplay.h"
#include "WindowLook.h"
#include "ReaderOutput.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The host's actions of a wall side picked with Quarn's walls tool (how tool
// 801) on the first wall, from (0, 0) to (3, 0), and exported (how tool 800).
const QByteArray kPickTheFirstWall[] = {
    R"({"how":801,"callback":"activation","args":[1]})",
    R"({"how":801,"callback":"move","args":[1,1.5,0.05]})",
    R"({"how":801,"callback":"input","args":[1.5,0.05,0,0,0,0,1,0]})",
    R"({"how":800,"callback":"activation","args":[1]})",
};

// The same tools on the second wall, from (3, 0) to (3, 2.5).
const QByteArray kPickTheSecondWall[] = {
    R"({"how":801,"callback":"activation","args":[1]})",
    R"({"how":801,"callback":"move","args":[1,2.95,1.25]})",
    R"({"how":801,"callback":"input","args":[2.95,1.25,0,0,0,0,1,0]})",
    R"({"how":800,"callback":"activation","args":[1]})",
};

// The program's status text while it takes a side over.
const QString kTakingTheSideOver = QStringLiteral("Přenáším stěnu do QUARNu...");

// The main window's title with the side taken over.
const QString kSide = QStringLiteral("^Bez názvu - ");

// The tile panel's controls and the tool bar's hand-over to the host.
constexpr int kTileCombo = 1009;
constexpr int kFind = 1038;
constexpr int kPrimary = 1023;
constexpr int kDatabaseBox = 32772;
constexpr int kTransferToHost = 32863;
// Zobrazit > Výběr dlaždice.
constexpr int kTilePanel = 32781;

class HostSideRoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(display.IsRunning());
        StartTheHost();
    }

    void StartTheHost()
    {
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QString::fromUtf8(DOMALSIM_PATH),
                   {QStringLiteral("--fixture"), fixture, QStringLiteral("--journal"), Journal()});
        ASSERT_TRUE(host.waitForStarted());
        ASSERT_EQ(HostAnswer(), QByteArray("ready"));
    }

    void TearDown() override
    {
        // The host's end ends the program (nothing is left unsaved by then).
        host.closeWriteChannel();
        host.waitForFinished(VirtualDisplay::kTimeoutMs);
        if (!program.waitForFinished(VirtualDisplay::kTimeoutMs))
            program.kill();
        program.waitForFinished(VirtualDisplay::kTimeoutMs);
        // A leak the host's sanitizers found at its end shows in its exit
        // code; the report is in the test's output.
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 0) << "the host ended with a fault (see its report above)";
        if (!smallDisk.isEmpty()) {
            EXPECT_EQ(umount2(QFile::encodeName(smallDisk).constData(), MNT_DETACH), 0) << std::strerror(errno);
        }
        ReleaseTheFirstSlot();
    }

    // A small file system of its own at the folder (a tmpfs, mounted by the
    // test, which runs as root), unmounted at the test's end; empty, or why
    // the sandbox refused the mount.
    std::string MountASmallDisk(const QString& at, const char* options)
    {
        if (!QDir().mkpath(at))
            return "cannot make " + at.toStdString();
        if (mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0, options) != 0)
            return std::strerror(errno);
        smallDisk = at;
        return {};
    }

    // Writes the folder's disk full: the last write fails for want of space.
    void FillTheDisk(const QString& at)
    {
        QFile filler(QDir(at).filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        ASSERT_GT(filler.size(), 0);
    }

    // Another instance runs: the program takes the second slot.
    void HoldTheFirstSlot()
    {
        ASSERT_TRUE(QDir().mkpath(RuntimeFolder()));
        const QString lock =
            QDir(RuntimeFolder()).filePath(QStringLiteral("Global-{0979E6C3-1AF2-11D6-A681-0020182E43E5}_0.lock"));
        firstSlot = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(firstSlot, 0) << std::strerror(errno);
        ASSERT_EQ(::flock(firstSlot, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
    }
    // The other instance has ended.
    void ReleaseTheFirstSlot()
    {
        if (firstSlot >= 0)
            ::close(firstSlot);
        firstSlot = -1;
    }

    void EndTheHost(bool killed)
    {
        if (killed)
            host.kill();
        else
            host.closeWriteChannel();
        ASSERT_TRUE(host.waitForFinished(VirtualDisplay::kTimeoutMs));
    }

    // The host and the program started again, the messages shown so far
    // forgotten.
    void StartAgain(const QByteArray& answers)
    {
        StartTheHost();
        ASSERT_FALSE(HasFatalFailure());
        QFile::remove(Answers() + QStringLiteral(".shown"));
        StartTheProgram(answers);
    }

    // A message box the program has shown (its string id).
    Awaited Shown(const char* id)
    {
        const QString text = QString::fromLatin1(id);
        return Awaited{QStringLiteral("string %1 shown").arg(text),
                       [this, text](const ProgramState&) { return MessagesShown().contains(text); }};
    }

    QString Journal() const { return folder.filePath(QStringLiteral("journal.jsonl")); }

    QByteArray HostAnswer()
    {
        while (!host.canReadLine() && host.state() == QProcess::Running)
            host.waitForReadyRead(VirtualDisplay::kTimeoutMs);
        return host.readLine().trimmed();
    }

    // One thing the host does; the host answers once the library has run it,
    // the program's events included.
    void HostDoes(const QByteArray& action)
    {
        host.write(action + '\n');
        ASSERT_EQ(HostAnswer(), QByteArray("done")) << action.constData();
    }

    template <size_t N>
    void Pick(const QByteArray (&actions)[N])
    {
        for (const QByteArray& action : actions) {
            HostDoes(action);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    void PickTheFirstWall() { Pick(kPickTheFirstWall); }

    // How often the program has told the host it takes a side over.
    int SidesTakenOver() const
    {
        QFile journal(Journal());
        if (!journal.open(QIODevice::ReadOnly))
            return 0;
        return int(QString::fromUtf8(journal.readAll()).count(kTakingTheSideOver));
    }

    // Starts the program as the host's macro, as for the first time with the
    // build's settings (the sample catalogue in the database folder): the
    // answer file makes a new host-project list "Byt.xml" in the manager
    // and agrees to the hand-over; the message boxes get the answers given.
    void StartAsTheHostsMacro(const QByteArray& messageAnswers = {})
    {
        StartTheProgram("Dialog CDialogMacroProjects -50\nPath " + List().toUtf8() + "\nDialog CDialogToDomal 1\n"
                        + messageAnswers);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(road.WaitFor(awaited::Written(List()))) << "the manager made no list";
    }

    // Starts the program as the host's macro with the answer file's text.
    void StartTheProgram(const QByteArray& answers)
    {
        QFile file(Answers());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(answers);
        file.close();
        QProcessEnvironment environment = display.ProgramEnvironmentOnRequest(Answers(), requests);
        environment.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                           QString::fromUtf8(QUARN_COMMON_DATA_DIR) + QStringLiteral(":/usr/share"));
        // The instance slots' lock files, which a test may hold.
        QDir().mkpath(RuntimeFolder());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QString::fromUtf8(QUARN_PROGRAM), {QStringLiteral("as_domal_macro")});
        ASSERT_TRUE(program.waitForStarted());
    }

    QString RuntimeFolder() const { return folder.filePath(QStringLiteral("run")); }
    // The autosave folder of the build's settings (in the data folder), the
    // slot of the instance.
    QString AutoSaveFolder() const { return folder.filePath(QStringLiteral("data/vyomira/QUARN/autosave")); }

    QString List() const { return QDir(projectFolder).filePath(QStringLiteral("Byt.xml")); }
    QString Answers() const { return folder.filePath(QStringLiteral("answers.txt")); }
    QString SideFile() const { return QDir(projectFolder).filePath(QStringLiteral("byt_soubory/byt_0.xml")); }

    // The string ids of the message boxes the program has shown.
    QStringList MessagesShown() const
    {
        QFile shown(Answers() + QStringLiteral(".shown"));
        QStringList ids;
        if (shown.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(shown.readAll()).split(u'\n', Qt::SkipEmptyParts))
                ids << line.section(u'\t', 0, 0);
        return ids;
    }

    // The host project's list and every file of its folder, each with its
    // SHA-256.
    std::map<QString, QByteArray> HostProjectFiles() const
    {
        std::map<QString, QByteArray> digests;
        const QDir root(projectFolder);
        QStringList names{QStringLiteral("Byt.xml")};
        QDirIterator files(root.filePath(QStringLiteral("byt_soubory")), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            names << root.relativeFilePath(files.next());
        for (const QString& name : names) {
            QFile file(root.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                digests[name] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        }
        return digests;
    }

    // Úpravy > Zadání obdélníkové plochy on the side just taken over: two
    // corners left of the view's middle.
    void DrawAnArea()
    {
        const Awaited idle = awaited::Idle(kSide);
        ASSERT_TRUE(road.WaitFor(awaited::Unblocked(kSide)));
        window = display.WaitForWindow(kSide);
        ASSERT_FALSE(window.isEmpty());
        const QRect view = LookAt(QStringLiteral("side")).view;
        ASSERT_FALSE(view.isEmpty());
        const QRect area(view.center() - QPoint(200, 100), QSize(160, 160));
        ASSERT_TRUE(road.Go({{awaited::Unblocked(kSide), input::FocusWindow(kSide)},
                             {idle, input::Keys({"alt+a"})},
                             {awaited::Popup(QStringLiteral("Úpravy")), input::Keys({"o"})},
                             {idle, input::Click(window, area.topLeft())},
                             {idle, input::Click(window, area.bottomRight())},
                             {idle, input::Keys({"Escape"})},
                             {idle}}));
    }

    // Whether the host was asked to make an object of a side.
    bool HostObjectMade() const
    {
        QFile journal(Journal());
        if (!journal.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : journal.readAll().split('\n')) {
            const QJsonObject call = QJsonDocument::fromJson(line).object();
            if (call.value(QLatin1String("table")).toString() == QLatin1String("HostObject3DCallbacks")
                && call.value(QLatin1String("slot")).toInt() == 0)
                return true;
        }
        return false;
    }

    using Look = WindowLook;
    Look LookAt(const QString& name)
    {
        const QString png = folder.filePath(name + QStringLiteral(".png"));
        return VirtualDisplay::RequestScreenshot(requests, png, program) ? WindowLook::Read(png) : WindowLook();
    }
    Input Click(const Look& look, const QString& name) { return look.Click(window, name); }

    // The host and the program started again (the answer first given to
    // the question of another instance, where one runs): the autosave copy
    // is offered (string 93); taken, the host project is kept where the user
    // says, and its list names the side's document, which holds the area.
    void ExpectTheNextStartOffersTheArea(const QByteArray& firstAnswers = {})
    {
        const QString kept = folder.filePath(QStringLiteral("Obnoveno.xml"));
        StartAgain(firstAnswers + "Yes\nPath " + kept.toUtf8() + '\n');
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(road.WaitFor(awaited::Written(kept))) << MessagesShown().join(u' ').toStdString();
        ASSERT_TRUE(road.WaitFor(awaited::Unblocked(QStringLiteral(".*"))));
        EXPECT_TRUE(MessagesShown().contains(QStringLiteral("93"))) << MessagesShown().join(u' ').toStdString();

        const QString entry = XPath(kept, QStringLiteral("string(//QuarnDoc/@fileName)"));
        ASSERT_FALSE(entry.isEmpty()) << "the kept list names no document";
        QStringList documents;
        QDirIterator files(folder.path(), {entry}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (!path.contains(QStringLiteral("/data/")))
                documents << path;
        }
        ASSERT_EQ(documents.size(), 1) << documents.join(u' ').toStdString();
        EXPECT_EQ(XPath(documents.first(), QStringLiteral("count(/QuarnDoc/TileAreaList/TileArea)")).toStdString(),
                  "1");
    }

    QTemporaryDir folder;
    // Where the manager makes the host project's list.
    QString projectFolder = folder.path();
    // The building model the host serves.
    QString fixture = QString::fromUtf8(BATHROOM_FIXTURE);
    VirtualDisplay display;
    QProcess host;
    QProcess program;
    const QString requests = folder.filePath(QStringLiteral("shot"));
    ProgramRoad road{display, program, requests, folder.path()};
    QString window;
    // The small disk mounted, the first instance's slot held.
    QString smallDisk;
    int firstSlot = -1;
};

TEST_F(HostSideRoadTest, APickedSideOpensWithTheCatalogueAgainInFrontAndIsHandedBackNamingItsDatabase)
{
    StartAsTheHostsMacro();
    ASSERT_FALSE(HasFatalFailure());

    // The side comes up as large as the program's window at a normal start
    // (the whole screen of the display, which has no window manager), the
    // catalogue the settings name in its database box.
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(road.WaitFor(awaited::Unblocked(kSide)));
    window = display.WaitForWindow(kSide);
    ASSERT_FALSE(window.isEmpty());
    const QString geometry = display.XDoTool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    EXPECT_TRUE(geometry.contains(QStringLiteral("WIDTH=1280")) && geometry.contains(QStringLiteral("HEIGHT=1024")))
        << geometry.toStdString();
    EXPECT_EQ(LookAt(QStringLiteral("side")).texts.value(WindowLook::Command(kDatabaseBox)).toStdString(), "QuarnSample(1)");

    // The same side picked again: its document comes up in front, with the
    // keyboard focus.
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(SidesTakenOver(), 2);
    const Awaited idle = awaited::Idle(kSide);
    ASSERT_TRUE(road.WaitFor(idle));
    window = display.WaitForWindow(kSide);
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(display.XDoTool({QStringLiteral("getwindowfocus")}).toStdString(), window.toStdString());

    // Úpravy > Zadání obdélníkové plochy: two corners left of the view's
    // middle; back to picking, the area picked inside.
    const QRect view = LookAt(QStringLiteral("again")).view;
    ASSERT_FALSE(view.isEmpty());
    const QRect area(view.center() - QPoint(200, 100), QSize(160, 160));
    ASSERT_TRUE(road.Go({{idle, input::Keys({"alt+a"})},
                         {awaited::Popup(QStringLiteral("Úpravy")), input::Keys({"o"})},
                         {idle, input::Click(window, area.topLeft())},
                         {idle, input::Click(window, area.bottomRight())},
                         {idle, input::Keys({"Escape"})},
                         {idle, input::Click(window, area.center())},
                         {idle, input::Keys({"alt+z"})},
                         {awaited::Popup(QStringLiteral("Zobrazit"))}}));

    // Zobrazit > Výběr dlaždice, chosen where the panel is hidden (the menu
    // tells it), else the menu is closed: the panel lists the catalogue's
    // tiles; the white one found by its title and laid on the area.
    const bool panelShown = road.Last().checked.contains(kTilePanel);
    ASSERT_TRUE(road.Go({{awaited::Popup(QStringLiteral("Zobrazit")), input::Keys({panelShown ? "Escape" : "l"})},
                         {idle && awaited::Checked(kTilePanel)}}));
    const Look panel = LookAt(QStringLiteral("panel"));
    ASSERT_TRUE(panel.controls.contains(WindowLook::Control(kFind))) << "the tile panel is not shown";
    const QString white = QStringLiteral("Bílá 200x200");
    ASSERT_TRUE(road.Go({{idle, Click(panel, WindowLook::Control(kTileCombo))},
                         {awaited::Focus(WindowLook::Control(kTileCombo)), input::Keys({"ctrl+a"})},
                         {awaited::Focus(WindowLook::Control(kTileCombo)), input::Text(white)},
                         {awaited::FocusText(white), Click(panel, WindowLook::Control(kFind))}}));
    const Look found = LookAt(QStringLiteral("white"));
    ASSERT_EQ(found.texts.value(WindowLook::Control(kTileCombo)), white) << "the panel does not show the tile";
    ASSERT_TRUE(road.Go({{idle, Click(found, WindowLook::Control(kPrimary))}}));

    // The tool bar's "Převzít do Domalu": the side is saved into the list's
    // folder and its area made a host object.
    ASSERT_TRUE(road.Go({{idle, Click(LookAt(QStringLiteral("tiled")), WindowLook::Command(kTransferToHost))}}));
    const QString side = folder.filePath(QStringLiteral("byt_soubory/byt_0.xml"));
    ASSERT_TRUE(road.WaitFor(awaited::Written(side)));
    EXPECT_EQ(XPath(side, QStringLiteral("string(/QuarnDoc/Databases/DB/@fileName)")).toStdString(), "QuarnSample");
    EXPECT_EQ(XPath(side, QStringLiteral("count(/QuarnDoc/TileAreaList/TileArea)")).toStdString(), "1");
    EXPECT_EQ(XPath(side, QStringLiteral("string(/QuarnDoc/TileList/Tile/@dbName)")).toStdString(), "QuarnSample");
    EXPECT_EQ(XPath(side, QStringLiteral("string(/QuarnDoc/TileList/Tile/@name)")), white);
}

// The side picked again in the host after an area was drawn on it and not yet
// handed back: the program comes to the front with the area, and the side
// is not taken over anew (the host's status line never says it twice); the
// hand-back then stores the area.
TEST_F(HostSideRoadTest, ASidePickedAgainWithAnUnsavedAreaComesBackAsItIs)
{
    StartAsTheHostsMacro();
    ASSERT_FALSE(HasFatalFailure());
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    const Awaited idle = awaited::Idle(kSide);
    DrawAnArea();
    ASSERT_FALSE(HasFatalFailure());

    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(road.WaitFor(idle));
    EXPECT_EQ(SidesTakenOver(), 1) << "the side was taken over anew";
    window = display.WaitForWindow(kSide);
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(display.XDoTool({QStringLiteral("getwindowfocus")}).toStdString(), window.toStdString());

    ASSERT_TRUE(road.Go({{idle, Click(LookAt(QStringLiteral("again")), WindowLook::Command(kTransferToHost))}}));
    const QString side = folder.filePath(QStringLiteral("byt_soubory/byt_0.xml"));
    ASSERT_TRUE(road.WaitFor(awaited::Written(side)));
    EXPECT_EQ(XPath(side, QStringLiteral("count(/QuarnDoc/TileAreaList/TileArea)")).toStdString(), "1");
}

// The host's process ends at once (killed: its bus connection ends, no exit
// event comes) while the open side holds an area not yet handed over. The
// program cannot ask any more: it keeps the work as its autosave copy and
// ends. At the next start with the host the copy is offered (string 93);
// taken, the host project is kept where the user says, and its list names
// the side's document, which holds the area.
TEST_F(HostSideRoadTest, AHostKilledOverAnUnsavedAreaLeavesItForTheNextStart)
{
    StartAsTheHostsMacro();
    ASSERT_FALSE(HasFatalFailure());
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    DrawAnArea();
    ASSERT_FALSE(HasFatalFailure());

    host.kill();
    ASSERT_TRUE(host.waitForFinished(VirtualDisplay::kTimeoutMs));
    ASSERT_TRUE(road.Ended());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << "the program ended with a fault (see its report above)";

    ExpectTheNextStartOffersTheArea();
}

// Another side picked while the open side holds an area not yet handed to
// the host: the program asks first (string 22).
struct OtherSideCase
{
    std::string name;
    QByteArray answer;
    // The new side is taken over (else the open side stays).
    bool newSideOpens;
    // The open side went into the host project's folder with its area.
    bool handedOver;
};

void PrintTo(const OtherSideCase& c, std::ostream* os) { *os << c.name; }

class AnotherSidePicked : public HostSideRoadTest, public testing::WithParamInterface<OtherSideCase>
{
};

TEST_P(AnotherSidePicked, OverUnsavedWorkAsksWhatBecomesOfIt)
{
    const OtherSideCase& c = GetParam();
    StartAsTheHostsMacro(c.answer + '\n');
    ASSERT_FALSE(HasFatalFailure());
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    DrawAnArea();
    ASSERT_FALSE(HasFatalFailure());
    const std::map<QString, QByteArray> before = HostProjectFiles();
    ASSERT_FALSE(before.contains(QStringLiteral("byt_soubory/byt_0.xml")));

    Pick(kPickTheSecondWall);
    ASSERT_FALSE(HasFatalFailure());
    const Awaited idle = awaited::Idle(kSide);
    ASSERT_TRUE(road.WaitFor(idle));

    EXPECT_EQ(MessagesShown(), QStringList{QStringLiteral("22")});
    EXPECT_EQ(SidesTakenOver(), c.newSideOpens ? 2 : 1);
    std::map<QString, QByteArray> after = HostProjectFiles();
    if (c.handedOver) {
        // The list names the side's file, which holds the area.
        EXPECT_NE(after.at(QStringLiteral("Byt.xml")), before.at(QStringLiteral("Byt.xml")));
        EXPECT_EQ(XPath(List(), QStringLiteral("string(//QuarnDoc/@fileName)")).toStdString(), "byt_0.xml");
        ASSERT_TRUE(after.contains(QStringLiteral("byt_soubory/byt_0.xml")));
        EXPECT_EQ(XPath(SideFile(), QStringLiteral("count(/QuarnDoc/TileAreaList/TileArea)")).toStdString(), "1");
        after.erase(QStringLiteral("byt_soubory/byt_0.xml"));
        after[QStringLiteral("Byt.xml")] = before.at(QStringLiteral("Byt.xml"));
    }
    // Nothing else was written.
    EXPECT_EQ(after, before);
    if (c.newSideOpens)
        return;

    // The side kept its area: the hand-over stores it.
    window = display.WaitForWindow(kSide);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(road.Go({{idle, Click(LookAt(QStringLiteral("kept")), WindowLook::Command(kTransferToHost))}}));
    ASSERT_TRUE(road.WaitFor(awaited::Written(SideFile())));
    EXPECT_EQ(XPath(SideFile(), QStringLiteral("count(/QuarnDoc/TileAreaList/TileArea)")).toStdString(), "1");
}

const OtherSideCase kOtherSideCases[] = {
    {"YesHandsTheSideToTheHostFirst", "Yes", true, true},
    {"NoDropsItsArea", "No", true, false},
    {"CancelKeepsTheSideOpen", "Cancel", false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, AnotherSidePicked, testing::ValuesIn(kOtherSideCases),
                         [](const auto& info) { return info.param.name; });

// The bathroom's first wall (handle 300, from (0, 0) to (3, 0), its door at
// 0.7 m) as a script may leave it in the host's model, the model the host
// serves from then on. The user picks the wall's inner side as on any
// other day: the program refuses a side beyond its limits in Czech (string 1740) before it
// touches anything, writes nothing the host does not also get (no side
// file, no list entry, no host object), and both programs end without a
// fault (the ci build's sanitizers end a program that found one with a
// non-zero code). A NaN has no JSON form, so the fixture cannot carry it;
// the link's and the document's tables hold those rows.
struct HostileWallCase
{
    std::string name;
    std::function<void(QJsonObject& wall)> change;
    // The side is refused; else it opens (a wall of no length: its door at
    // its start, an empty side, no division by its length).
    bool refused = true;
};

void PrintTo(const HostileWallCase& c, std::ostream* os) { *os << c.name; }

// The wall's one door, changed.
void ChangeDoor(QJsonObject& wall, const char* field, double value)
{
    QJsonArray openings = wall.value(QLatin1String("openings")).toArray();
    QJsonObject door = openings.at(0).toObject();
    door.insert(QLatin1String(field), value);
    openings.replace(0, door);
    wall.insert(QLatin1String("openings"), openings);
}

void MoveEnd(QJsonObject& wall, double x, double y) { wall.insert(QLatin1String("end"), QJsonArray{x, y}); }

void RaiseTo(QJsonObject& wall, double top)
{
    wall.insert(QLatin1String("height"), top);
    QJsonArray sides = wall.value(QLatin1String("sides")).toArray();
    for (qsizetype i = 0; i < sides.size(); ++i) {
        QJsonObject side = sides.at(i).toObject();
        side.insert(QLatin1String("top"), top);
        sides.replace(i, side);
    }
    wall.insert(QLatin1String("sides"), sides);
}

class HostileWallPicked : public HostSideRoadTest, public testing::WithParamInterface<HostileWallCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile bathroom(QString::fromUtf8(BATHROOM_FIXTURE));
        ASSERT_TRUE(bathroom.open(QIODevice::ReadOnly));
        QJsonObject model = QJsonDocument::fromJson(bathroom.readAll()).object();
        QJsonArray buildings = model.value(QLatin1String("buildings")).toArray();
        QJsonObject building = buildings.at(0).toObject();
        QJsonArray stories = building.value(QLatin1String("stories")).toArray();
        QJsonObject story = stories.at(0).toObject();
        QJsonArray walls = story.value(QLatin1String("walls")).toArray();
        QJsonObject wall = walls.at(0).toObject();
        ASSERT_EQ(wall.value(QLatin1String("handle")).toInt(), 300);
        GetParam().change(wall);
        walls.replace(0, wall);
        story.insert(QLatin1String("walls"), walls);
        stories.replace(0, story);
        building.insert(QLatin1String("stories"), stories);
        buildings.replace(0, building);
        model.insert(QLatin1String("buildings"), buildings);
        fixture = folder.filePath(QStringLiteral("hostile.json"));
        QFile hostile(fixture);
        ASSERT_TRUE(hostile.open(QIODevice::WriteOnly));
        hostile.write(QJsonDocument(model).toJson());
        hostile.close();
        HostSideRoadTest::SetUp();
    }
};

TEST_P(HostileWallPicked, IsRefusedInCzechAndNothingIsWritten)
{
    StartAsTheHostsMacro();
    ASSERT_FALSE(HasFatalFailure());
    const std::map<QString, QByteArray> before = HostProjectFiles();

    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(road.WaitFor(awaited::Unblocked(QStringLiteral(".*"))));

    const HostileWallCase& c = GetParam();
    EXPECT_EQ(MessagesShown(), c.refused ? QStringList{QStringLiteral("1740")} : QStringList{});
    EXPECT_EQ(SidesTakenOver(), c.refused ? 0 : 1);
    EXPECT_EQ(road.Last().main.contains(QStringLiteral("Bez názvu")), !c.refused) << road.Last().main.toStdString();
    EXPECT_EQ(HostProjectFiles(), before);
    EXPECT_FALSE(HostObjectMade());

    // The host's end ends the program; neither found a fault.
    host.closeWriteChannel();
    ASSERT_TRUE(road.Ended());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << "the program ended with a fault (see its report above)";
}

const HostileWallCase kHostileWalls[] = {
    {"DoorAt1e9", [](QJsonObject& wall) { ChangeDoor(wall, "position", 1e9); }},
    {"ZeroLengthWallWithADoor",
     [](QJsonObject& wall) {
         wall.insert(QLatin1String("start"), QJsonArray{1.5, 0});
         MoveEnd(wall, 1.5, 0);
     },
     false},
    {"WallOf1e9m", [](QJsonObject& wall) { MoveEnd(wall, 1e9, 0); }},
    {"WallOf1km", [](QJsonObject& wall) { MoveEnd(wall, 1000, 0); }},
    {"Side1e7mHigh", [](QJsonObject& wall) { RaiseTo(wall, 1e7); }},
};
INSTANTIATE_TEST_SUITE_P(HostModel, HostileWallPicked, testing::ValuesIn(kHostileWalls),
                         [](const auto& info) { return info.param.name; });

// The host project on a disk that fills while a side's area waits to be
// handed over: a file system of its own (a small tmpfs, mounted by the test,
// which runs as root; where the sandbox refuses the mount the test is
// skipped and says why), filled to its last byte once the area is drawn.
// The hand-over, by Ano before another side or by the tool bar's "Převzít do
// Domalu", cannot store the side: the program says so, keeps the side open
// with its area and the tool bar's command ready, writes nothing into the
// host project (every file's SHA-256 as before) and makes no host object.
// Once space is freed the tool bar's hand-over stores the side and the list
// names it.
struct FullDiskCase
{
    std::string name;
    // The hand-over is Ano to the question before another side; else the
    // tool bar's command.
    bool beforeAnotherSide;
    // The answers to the message boxes.
    QByteArray answers;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class HandOverOnAFullDisk : public HostSideRoadTest, public testing::WithParamInterface<FullDiskCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        projectFolder = folder.filePath(QStringLiteral("disk"));
        if (const std::string refused = MountASmallDisk(projectFolder, "size=4m"); !refused.empty())
            GTEST_SKIP() << "no tmpfs of its own for the host project: " << refused;
        HostSideRoadTest::SetUp();
    }

    QString Filler() const { return QDir(projectFolder).filePath(QStringLiteral("filler")); }
};

TEST_P(HandOverOnAFullDisk, KeepsTheAreaAndTheRetryListsTheSide)
{
    const FullDiskCase& c = GetParam();
    // Ano to the question; the hand-over's own dialog agreed to each time.
    StartAsTheHostsMacro(c.answers + "Dialog CDialogToDomal 1\n");
    ASSERT_FALSE(HasFatalFailure());
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    DrawAnArea();
    ASSERT_FALSE(HasFatalFailure());
    FillTheDisk(projectFolder);
    ASSERT_FALSE(HasFatalFailure());
    const std::map<QString, QByteArray> before = HostProjectFiles();
    ASSERT_FALSE(before.contains(QStringLiteral("byt_soubory/byt_0.xml")));

    const Awaited idle = awaited::Idle(kSide);
    const Awaited reasonShown{QStringLiteral("the save's reason shown"), [&](const ProgramState&) {
                                  return MessagesShown().size() > (c.beforeAnotherSide ? 1 : 0);
                              }};
    if (c.beforeAnotherSide) {
        Pick(kPickTheSecondWall);
        ASSERT_FALSE(HasFatalFailure());
    } else {
        ASSERT_TRUE(road.Go({{idle, Click(LookAt(QStringLiteral("full")), WindowLook::Command(kTransferToHost))}}));
    }
    ASSERT_TRUE(road.Go({{reasonShown}, {idle}}));

    const QStringList shown = MessagesShown();
    EXPECT_EQ(shown.value(0) == QStringLiteral("22"), c.beforeAnotherSide) << shown.join(u' ').toStdString();
    EXPECT_EQ(SidesTakenOver(), 1) << "the open side was given up";
    EXPECT_EQ(HostProjectFiles(), before);
    EXPECT_FALSE(HostObjectMade());

    // Space freed: the tool bar's hand-over stores the side, its area in it,
    // and the list names it; nothing else changed.
    ASSERT_TRUE(QFile::remove(Filler()));
    window = display.WaitForWindow(kSide);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(road.Go({{idle, Click(LookAt(QStringLiteral("freed")), WindowLook::Command(kTransferToHost))}}));
    ASSERT_TRUE(road.WaitFor(awaited::Written(SideFile()))) << MessagesShown().join(u' ').toStdString();
    ASSERT_TRUE(road.WaitFor(awaited::Unblocked(QStringLiteral("^byt_0 - "))));
    EXPECT_EQ(XPath(List(), QStringLiteral("string(//QuarnDoc/@fileName)")).toStdString(), "byt_0.xml");
    EXPECT_EQ(XPath(SideFile(), QStringLiteral("count(/QuarnDoc/TileAreaList/TileArea)")).toStdString(), "1");
    // The object follows the stored document, and host events arriving
    // meanwhile change nothing of it.
    EXPECT_TRUE(road.WaitFor(Awaited{QStringLiteral("the side's host object made"),
                                     [&](const ProgramState&) { return HostObjectMade(); }}));
    std::map<QString, QByteArray> after = HostProjectFiles();
    EXPECT_NE(after.at(QStringLiteral("Byt.xml")), before.at(QStringLiteral("Byt.xml")));
    after.erase(QStringLiteral("byt_soubory/byt_0.xml"));
    after[QStringLiteral("Byt.xml")] = before.at(QStringLiteral("Byt.xml"));
    EXPECT_EQ(after, before);
}

const FullDiskCase kFullDiskCases[] = {
    {"YesBeforeAnotherSide", true, "Yes\n"},
    {"TransferCommand", false, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, HandOverOnAFullDisk, testing::ValuesIn(kFullDiskCases),
                         [](const auto& info) { return info.param.name; });

// Every way out of the program keeps the side's area that the host has not
// taken: the host ends (cleanly, or killed) with no box shown or while the
// close question (string 1742) stands after Soubor > Konec, in the first or
// a second instance, with the autosave folder writable or its disk full (a
// tmpfs of its own, filled). Either the area is in a copy the next start
// offers (read back from the kept host project), or the program stays open
// with it and says why in Czech (string 1674); Ne gives it up as the user
// said.
enum class BoxAtTheEnd { None, CloseQuestion };
enum class HostEnd { Clean, Killed };
enum class Outcome { OfferedAtTheNextStart, StaysOpen, GivenUp };

struct HostEndCase
{
    std::string name;
    BoxAtTheEnd box;
    HostEnd end;
    bool secondInstance;
    bool fullDisk;
    // The close question's answer once the host has ended.
    QByteArray answer;
    Outcome outcome;
};

void PrintTo(const HostEndCase& c, std::ostream* os) { *os << c.name; }

class HostEndsOverAnUnsavedArea : public HostSideRoadTest, public testing::WithParamInterface<HostEndCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        if (GetParam().secondInstance)
            HoldTheFirstSlot();
        if (GetParam().fullDisk) {
            if (const std::string refused = MountASmallDisk(AutoSaveFolder(), "size=1m,mode=0700"); !refused.empty())
                GTEST_SKIP() << "no tmpfs of its own for the autosave folder: " << refused;
        }
        HostSideRoadTest::SetUp();
    }

    void TearDown() override
    {
        // The program kept open is ended by the test.
        if (program.state() != QProcess::NotRunning)
            program.kill();
        HostSideRoadTest::TearDown();
    }
};

TEST_P(HostEndsOverAnUnsavedArea, KeepsItOrStaysOpenWithIt)
{
    const HostEndCase& c = GetParam();
    const QByteArray anotherInstance = c.secondInstance ? "Yes\n" : "";
    StartAsTheHostsMacro(anotherInstance + (c.box == BoxAtTheEnd::CloseQuestion ? "Wait " + c.answer + '\n' : ""));
    ASSERT_FALSE(HasFatalFailure());
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    DrawAnArea();
    ASSERT_FALSE(HasFatalFailure());
    if (c.fullDisk) {
        FillTheDisk(AutoSaveFolder());
        ASSERT_FALSE(HasFatalFailure());
    }

    if (c.box == BoxAtTheEnd::CloseQuestion) {
        // Soubor > Konec: the question stands while the host ends.
        ASSERT_TRUE(road.Go(MenuCommand(kSide, {"alt+s", "k"}, {QStringLiteral("Soubor")})));
        ASSERT_TRUE(road.WaitFor(Shown("1742")));
        EndTheHost(c.end == HostEnd::Killed);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(program.state(), QProcess::Running) << "the program ended under its own question";
        QFile go(Answers() + QStringLiteral(".go"));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
    } else {
        EndTheHost(c.end == HostEnd::Killed);
        ASSERT_FALSE(HasFatalFailure());
    }

    const QString copy = QDir(AutoSaveFolder())
                             .filePath(c.secondInstance ? QStringLiteral("instance_1/quarn_autosave.xml")
                                                        : QStringLiteral("quarn_autosave.xml"));
    switch (c.outcome) {
    case Outcome::StaysOpen:
        // Where no copy can be kept, the program says why.
        if (c.fullDisk) {
            ASSERT_TRUE(road.WaitFor(Shown("1674"))) << MessagesShown().join(u' ').toStdString();
        }
        ASSERT_TRUE(road.WaitFor(awaited::Unblocked(kSide)));
        EXPECT_EQ(program.state(), QProcess::Running);
        // The fixture's end asks a host that ends in order.
        if (c.end == HostEnd::Killed)
            StartTheHost();
        return;
    case Outcome::GivenUp:
        ASSERT_TRUE(road.Ended());
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(copy));
        return;
    case Outcome::OfferedAtTheNextStart:
        ASSERT_TRUE(road.Ended()) << MessagesShown().join(u' ').toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << "the program ended with a fault (see its report above)";
        ASSERT_TRUE(QFileInfo::exists(copy)) << "no copy kept";
        ExpectTheNextStartOffersTheArea(anotherInstance);
        return;
    }
}

const HostEndCase kHostEndCases[] = {
    {"NoBoxHostEndsCleanly", BoxAtTheEnd::None, HostEnd::Clean, false, false, {}, Outcome::OfferedAtTheNextStart},
    {"NoBoxSecondInstanceHostEndsCleanly", BoxAtTheEnd::None, HostEnd::Clean, true, false, {},
     Outcome::OfferedAtTheNextStart},
    {"NoBoxSecondInstanceHostKilled", BoxAtTheEnd::None, HostEnd::Killed, true, false, {},
     Outcome::OfferedAtTheNextStart},
    {"NoBoxFullDiskHostEndsCleanly", BoxAtTheEnd::None, HostEnd::Clean, false, true, {}, Outcome::StaysOpen},
    {"NoBoxFullDiskHostKilled", BoxAtTheEnd::None, HostEnd::Killed, false, true, {}, Outcome::StaysOpen},
    {"NoBoxSecondInstanceFullDisk", BoxAtTheEnd::None, HostEnd::Clean, true, true, {}, Outcome::StaysOpen},
    {"CloseQuestionAnoHostEndsCleanly", BoxAtTheEnd::CloseQuestion, HostEnd::Clean, false, false, "Yes",
     Outcome::OfferedAtTheNextStart},
    {"CloseQuestionAnoSecondInstance", BoxAtTheEnd::CloseQuestion, HostEnd::Clean, true, false, "Yes",
     Outcome::OfferedAtTheNextStart},
    {"CloseQuestionAnoFullDisk", BoxAtTheEnd::CloseQuestion, HostEnd::Clean, false, true, "Yes", Outcome::StaysOpen},
    {"CloseQuestionStornoStaysOpen", BoxAtTheEnd::CloseQuestion, HostEnd::Clean, false, false, "Cancel",
     Outcome::StaysOpen},
    {"CloseQuestionNeGivesItUp", BoxAtTheEnd::CloseQuestion, HostEnd::Clean, false, false, "No", Outcome::GivenUp},
};
INSTANTIATE_TEST_SUITE_P(Cases, HostEndsOverAnUnsavedArea, testing::ValuesIn(kHostEndCases),
                         [](const auto& info) { return info.param.name; });

// A copy that a start offers waits for the start after it until it is taken
// over or declined, whatever else ends the offer: the copy of a second
// instance (whose program ended with the host) offered to a first
// instance's start; the host ending while the offer (string 93) stands; the
// offer taken but not completed (the host has no saved project to keep it
// beside, string 113; the missing element's question, 20, answered Ne),
// then the host's end.
enum class OfferEnd { TakenOver, HostEndsWhileOffered, NotCompleted };

struct OfferCase
{
    std::string name;
    bool leftBySecondInstance;
    OfferEnd end;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class AnOfferedCopy : public HostSideRoadTest, public testing::WithParamInterface<OfferCase>
{
};

TEST_P(AnOfferedCopy, WaitsUntilTakenOver)
{
    const OfferCase& c = GetParam();
    if (c.leftBySecondInstance) {
        HoldTheFirstSlot();
        ASSERT_FALSE(HasFatalFailure());
    }
    StartAsTheHostsMacro(c.leftBySecondInstance ? "Yes\n" : "");
    ASSERT_FALSE(HasFatalFailure());
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    DrawAnArea();
    ASSERT_FALSE(HasFatalFailure());
    EndTheHost(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(road.Ended());
    const QString copy =
        QDir(AutoSaveFolder())
            .filePath(c.leftBySecondInstance ? QStringLiteral("instance_1/quarn_autosave.xml")
                                             : QStringLiteral("quarn_autosave.xml"));
    ASSERT_TRUE(QFileInfo::exists(copy)) << "no copy kept";
    // The other instance has ended too: the next start is the first.
    ReleaseTheFirstSlot();

    if (c.end == OfferEnd::HostEndsWhileOffered) {
        StartAgain("Wait Yes\n");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(road.WaitFor(Shown("93")));
        EndTheHost(false);
        ASSERT_FALSE(HasFatalFailure());
        QFile go(Answers() + QStringLiteral(".go"));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        ASSERT_TRUE(road.Ended());
    } else if (c.end == OfferEnd::NotCompleted) {
        StartAgain("Yes\nNo\n");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(road.WaitFor(Shown("93")));
        ASSERT_TRUE(road.WaitFor(awaited::Unblocked(QStringLiteral(".*"))));
        EndTheHost(false);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(road.Ended());
    }
    if (c.end != OfferEnd::TakenOver) {
        EXPECT_EQ(program.exitCode(), 0);
        ASSERT_TRUE(QFileInfo::exists(copy)) << "the offered copy was deleted";
        EXPECT_FALSE(XPath(copy, QStringLiteral("string(//QuarnDoc/@fileName)")).isEmpty())
            << "the offered copy lost its document: " << MessagesShown().join(u' ').toStdString();
    }
    ExpectTheNextStartOffersTheArea();
}

const OfferCase kOfferCases[] = {
    {"ASecondInstancesCopyOfferedToTheFirst", true, OfferEnd::TakenOver},
    {"HostEndsWhileOffered", false, OfferEnd::HostEndsWhileOffered},
    {"TakeOverNotCompleted", false, OfferEnd::NotCompleted},
    {"ASecondInstancesCopyHostEndsWhileOffered", true, OfferEnd::HostEndsWhileOffered},
};
INSTANTIATE_TEST_SUITE_P(Cases, AnOfferedCopy, testing::ValuesIn(kOfferCases),
                         [](const auto& info) { return info.param.name; });

// SIGTERM while the close question (string 1742) stands: the work is kept
// as the copy at once; the question answered Ano then hands the side over,
// and with the work stored the program ends leaving no copy to offer.
TEST_F(HostSideRoadTest, ASignalDuringTheCloseQuestionAnsweredAnoLeavesNoCopy)
{
    StartAsTheHostsMacro("Wait Yes\n");
    ASSERT_FALSE(HasFatalFailure());
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    DrawAnArea();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(road.Go(MenuCommand(kSide, {"alt+s", "k"}, {QStringLiteral("Soubor")})));
    ASSERT_TRUE(road.WaitFor(Shown("1742")));
    const QString copy = QDir(AutoSaveFolder()).filePath(QStringLiteral("quarn_autosave.xml"));
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(road.WaitFor(Awaited{QStringLiteral("the copy kept at the signal"),
                                     [&](const ProgramState&) { return QFileInfo::exists(copy); }}));
    QFile go(Answers() + QStringLiteral(".go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();

    ASSERT_TRUE(road.Ended()) << MessagesShown().join(u' ').toStdString();
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(XPath(SideFile(), QStringLiteral("count(/QuarnDoc/TileAreaList/TileArea)")).toStdString(), "1");
    EXPECT_FALSE(QFileInfo::exists(copy)) << "a copy of stored work is left to offer";
}

// The session or the display ends the program under a side's area that the
// host has not taken, no box shown: SIGTERM (also twice at once), SIGHUP
// (the session's end, the terminal's), SIGINT (Ctrl+C in the terminal), the
// X server gone. The program keeps the area as the host project's autosave
// copy and ends; the copy's list names the side's document, which holds the
// area (read back as the next start reads it).
struct OutsideEndCase
{
    std::string name;
    int signal; // 0: the X server ends instead
    int times;
};

void PrintTo(const OutsideEndCase& c, std::ostream* os) { *os << c.name; }

class EndedFromOutside : public HostSideRoadTest, public testing::WithParamInterface<OutsideEndCase>
{
};

TEST_P(EndedFromOutside, KeepsTheAreaAsTheAutosaveCopy)
{
    const OutsideEndCase& c = GetParam();
    StartAsTheHostsMacro();
    ASSERT_FALSE(HasFatalFailure());
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    DrawAnArea();
    ASSERT_FALSE(HasFatalFailure());

    if (c.signal == 0)
        display.EndServer();
    for (int i = 0; i < c.times; ++i)
        ASSERT_EQ(::kill(pid_t(program.processId()), c.signal), 0);
    ASSERT_TRUE(program.waitForFinished(VirtualDisplay::kTimeoutMs)) << "the program did not end";
    // The session's signals end the program in order; the display's loss
    // ends it from inside the display's library.
    if (c.signal != 0) {
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << "the program ended with a fault (see its report above)";
    }

    const QString copy = QDir(AutoSaveFolder()).filePath(QStringLiteral("quarn_autosave.xml"));
    ASSERT_TRUE(QFileInfo::exists(copy)) << "no copy kept";
    const QString entry = XPath(copy, QStringLiteral("string(//QuarnDoc/@fileName)"));
    ASSERT_FALSE(entry.isEmpty()) << "the copy's list names no document";
    const QString document = QDir(AutoSaveFolder()).filePath(QStringLiteral("quarn_autosave_soubory/") + entry);
    EXPECT_EQ(XPath(document, QStringLiteral("count(/QuarnDoc/TileAreaList/TileArea)")).toStdString(), "1");
}

const OutsideEndCase kOutsideEnds[] = {
    {"Sigterm", SIGTERM, 1},
    {"SigtermTwiceAtOnce", SIGTERM, 2},
    {"Sighup", SIGHUP, 1},
    {"Sigint", SIGINT, 1},
    {"XServerEnds", 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, EndedFromOutside, testing::ValuesIn(kOutsideEnds),
                         [](const auto& info) { return info.param.name; });

// The session bus goes away under the program linked to the host (the
// test's own bus daemon, which dbus-run-session started beside it, ended):
// the link's loss is the host's end, and the area is kept as the copy the
// next start (on a bus of its own) offers.
class SessionBusEnds : public HostSideRoadTest
{
protected:
    void TearDown() override
    {
        HostSideRoadTest::TearDown();
        if (nextBus > 0)
            ::kill(nextBus, SIGTERM);
    }

    // The bus daemon the wrapper started for this test: a child of the
    // test's own parent.
    static pid_t OwnBusDaemon()
    {
        const QString parent = QString::number(::getppid());
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QString fields = QString::fromUtf8(stat.readAll());
            // pid (comm) state ppid ...
            const qsizetype end = fields.lastIndexOf(u')');
            const QStringList rest = fields.mid(end + 2).split(u' ');
            if (fields.contains(QStringLiteral("(dbus-daemon)")) && rest.value(1) == parent)
                return pid_t(entry.toInt());
        }
        return 0;
    }

    // A session bus for what follows, its address in the test's environment
    // that the host and the program inherit.
    void StartANewBus()
    {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--fork"),
                                                     QStringLiteral("--print-address=1"),
                                                     QStringLiteral("--print-pid=1")});
        ASSERT_TRUE(daemon.waitForFinished(VirtualDisplay::kTimeoutMs));
        const QList<QByteArray> lines = daemon.readAllStandardOutput().trimmed().split('\n');
        ASSERT_EQ(lines.size(), 2);
        nextBus = pid_t(lines[1].trimmed().toInt());
        ASSERT_GT(nextBus, 0);
        qputenv("DBUS_SESSION_BUS_ADDRESS", lines[0].trimmed());
    }

    pid_t nextBus = 0;
};

TEST_F(SessionBusEnds, KeepsTheAreaForTheNextStart)
{
    const pid_t bus = OwnBusDaemon();
    ASSERT_GT(bus, 0) << "no bus daemon of the test's own";
    StartAsTheHostsMacro();
    ASSERT_FALSE(HasFatalFailure());
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    DrawAnArea();
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(::kill(bus, SIGTERM), 0);
    ASSERT_TRUE(road.Ended()) << MessagesShown().join(u' ').toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << "the program ended with a fault (see its report above)";
    ASSERT_TRUE(QFileInfo::exists(QDir(AutoSaveFolder()).filePath(QStringLiteral("quarn_autosave.xml"))))
        << "no copy kept";
    // The host lost its bus too; it is ended as a user would.
    host.kill();
    host.waitForFinished(VirtualDisplay::kTimeoutMs);

    StartANewBus();
    ASSERT_FALSE(HasFatalFailure());
    ExpectTheNextStartOffersTheArea();
}

// The program itself killed (kill -9) over a side's area after one tick of
// the autosave (every minute, in the user's settings): the tick's copy of
// the host project carries the side's area, and the next start offers it.
TEST_F(HostSideRoadTest, AKilledProgramLosesAtMostOneTick)
{
    const QString data = folder.filePath(QStringLiteral("data/vyomira/QUARN"));
    ASSERT_TRUE(QDir().mkpath(data));
    QFile defaults(QString::fromUtf8(QUARN_COMMON_DATA_DIR) + QStringLiteral("/vyomira/QUARN/quarn.ini"));
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    QFile ini(QDir(data).filePath(QStringLiteral("quarn.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(defaults.readAll() + "\n[AutoSave]\nEnabled=1\nMinutes=1\n");
    ini.close();
    StartAsTheHostsMacro();
    ASSERT_FALSE(HasFatalFailure());
    PickTheFirstWall();
    ASSERT_FALSE(HasFatalFailure());
    DrawAnArea();
    ASSERT_FALSE(HasFatalFailure());

    // The tick's copy names the side's document, which holds the area.
    const QString copy = QDir(AutoSaveFolder()).filePath(QStringLiteral("quarn_autosave.xml"));
    const auto sideInCopy = [&] {
        const QString entry = XPath(copy, QStringLiteral("string(//QuarnDoc/@fileName)"));
        return !entry.isEmpty()
               && XPath(QDir(AutoSaveFolder()).filePath(QStringLiteral("quarn_autosave_soubory/") + entry),
                        QStringLiteral("count(/QuarnDoc/TileAreaList/TileArea)"))
                      == QStringLiteral("1");
    };
    ASSERT_TRUE(road.WaitFor(Awaited{QStringLiteral("the tick's copy with the side's area"),
                                     [&](const ProgramState&) { return QFileInfo::exists(copy) && sideInCopy(); }}));
    program.kill();
    ASSERT_TRUE(program.waitForFinished(VirtualDisplay::kTimeoutMs));
    host.closeWriteChannel();
    ASSERT_TRUE(host.waitForFinished(VirtualDisplay::kTimeoutMs));

    ExpectTheNextStartOffersTheArea();
}

} // namespace
