/*
 * Drives the application object through start, commands and exit with scripted dialogs and a fake
 * launcher, and checks the messages, document calls, host window calls and log that result. Each
 * test builds an application over its own temporary folders, calls InitInstance, acts through the
 * application or its main frame, and calls ExitInstance before it returns. Tests that need a
 * document install a fake one that records its calls as strings, so expected behaviour reads as a
 * list of words in order. Answers must be queued before the action that asks for them, and the log
 * is read only after ExitInstance.
 */
#include "CQuarnApp.h"
#include "CRecentFileList.h"
#include "StartChoiceLink.h"

#include "CMainFrame.h"
#include "CommandIds.h"
#include "FileLock.h"
#include "IHostWindow.h"
#include "IViewStartUp.h"
#include "QuarnThemes.h"
#include "ini/ProfileFile.h"
#include "ShellTestSupport.h"
#include "files/DataFolders.h"
#include "strings/ResStrings.h"
#include "ui/RecordingProcessLauncher.h"
#include "ui/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <QSplashScreen>
#include <QTemporaryDir>

#include <ostream>

namespace {

// Compared as a whole with the message box's text, so every change of wording shows up here. The
// "(2)" has to agree with the number of slots, which the third-instance test fills with two
// holders.
const QString kAllSlotsTaken = QStringLiteral(
    "CZ> Již je spuštěno maximum povolených aplikací QUARN (2)!"
    "\nEN> Maximum allowed QUARN applications already running (2)!"
    "\nDE> Maximum QUARN Programme schon laufen (2)!");

// The log's text after its byte-order mark.
QString ReadLog(const CQuarnApp& app)
{
    // A log that cannot be opened gives an empty string, so a caller's contains() check fails
    // instead of crashing.
    QFile log(app.DataFolder() + QStringLiteral("/QUARN.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // The first two bytes are the byte-order mark. The rest is UTF-16 in the machine's own byte
    // order, two bytes to a unit: a log of 22 bytes leaves 20 and gives 10 units.
    const QByteArray bytes = log.readAll().mid(2);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

// GoogleTest builds a new fixture for each test, so folders, queued answers and recorded messages
// do not carry over. The application is a local of the test body and is destroyed before the
// services and folders it was given here.
class QuarnAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // InitInstance refuses to start without this bundle in the program folder. A failed
        // assertion in SetUp also skips the test body, so a failed copy is not mistaken for a
        // failed start.
        ASSERT_TRUE(QFile::copy(BuildBundlePath(), programFolder.filePath(QStringLiteral("QuarnRes.rcc"))));
    }

    // The application with the test's program and runtime folders and no
    // wait for the splash.
    std::unique_ptr<CQuarnApp> MakeApp()
    {
        auto app = std::make_unique<CQuarnApp>(ui, launcher, programFolder.path(), runtime.path());
        app->SetSplashDelay(0);
        return app;
    }

    // Another program holding a slot.
    std::unique_ptr<CInstanceLimit> HoldSlot()
    {
        // Uses the application's own base name, slot count and runtime folder, so that both
        // compete for the same slots. The caller keeps the returned object for the whole test to
        // keep the slot occupied.
        auto limit = std::make_unique<CInstanceLimit>(QString::fromUtf16(CQuarnApp::kInstanceBase),
                                                      CQuarnApp::kInstanceSlots, runtime.path());
        // The third-instance test calls this twice and expects 0 both times, so the result is a
        // success code and not the slot's number.
        EXPECT_EQ(limit->Acquire(), 0);
        return limit;
    }

    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, and
    // the calling test runs on, marked as failed.
    void PutFile(const QString& name, const QByteArray& content)
    {
        QFile file(programFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Handles the events pending now and returns. The end of the start-up, the start choice and
    // the closing of the splash wait for such a pass, so tests can look at the state before and
    // after it.
    static void RunEventLoopOnce() { QCoreApplication::processEvents(); }

    QTemporaryDir programFolder;
    QTemporaryDir runtime;
    platform::ScriptedUiServices ui;
    platform::RecordingProcessLauncher launcher;
};

// The program folder holds only the bundle, so both library checks fail: 124 reports the DXF
// library and 138 the conversion library. Neither stops the start, and InitInstance still returns
// true with a visible frame.
TEST_F(QuarnAppTest, AFirstInstanceStartsWithoutAQuestionAndReportsTheMissingLibraries)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    EXPECT_EQ(app->InstanceIndex(), 0);
    EXPECT_FALSE(app->IsHostMacroMode());
    EXPECT_FALSE(app->IsDxfLibraryPresent());
    EXPECT_FALSE(app->IsConversionAvailable());
    const QList<uint32_t> ids = ui.messageIds();
    EXPECT_TRUE(ids.contains(124u));
    EXPECT_TRUE(ids.contains(138u));
    EXPECT_FALSE(ids.contains(0u)); // no built-in text: no instance question
    // No printer is installed here: printing goes into a PDF file, without a message.
    EXPECT_FALSE(ids.contains(47u));
    EXPECT_TRUE(app->IsPrinterAvailable());
    ASSERT_NE(app->MainFrame(), nullptr);
    EXPECT_TRUE(app->MainFrame()->isVisible());
    // The title ends in two spaces, and the comparison is exact.
    EXPECT_EQ(app->MainFrame()->windowTitle(), QStringLiteral("Vyomira : QUARN 3.1 CZ  "));
    app->ExitInstance();
}

// The command comes first because it selects the tool whose cursor is checked. The cursor is read
// from the viewport, the child widget of a scroll area that lies under the mouse, and not from the
// view itself.
TEST_F(QuarnAppTest, TheDesignViewShowsTheBundlesDrawnCursors)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    auto* view = qobject_cast<QAbstractScrollArea*>(app->MainFrame()->centralWidget());
    ASSERT_NE(view, nullptr);
    app->MainFrame()->RunCommand(cmd::kZoomWindow);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(view->viewport()->cursor().hotSpot(), QPoint(11, 11)) << "the magnifier's lens";
    app->ExitInstance();
}

TEST_F(QuarnAppTest, TheViewsSettingsCommandRunsTheProgramsSettingsDialog)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    app->MainFrame()->RunCommand(cmd::kSettings);
    EXPECT_TRUE(ui.modalDialogsRun().contains(QStringLiteral("CDSetup"))) << ui.modalDialogsRun().join(u' ').toStdString();
    app->ExitInstance();
}

// InitInstance leaves the last part of the start-up to the event loop, so the flag has to be false
// before the pass and true after it.
TEST_F(QuarnAppTest, TheStartUpEndsOnTheFirstPassOfTheEventLoop)
{
    // The installed theme belongs to the process and can be left over from an earlier test.
    // Starting from 0 makes sure that the 2 found at the end was installed by this start.
    InstallTheme(0);
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    EXPECT_FALSE(app->MainFrame()->IsStartUpFinished());
    RunEventLoopOnce();
    EXPECT_TRUE(app->MainFrame()->IsStartUpFinished());
    EXPECT_EQ(InstalledTheme(), 2); // the settings' default theme
    app->ExitInstance();
}

// One slot is taken, so the application asks before it goes on. On No, InitInstance returns false
// before a frame exists, and ExitInstance must still cope with that half-started state.
TEST_F(QuarnAppTest, ASecondInstanceAsksAndNoEndsIt)
{
    const auto first = HoldSlot();
    ui.answerMessage(platform::MessageAnswer::No);
    auto app = MakeApp();
    EXPECT_FALSE(app->InitInstance({}));
    ASSERT_EQ(ui.messages().size(), 1);
    const platform::UiMessage& question = ui.messages()[0];
    EXPECT_TRUE(question.text.startsWith(QStringLiteral("CZ> Jiná QUARN aplikace je již spuštěna!")));
    EXPECT_TRUE(question.text.contains(QStringLiteral("\nDE> Das andere QUARN Programm schon läuft!")));
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(question.caption, QStringLiteral("QUARN"));
    EXPECT_EQ(app->MainFrame(), nullptr);
    app->ExitInstance();
}

// The holder has slot 0, so the agreed second instance gets index 1, the last of the two slots.
TEST_F(QuarnAppTest, ASecondInstanceAnsweredYesRunsInSlotOne)
{
    const auto first = HoldSlot();
    ui.answerMessage(platform::MessageAnswer::Yes);
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    EXPECT_EQ(app->InstanceIndex(), 1);
    app->ExitInstance();
}

// With both slots taken there is nothing to choose: no answer is queued, and the only box is the
// stop message.
TEST_F(QuarnAppTest, AThirdInstanceIsRefusedInThreeLanguages)
{
    const auto first = HoldSlot();
    const auto second = HoldSlot();
    auto app = MakeApp();
    EXPECT_FALSE(app->InitInstance({}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, kAllSlotsTaken);
    EXPECT_EQ(ui.messages()[0].icon, platform::MessageIcon::Stop);
    app->ExitInstance();
    // The early end still leaves a complete log.
    EXPECT_TRUE(ReadLog(*app).contains(QStringLiteral(" finished, total records: 0")));
}

// Removes the bundle that SetUp copied. The string table lies in that bundle, so this message has
// to come from text built into the program, headed by the full path that was tried.
TEST_F(QuarnAppTest, AMissingBundleStopsWithTheThreeLanguageMessage)
{
    ASSERT_TRUE(QFile::remove(programFolder.filePath(QStringLiteral("QuarnRes.rcc"))));
    auto app = MakeApp();
    EXPECT_FALSE(app->InitInstance({}));
    ASSERT_EQ(ui.messages().size(), 1);
    const QString text = ui.messages()[0].text;
    EXPECT_TRUE(text.startsWith(programFolder.filePath(QStringLiteral("QuarnRes.rcc")) + u'\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("CZ> Nepodařilo se načíst zdrojový modul")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nEN> Cannot load")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nDE> Es is nicht möglich Quellenmodul")));
    EXPECT_EQ(ui.messages()[0].icon, platform::MessageIcon::Stop);
    app->ExitInstance();
}

// The argument switches the titles to strings 1503 and 1506, and the start succeeds without
// showing the frame. File New and File Open are disabled in this mode.
TEST_F(QuarnAppTest, HostMacroModeHasItsTitlesAndKeepsTheWindowHidden)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({QStringLiteral("as_domal_macro")}));
    EXPECT_TRUE(app->IsHostMacroMode());
    EXPECT_EQ(app->ShortTitle(), platform::LoadStr(1503));
    EXPECT_EQ(app->LongTitle(), platform::LoadStr(1506));
    EXPECT_FALSE(app->MainFrame()->isVisible());
    EXPECT_FALSE(app->MainFrame()->Action(cmd::kFileOpen)->isEnabled());
    EXPECT_FALSE(app->MainFrame()->Action(cmd::kFileNew)->isEnabled());
    app->ExitInstance();
}

// The argument is compared case-sensitively: the same word in capitals is no switch, and the start
// takes the normal title, string 1502, with File Open enabled.
TEST_F(QuarnAppTest, TheWordInCapitalsStartsNormally)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({QStringLiteral("AS_DOMAL_MACRO")}));
    EXPECT_FALSE(app->IsHostMacroMode());
    EXPECT_EQ(app->ShortTitle(), platform::LoadStr(1502));
    EXPECT_TRUE(app->MainFrame()->Action(cmd::kFileOpen)->isEnabled());
    app->ExitInstance();
}

// The two libraries are checked differently. A file of any content counts as the DXF library, so
// 124 does not appear, while the catalogue library really has to load, so its dummy text leads to
// 138.
TEST_F(QuarnAppTest, AnOlderCatalogueLibraryThatCannotBeLoadedIsReportedWithItsPath)
{
    PutFile(QStringLiteral("libVornik.so"), "not a library");
    PutFile(QStringLiteral("libDrawport.so"), "present");
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    EXPECT_TRUE(app->IsDxfLibraryPresent());
    EXPECT_FALSE(app->IsConversionAvailable());
    EXPECT_FALSE(ui.messageIds().contains(124u));
    const auto found = std::find_if(ui.messages().cbegin(), ui.messages().cend(),
                                    [](const platform::UiMessage& m) { return m.stringId == 138; });
    ASSERT_NE(found, ui.messages().cend());
    // The box joins the path, a line break and string 138, so both ends of the text are checked.
    EXPECT_TRUE(found->text.startsWith(programFolder.filePath(QStringLiteral("libVornik.so")) + u'\n'));
    EXPECT_TRUE(found->text.endsWith(platform::LoadStr(138)));
    EXPECT_EQ(found->icon, platform::MessageIcon::Stop);
    app->ExitInstance();
}

// The splash has to be looked at before the event loop runs: with the delay at 0 the first pass
// already closes it, and the pointer taken here must not be used after that.
TEST_F(QuarnAppTest, HostMacroModeShowsSplashBitmap289)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({QStringLiteral("as_domal_macro")}));
    auto* splash = qobject_cast<QSplashScreen*>(app->SplashWindow());
    ASSERT_NE(splash, nullptr);
    QImage expected;
    ASSERT_TRUE(expected.loadFromData(app->Bundle().readFile(QStringLiteral("bitmaps/289.png")), "PNG"));
    // QImage's comparison also takes the pixel format into account, and a pixmap's format can
    // differ from that of the decoded PNG. Converting both to RGB32 leaves only the picture to
    // compare.
    EXPECT_EQ(splash->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));
    RunEventLoopOnce();
    EXPECT_EQ(app->SplashWindow(), nullptr);
    app->ExitInstance();
}

TEST_F(QuarnAppTest, AboutRunsTheAboutBox)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    app->MainFrame()->RunCommand(cmd::kAppAbout);
    // Comparing the whole list also shows that the start itself ran no modal dialog.
    EXPECT_EQ(ui.modalDialogsRun(), QStringList{QStringLiteral("CAboutDialog")});
    app->ExitInstance();
}

// Adds a fake document to the application. It answers as its flags say and records each request as
// a word such as "ask" or "save <path>".
class QuarnAppFileTest : public QuarnAppTest {
protected:
    // Returns an application that has already started, with the start's own calls and messages
    // wiped. Flags and answers are therefore set after this call, because answers queued earlier
    // would be lost with the old script.
    std::unique_ptr<CQuarnApp> MakeAppWithDocument(const QStringList& arguments = {})
    {
        auto app = MakeApp();
        app->SetDocumentFactory([this](CQuarnApp&) {
            auto made = std::make_unique<FakeDocument>(runtime.filePath(QStringLiteral("quarn.ini")));
            made->ui = &ui;
            // The application owns the document. This pointer only lets the test reach it, and it
            // is valid no longer than the application that made it.
            document = made.get();
            return made;
        });
        EXPECT_TRUE(app->InitInstance(arguments));
        document->calls.clear();
        // Assigning a new value keeps the object at its address, so the document's pointer to it
        // stays good while its messages and queued answers are emptied.
        ui = platform::ScriptedUiServices();
        return app;
    }

    // The file stays empty because the fake's flags, not its content, decide whether it counts as
    // a project. It returns a value, so it uses EXPECT where PutFile can use ASSERT.
    QString Project(QFile::Permissions permissions)
    {
        const QString path = programFolder.filePath(QStringLiteral("projekt.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        file.setPermissions(permissions);
        return path;
    }

    FakeDocument* document = nullptr;
};

// The user is asked about the open project before the chosen file is judged. The list ends at
// "ask", so the document was never told to open the file.
TEST_F(QuarnAppFileTest, AFileThatIsNoProjectShows45)
{
    auto app = MakeAppWithDocument();
    document->projectFile = false;
    ui.answerPath(Project(QFile::ReadOwner | QFile::WriteOwner));
    app->OpenProject();
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{45});
    EXPECT_EQ(document->calls, QStringList{"ask"});
    app->ExitInstance();
}

// The document has shown why the file was refused: the command adds no box
// of its own and the open project keeps its name.
TEST_F(QuarnAppFileTest, ARefusedProjectShowsNothingMoreAndKeepsTheOpenProjectsName)
{
    auto app = MakeAppWithDocument();
    document->opens = false;
    document->pathName = QStringLiteral("/p/moje.xml");
    const QString path = Project(QFile::ReadOwner | QFile::WriteOwner);
    ui.answerPath(path);
    app->OpenProject();
    EXPECT_TRUE(ui.messageIds().isEmpty());
    EXPECT_EQ(document->calls, QStringList({"ask", "open " + path}));
    EXPECT_EQ(document->PathName(), "/p/moje.xml");
    app->ExitInstance();
}

// Answers are used in the order they are queued: the path goes to the Open dialog and the empty
// string to Save As, which makes the two dialog requests. Cancelling the second leaves the project
// loaded under its read-only path.
TEST_F(QuarnAppFileTest, AReadOnlyProjectShows112LoadsAndAsksForANewName)
{
    auto app = MakeAppWithDocument();
    const QString path = Project(QFile::ReadOwner);
    const FileLock lock(path);
    ASSERT_TRUE(lock.Locked());
    ui.answerPath(path);
    ui.answerPath(QString()); // the Save As dialog is cancelled
    app->OpenProject();
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{112});
    EXPECT_TRUE(ui.messages()[0].text.contains(path));
    EXPECT_EQ(ui.dialogRequests().size(), 2);
    EXPECT_EQ(document->PathName(), path);
    app->ExitInstance();
}

// The document has a name, so the save goes straight to it. The comparison covers the complete
// list, so any other recorded call after the save would fail the test.
TEST_F(QuarnAppFileTest, SavingInHostMacroModeKeepsTheModifiedFlag)
{
    auto app = MakeAppWithDocument({QStringLiteral("as_domal_macro")});
    document->pathName = QStringLiteral("/p/projekt.xml");
    app->OnFileSave();
    EXPECT_EQ(document->calls, QStringList{"save /p/projekt.xml"});
    app->ExitInstance();
}

// Without a name, File Save takes the way of Save As: the document is unbound, saved under the
// chosen path and then titled with the file's base name, "novy" for p/novy.xml.
TEST_F(QuarnAppFileTest, SavingAnUntitledProjectAsksForAName)
{
    auto app = MakeAppWithDocument();
    document->untitled = true;
    ui.answerPath(QStringLiteral("p/novy.xml"));
    app->OnFileSave();
    EXPECT_EQ(document->calls, (QStringList{"unbind", "save p/novy.xml", "title novy"}));
    EXPECT_EQ(document->PathName(), QStringLiteral("p/novy.xml"));
    app->ExitInstance();
}

// Same steps as a successful Save As up to the save itself. The list then stops: no "title"
// follows, and message 44 reports the failure.
TEST_F(QuarnAppFileTest, AFailedSaveAsShows44AndLeavesTheModifiedFlag)
{
    auto app = MakeAppWithDocument();
    document->saves = false;
    ui.answerPath(QStringLiteral("p/novy.xml"));
    app->OnFileSaveAs();
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{44});
    EXPECT_EQ(document->calls, (QStringList{"unbind", "save p/novy.xml"}));
    app->ExitInstance();
}

// The start-choice dialog of the view's first focus, as a script ends it.
class EmptyStartChoice : public IStartChoiceDialog {
public:
    QString dialogName() const override { return QStringLiteral("CDialogStartChoice"); }
    // Does not decide the test: the result comes from ui.answerDialog, which is why the NewProject
    // case gets as far as "new" although this returns cancel.
    int execModal() override { return platform::kDialogCancel; }
    bool setFieldValue(const QString&, const QVariant&) override { return false; }
    QString LastProjectPath() const override { return {}; }
    QString LastProjectTitle() const override { return {}; }
};

// The choice is made during the first pass of the event loop, so the factory and the answer have
// to be in place before it. Each case needs a new application, because the start-up happens once
// in its life.
TEST_F(QuarnAppFileTest, TheStartChoiceRunsTheApplicationsFileNewAndFileOpen)
{
    struct Case {
        const char* name;
        int choice;
        QStringList calls;
    };
    const Case cases[] = {
        {"NewProject", IStartChoiceDialog::kNewProject, {"ask", "unside", "unbind", "new"}},
        {"OpenProject", IStartChoiceDialog::kOpenProject, {"ask"}}, // the file dialog was cancelled
    };
    for (const Case& c : cases) {
        auto app = MakeAppWithDocument();
        app->SetStartChoiceFactory([](CQuarnApp&) { return std::make_unique<EmptyStartChoice>(); });
        ui.answerDialog(c.choice);
        RunEventLoopOnce();
        EXPECT_EQ(document->calls, c.calls) << c.name;
        EXPECT_TRUE(app->MainFrame()->IsStartUpFinished()) << c.name;
        app->ExitInstance();
    }
}

// Uses the program's own dialog instead of the empty one. The entry is added through a temporary
// list, so it reaches the dialog through what the list stores outside the object. The file itself
// is never created; only its path matters.
TEST_F(QuarnAppFileTest, TheProgramsStartChoiceOffersTheMostRecentProject)
{
    QTemporaryDir folder;
    const QString recent = folder.filePath(QStringLiteral("Koupelna.xml"));
    CRecentFileList().Add(recent);
    auto app = MakeAppWithDocument();
    const std::unique_ptr<IStartChoiceDialog> choice = MakeStartChoiceDialog(*app);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->dialogName(), QStringLiteral("CDialogStartChoice"));
    EXPECT_EQ(choice->LastProjectPath(), recent);
    app->ExitInstance();
}

// File > Konec and the window's close ask to save as File New does: Storno
// keeps the program, and only an agreed end drops the autosave copies.
TEST_F(QuarnAppFileTest, EndingAsksToSaveAndStornoKeepsTheProgram)
{
    struct Case {
        const char* name;
        bool byMenu;
        bool agrees;
        QStringList calls;
        bool openAfter;
    };
    const Case cases[] = {
        {"KonecStorno", true, false, {"ask"}, true},
        {"KonecAgreed", true, true, {"ask", "delete autosave"}, false},
        {"WindowCloseStorno", false, false, {"ask"}, true},
        {"WindowCloseAgreed", false, true, {"ask", "delete autosave"}, false},
    };
    for (const Case& c : cases) {
        auto app = MakeAppWithDocument();
        CMainFrame& frame = *app->MainFrame();
        // Makes sure the frame is on screen first, so that isVisible() afterwards tells whether
        // the close was accepted.
        frame.show();
        document->saveModifiedAnswer = c.agrees;
        if (c.byMenu)
            frame.RunCommand(cmd::kAppExit);
        else
            frame.close();
        // Both ways out must give the same calls. A refusal stops after "ask", and "delete
        // autosave" follows only an agreed end.
        EXPECT_EQ(document->calls, c.calls) << c.name;
        EXPECT_EQ(frame.isVisible(), c.openAfter) << c.name;
        app->ExitInstance();
    }
}

// An end without the close question (the loop ended otherwise) keeps the
// copies, so the next start offers the work.
TEST_F(QuarnAppFileTest, ExitLeavesTheAutoSaveCopiesToTheCloseQuestion)
{
    auto app = MakeAppWithDocument();
    app->ExitInstance();
    EXPECT_EQ(document->calls, QStringList{});
}

// Keeps the calls in one list, so a test checks their order as well as their presence.
class RecordingHostWindow : public IHostWindow {
public:
    void ShowMaximized() override { calls.append(QStringLiteral("maximize")); }
    void BringToFront() override { calls.append(QStringLiteral("front")); }
    void Minimize() override { calls.append(QStringLiteral("minimize")); }
    void Hide() override { calls.append(QStringLiteral("hide")); }
    QStringList calls;
};

struct SwitchCase {
    const char* name;
    int windowMode;
    QStringList hostToDomal;  // what the host window gets when the host comes forward
    bool quarnHidden;         // the program hides meanwhile
    QStringList hostToQuarn;  // and when the program comes back
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// Mode 0 hides whichever program steps back. Mode 1 hides only this program, so the host gets no
// call on the way back. Mode 2 leaves both on screen. The host is maximised and brought to the
// front in all three.
const SwitchCase kSwitchCases[] = {
    {"ReplaceEachOther", 0, {"maximize", "front"}, true, {"minimize", "hide"}},
    {"OnlyQuarnHides", 1, {"maximize", "front"}, true, {}},
    {"NeitherHides", 2, {"maximize", "front"}, false, {}},
};

class WindowSwitchTest : public QuarnAppFileTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(WindowSwitchTest, FollowsWindowMode)
{
    const SwitchCase& c = GetParam();
    // The settings are written before the application is created, in the same quarn.ini that the
    // fake document is given.
    platform::ProfileFile ini(runtime.filePath(QStringLiteral("quarn.ini")));
    ASSERT_TRUE(ini.WriteString(u"Domal", u"WindowMode", QString::number(c.windowMode)));
    ASSERT_TRUE(ini.WriteString(u"Settings", u"TileList", u"1"));
    ASSERT_TRUE(ini.WriteString(u"General", u"MBerror", u"1"));
    auto app = MakeAppWithDocument();
    RecordingHostWindow host;

    app->SwitchToDomal(host);
    EXPECT_EQ(host.calls, c.hostToDomal);
    EXPECT_EQ(app->MainFrame()->isVisible(), !c.quarnHidden);
    // Compares two truth values: "panel 0" must be recorded when the program hides and must be
    // absent when it stays, as in mode 2.
    EXPECT_EQ(document->calls.contains(QStringLiteral("panel 0")), c.quarnHidden);

    // Clears the host's calls so that the next check sees the way back alone. The document's list
    // runs on, which does no harm because "panel 1" differs from the earlier "panel 0".
    host.calls.clear();
    app->SwitchToQuarn(host);
    EXPECT_EQ(host.calls, c.hostToQuarn);
    EXPECT_TRUE(app->MainFrame()->isVisible());
    // Expected in every mode, even in mode 2, where the window was never hidden.
    EXPECT_TRUE(document->calls.contains(QStringLiteral("panel 1")));
    app->ExitInstance();

    const QString text = ReadLog(*app);
    EXPECT_TRUE(text.contains(QStringLiteral("SwitchToDomal, INI=%1").arg(c.windowMode)));
    EXPECT_TRUE(text.contains(QStringLiteral("SwitchToQuarn, INI=%1").arg(c.windowMode)));
}

// The case's name becomes the end of the test's name, as in
// Shell/WindowSwitchTest.FollowsWindowMode/NeitherHides. Names must therefore be unique and
// contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shell, WindowSwitchTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The host brings the program up for a side it hands over: the window comes
// as large as a normal start shows it (maximised over the work area), and
// again in front with the focus when the user had turned to another window.
TEST_F(QuarnAppFileTest, TheHostBringsTheWindowUpAsLargeAsANormalStartAndInFront)
{
    auto app = MakeAppWithDocument({QStringLiteral("as_domal_macro")});
    CMainFrame& frame = *app->MainFrame();
    ASSERT_FALSE(frame.isVisible());
    RecordingHostWindow host;

    app->SwitchToQuarn(host);
    ASSERT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.isMaximized());
    ASSERT_NE(frame.screen(), nullptr);
    EXPECT_EQ(frame.size(), frame.screen()->availableGeometry().size());

    // A second window takes the focus while the frame stays visible, so the next switch has to
    // activate a window that needs no showing. Activation arrives as events, hence the
    // processEvents() before each check of the active window.
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &other);
    app->SwitchToQuarn(host);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &frame);
    app->ExitInstance();
}

} // namespace
