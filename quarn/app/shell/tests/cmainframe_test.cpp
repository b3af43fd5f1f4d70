#include "CMainFrame.h"
#include "ProgramEnd.h"

#include "BuildPaths.h"
#include "CNumericBar.h"
#include "CQuarnToolBar.h"
#include "CommandIds.h"
#include "ContextMenus.h"
#include "ICommandTarget.h"
#include "QuarnThemes.h"
#include "HelpViewer.h"
#include "ShellTestSupport.h"
#include "ini/ProfileFile.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"
#include "ui/RecordingProcessLauncher.h"
#include "ui/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QImage>

#include <algorithm>
#include <ostream>

namespace {

class NoApplication : public ICommandTarget {
public:
    bool OnCommand(int) override { return false; }
    bool OnUpdateCommand(int, CommandState&) override { return false; }
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.load(QStringLiteral("QuarnRes"), QFileInfo(BuildBundlePath()).path()));
        platform::InstallStringTable(&bundle.strings());
    }
    void TearDown() override
    {
        frame.reset();
        platform::InstallStringTable(nullptr);
    }

    QString IniPath() const { return folder.filePath(QStringLiteral("quarn.ini")); }

    void WriteTheme(const QString& value)
    {
        ASSERT_TRUE(platform::ProfileFile(IniPath()).WriteString(u"GUI", u"Theme", value));
    }

    void MakeFrame(bool hostMacroMode = false)
    {
        document = std::make_unique<FakeDocument>(IniPath());
        FrameContext context;
        context.ui = &ui;
        context.launcher = &launcher;
        context.bundle = &bundle;
        context.application = &application;
        context.programFolder = folder.path();
        context.runtimeFolder = folder.path();
        context.mainTitle = QStringLiteral("QUARN test");
        context.hostMacroMode = hostMacroMode;
        frame = std::make_unique<CMainFrame>(context);
        ASSERT_TRUE(frame->Create());
        frame->SetDocument(document.get());
        auto fakeView = std::make_unique<FakeView>();
        view = fakeView.get();
        frame->SetView(std::move(fakeView));
    }

    platform::ResourceBundle bundle;
    QTemporaryDir folder;
    platform::ScriptedUiServices ui;
    platform::RecordingProcessLauncher launcher;
    NoApplication application;
    std::unique_ptr<FakeDocument> document;
    std::unique_ptr<CMainFrame> frame;
    FakeView* view = nullptr;
};

// A user tells the buttons apart by their pictures: every button of every
// bar has one, and no two commands look alike.
TEST_F(MainFrameTest, EveryButtonShowsAPictureOfItsOwn)
{
    MakeFrame();
    QHash<QByteArray, QString> commandOfPicture;
    int buttons = 0;
    for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                continue;
            ++buttons;
            const QString command = action->data().toString() + u' ' + action->toolTip();
            const QImage picture = action->icon().pixmap(16, 16).toImage();
            ASSERT_FALSE(picture.isNull()) << qPrintable(command);
            const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
            const QString seen = commandOfPicture.value(bytes);
            EXPECT_TRUE(seen.isEmpty() || seen == command) << qPrintable(seen) << " and " << qPrintable(command);
            commandOfPicture.insert(bytes, command);
        }
    }
    EXPECT_GT(buttons, 0);
}

TEST_F(MainFrameTest, PanesStartAsTheirIndicatorsSayAndTheMessagePaneIsReady)
{
    MakeFrame();
    EXPECT_EQ(frame->GetMessageText(), QStringLiteral("Připraven"));
    for (const int pane : {2, 4, 6, 7, 8, 9})
        EXPECT_TRUE(frame->PaneText(pane).isEmpty()) << pane;
    EXPECT_EQ(frame->PaneText(11), QStringLiteral("x:"));
    EXPECT_EQ(frame->PaneText(12), QStringLiteral("00000"));
    EXPECT_EQ(frame->PaneText(13), QStringLiteral("y:"));
    EXPECT_EQ(frame->PaneText(14), QStringLiteral("00000"));
}

TEST_F(MainFrameTest, AnEmptyStatusXEmptiesItsLabelToo)
{
    MakeFrame();
    frame->SetStatusX(QStringLiteral("120"));
    frame->SetStatusY(QStringLiteral("-4"));
    EXPECT_EQ(frame->PaneText(6), QStringLiteral("x:"));
    EXPECT_EQ(frame->PaneText(7), QStringLiteral("120"));
    EXPECT_EQ(frame->PaneText(8), QStringLiteral("y:"));
    frame->SetStatusX(QString());
    EXPECT_TRUE(frame->PaneText(6).isEmpty());
    EXPECT_TRUE(frame->PaneText(7).isEmpty());
    EXPECT_EQ(frame->PaneText(8), QStringLiteral("y:"));
}

TEST_F(MainFrameTest, ProgressStepsAndHides)
{
    MakeFrame();
    ASSERT_TRUE(frame->ShowProgress(0, 100, 10, 20));
    EXPECT_TRUE(frame->ProgressBar()->isVisibleTo(frame.get()));
    EXPECT_EQ(frame->StepProgress(), 20);
    EXPECT_EQ(frame->ProgressBar()->value(), 30);
    frame->HideProgress();
    EXPECT_FALSE(frame->ProgressBar()->isVisibleTo(frame.get()));
}

TEST_F(MainFrameTest, SegmentValuesGoToTheNumericBar)
{
    MakeFrame();
    frame->ShowSegmentValues(0, 0, 30, -40);
    CNumericBar* bar = frame->NumericBar();
    EXPECT_EQ(bar->Field(cmd::kNumericX)->text(), QStringLiteral("30"));
    EXPECT_EQ(bar->Field(cmd::kNumericY)->text(), QStringLiteral("40"));
    EXPECT_EQ(bar->Field(cmd::kNumericLength)->text(), QStringLiteral("50.000000"));
    EXPECT_FALSE(bar->Field(cmd::kNumericAngle)->text().isEmpty());
}

struct ThemeCase {
    const char* name;
    const char* stored; // [GUI] Theme; null: none
    int installed;
};

void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }

const ThemeCase kThemeCases[] = {
    {"StoredThemeIsInstalled", "3", 3},
    {"SixStaysSix", "6", 6},
    {"NineGivesSix", "9", 6},
    {"MinusOneGivesSix", "-1", 6},
    {"MissingGivesTheDefault", nullptr, 2},
};

class MainFrameThemeTest : public MainFrameTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(MainFrameThemeTest, ApplyThemeInstallsTheStoredTheme)
{
    const ThemeCase& c = GetParam();
    if (c.stored)
        WriteTheme(QString::fromLatin1(c.stored));
    MakeFrame();
    InstallTheme(c.installed == 0 ? 1 : 0); // something else first
    frame->ApplyTheme();
    EXPECT_EQ(InstalledTheme(), c.installed);
    EXPECT_EQ(platform::ProfileFile(IniPath()).ReadString(u"GUI", u"Theme").toInt(), c.installed);
}

INSTANTIATE_TEST_SUITE_P(Shell, MainFrameThemeTest, ::testing::ValuesIn(kThemeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, ChoosingTheInstalledThemeWritesNothing)
{
    MakeFrame();
    frame->RunCommand(ThemeCommand(3));
    ASSERT_EQ(InstalledTheme(), 3);
    ASSERT_EQ(platform::ProfileFile(IniPath()).ReadString(u"GUI", u"Theme"), QStringLiteral("3"));
    ASSERT_TRUE(QFile::remove(IniPath()));
    frame->RunCommand(ThemeCommand(3));
    EXPECT_FALSE(QFile::exists(IniPath()));
    EXPECT_TRUE(frame->Action(ThemeCommand(3))->isChecked());
}

TEST_F(MainFrameTest, WithoutADocumentTheThemeIsSix)
{
    MakeFrame();
    frame->SetDocument(nullptr);
    InstallTheme(0);
    frame->ApplyTheme();
    EXPECT_EQ(InstalledTheme(), 6);
}

TEST_F(MainFrameTest, TheAutoSaveTimerReachesTheView)
{
    MakeFrame();
    ASSERT_EQ(frame->StartAutoSaveTimer(5), CMainFrame::kAutoSaveTimerId);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (view->autoSaves > 0)
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GT(view->autoSaves, 0);
    frame->StopAutoSaveTimer();
    EXPECT_EQ(frame->AutoSaveTimerId(), -1);
}

TEST_F(MainFrameTest, TheCaptionNamesTheProjectBeforeTheProgram)
{
    MakeFrame();
    frame->ShowDocumentTitle(QStringLiteral("Bez názvu"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Bez názvu - QUARN test"));
    frame->ShowDocumentTitle(QString());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("QUARN test"));
}

TEST_F(MainFrameTest, FileNewAsksTheDocumentThenClearsTheHostFlagsAndStartsANewProject)
{
    MakeFrame();
    EXPECT_TRUE(frame->Action(cmd::kFileNew)->isEnabled());
    frame->RunCommand(cmd::kFileNew);
    EXPECT_EQ(document->calls, (QStringList{"ask", "unside", "unbind", "new"}));

    document->calls.clear();
    document->saveModifiedAnswer = false;
    frame->RunCommand(cmd::kFileNew);
    EXPECT_EQ(document->calls, QStringList{"ask"});
}

TEST_F(MainFrameTest, FileNewIsDisabledInHostMacroMode)
{
    MakeFrame(true);
    EXPECT_FALSE(frame->Action(cmd::kFileNew)->isEnabled());
}

TEST_F(MainFrameTest, CommandsGoToTheViewFirstAndOnlyHandledOnesAreEnabled)
{
    MakeFrame();
    view->handledCommand = 32790;
    view->handledState = {true, true, true};
    frame->RunCommand(32790);
    EXPECT_EQ(view->commands, QList<int>{32790});
    EXPECT_TRUE(frame->Action(32790)->isEnabled());
    EXPECT_TRUE(frame->Action(32790)->isChecked());
    // Nothing handles the rectangle-area command's neighbour.
    EXPECT_FALSE(frame->Action(32791)->isEnabled());
}

TEST_F(MainFrameTest, TabInTheLengthFieldMovesToXWithItsTextSelected)
{
    MakeFrame();
    frame->show();
    QApplication::setActiveWindow(frame.get());
    CNumericBar* bar = frame->NumericBar();
    bar->Field(cmd::kNumericX)->setText(QStringLiteral("12"));
    bar->Field(cmd::kNumericLength)->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(bar->Field(cmd::kNumericLength), &tab);
    EXPECT_EQ(QApplication::focusWidget(), bar->Field(cmd::kNumericX));
    EXPECT_EQ(bar->Field(cmd::kNumericX)->selectedText(), QStringLiteral("12"));
}

TEST_F(MainFrameTest, TheEditorIsStartedFromQuarnEditDirWithTheHandOver)
{
    const QString editorFolder = folder.filePath(QStringLiteral("editor"));
    ASSERT_TRUE(QDir().mkpath(editorFolder));
    QFile editor(editorFolder + QStringLiteral("/quarnedit"));
    ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
    editor.close();
    editor.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(platform::ProfileFile(IniPath()).WriteString(u"Default paths", u"QuarnEditDir", editorFolder));
    MakeFrame();
    document->database = QStringLiteral("data/dlazby.mdb");
    frame->RunCommand(cmd::kEditDatabase);
    ASSERT_EQ(launcher.launches().size(), 1);
    EXPECT_EQ(launcher.launches()[0].program, editorFolder + QStringLiteral("/quarnedit"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("quarnedit-startup.ini"))));
}

TEST_F(MainFrameTest, AComboChoiceIsTheViewsCommandAndTheViewEnablesTheCombo)
{
    MakeFrame();
    auto* combo = qobject_cast<QComboBox*>(frame->Control(cmd::kDatabaseCombo));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEnabled()); // disabled until the view enables it
    view->handledCommand = cmd::kDatabaseCombo;
    view->handledState.enabled = true;
    frame->UpdateCommandUi();
    EXPECT_TRUE(combo->isEnabled());
    combo->addItem(QStringLiteral("dlazby"));
    emit combo->activated(0);
    EXPECT_EQ(view->commands, QList<int>{cmd::kDatabaseCombo});
}

TEST_F(MainFrameTest, AMovedBarReturnsToItsDefaultPlace)
{
    MakeFrame();
    CQuarnToolBar* pattern = frame->Bar(cmd::kPatternBar);
    frame->addToolBar(Qt::BottomToolBarArea, pattern);
    ASSERT_EQ(frame->toolBarArea(pattern), Qt::BottomToolBarArea);
    frame->ArrangeBars();
    frame->ArrangeBars();
    EXPECT_EQ(frame->toolBarArea(pattern), Qt::TopToolBarArea);
    EXPECT_TRUE(frame->toolBarBreak(pattern));
    EXPECT_FALSE(frame->toolBarBreak(frame->Bar(cmd::kQuickBar)));
    EXPECT_FALSE(frame->toolBarBreak(frame->Bar(cmd::kStandardBar)));
}

TEST_F(MainFrameTest, MenuShortcutsComeFromTheMenuTextsAndCtrlSSaves)
{
    MakeFrame();
    EXPECT_EQ(frame->Action(cmd::kFileNew)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(frame->Action(cmd::kFileSave)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(frame->Action(cmd::kUndo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(frame->Action(cmd::kUndo)->statusTip(), QStringLiteral("Vrátí zpět poslední akci"));
    EXPECT_EQ(frame->Action(cmd::kFileOpen)->text(), QStringLiteral("&Otevřít...\tCtrl+O"));
    EXPECT_EQ(frame->Action(cmd::kEditDatabase)->statusTip(), QStringLiteral("Editace databází"));
    // The view's S key switches snapping; the menu names it.
    EXPECT_EQ(frame->Action(cmd::kToggleSnap)->shortcut(), QKeySequence(Qt::Key_S));
    EXPECT_EQ(frame->Action(cmd::kHelp)->shortcut(), QKeySequence(Qt::Key_F1));
}

// The README's host road sent the user to "the tool bar's last button",
// which on the first bar opens the catalogue editor. The bar it names by its
// title holds, as its last button, the button it names by its tooltip, and
// that button hands the side to the host.
TEST_F(MainFrameTest, TheReadmesHostRoadNamesTheTransferButtonAndItsBar)
{
    QFile readme(QString::fromUtf8(QUARN_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll()).simplified();
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("press the last button of the tool bar \"([^\"]+)\", \"([^\"]+)\""))
            .match(text);
    ASSERT_TRUE(named.hasMatch()) << "the README's host road names no button of a bar";
    MakeFrame();
    const QList<CQuarnToolBar*> bars = frame->findChildren<CQuarnToolBar*>();
    const auto bar = std::find_if(bars.begin(), bars.end(),
                                  [&](const CQuarnToolBar* each) { return each->windowTitle() == named.captured(1); });
    ASSERT_NE(bar, bars.end()) << "no bar is titled " << named.captured(1).toStdString();
    QList<QAction*> buttons = (*bar)->actions();
    buttons.removeIf([](const QAction* action) { return action->isSeparator(); });
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.last()->toolTip().toStdString(), named.captured(2).toStdString());
    EXPECT_EQ(buttons.last(), frame->Action(cmd::kTransferToDomal));
}

// What the main window offers the user: the menu bar's items (in every
// pop-up), the bars' buttons and controls, the keys the frame itself takes,
// and the design view's context menus.
QSet<int> OfferedCommands(const CMainFrame& frame)
{
    QSet<int> offered;
    QList<QAction*> pending = frame.menuBar()->actions();
    while (!pending.isEmpty()) {
        const QAction* action = pending.takeLast();
        if (action->menu())
            pending += action->menu()->actions();
        else if (!action->isSeparator())
            offered.insert(action->data().toInt());
    }
    for (const QToolBar* bar : frame.findChildren<QToolBar*>()) {
        for (const QAction* action : bar->actions())
            offered.insert(action->data().toInt());
    }
    for (const QAction* action : frame.actions()) {
        if (!action->shortcut().isEmpty())
            offered.insert(action->data().toInt());
    }
    for (const PopupMenu& menu : {AreaMenu(1, true), WallMenu(), PatternTileMenu(1), VertexMenu(), EdgeMenu(false)}) {
        for (const PopupMenu::Item& item : menu.items)
            offered.insert(item.commandId);
    }
    return offered;
}

// Every command id of the string table (ids from 32768 up) is within the
// user's reach; a status text without a place is a command no one can run.
TEST_F(MainFrameTest, EveryCommandOfTheStringTableIsOffered)
{
    MakeFrame();
    // Ids of the table that are no command of the user's.
    const QSet<int> notOffered = {
        57344,                                     // the program's title
        59143, 59144, 59145, 59146, 59147, 59148, // the status line's pane texts
        // The help the framework falls back on when nothing clicked has a
        // topic of its own.
        cmd::kDefaultHelp,
        // The desktop's print request for a project file; the user prints
        // with 57607 (standard bar) and 57610 (File menu), which run the
        // same print.
        cmd::kFilePrintDirect,
    };
    const QSet<int> offered = OfferedCommands(*frame);
    QList<int> unreachable;
    for (int id = 32768; id <= 0xFFFF; ++id) {
        if (bundle.strings().contains(uint32_t(id)) && !offered.contains(id) && !notOffered.contains(id)
            && !frame->Control(id))
            unreachable.append(id);
    }
    EXPECT_EQ(unreachable, QList<int>{});
}

// Nápověda > Témata nápovědy: the help page the build puts beside the
// program, in the desktop's browser, else in the program's own viewer;
// without the page a message says so.
struct HelpCase {
    const char* name;
    bool pageInstalled;
    bool desktopOpens;
    bool launched;
    bool viewerShown;
    QList<uint32_t> messages;
};

void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.name; }

class MainFrameHelpTest : public MainFrameTest, public ::testing::WithParamInterface<HelpCase> {
};

TEST_P(MainFrameHelpTest, TheHelpMenuAlwaysShowsSomething)
{
    const HelpCase& c = GetParam();
    const QString page = folder.filePath(QStringLiteral("Quarn.html"));
    if (c.pageInstalled) {
        ASSERT_TRUE(QFile::copy(QFileInfo(BuildBundlePath()).dir().filePath(QStringLiteral("Quarn.html")), page));
    }
    launcher.setResult({c.desktopOpens, 0, {}});
    MakeFrame();
    frame->RunCommand(cmd::kHelpFinder);

    ASSERT_EQ(launcher.launches().size(), c.launched ? 1 : 0);
    if (c.launched) {
        EXPECT_EQ(launcher.launches()[0].program, page);
    }
    const auto* viewer = frame->findChild<HelpViewer*>();
    ASSERT_EQ(viewer != nullptr, c.viewerShown);
    if (viewer) {
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("QUARN – nápověda"));
        const QString text = viewer->Browser()->toPlainText();
        for (const char* part : {"Hlavní okno", "Lišty", "Postup návrhu", "Nabídkový rozpočet pokládky"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    }
    EXPECT_EQ(ui.messageIds(), c.messages);
    if (!c.messages.isEmpty()) {
        EXPECT_TRUE(ui.messages().first().text.contains(page)) << qPrintable(ui.messages().first().text);
    }
}

const HelpCase kHelpCases[] = {
    {"InTheDesktopsBrowser", true, true, true, false, {}},
    {"InTheOwnViewerWithoutABrowser", true, false, true, true, {}},
    {"AMissingPageIsNamedInAMessage", false, true, false, false, {915}},
};

INSTANTIATE_TEST_SUITE_P(Help, MainFrameHelpTest, ::testing::ValuesIn(kHelpCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What ends the program from outside (ProgramEnd): the host's end or the
// session's request, at the event loop's top or while a modal loop (a box,
// a dialog) runs inside it, with or without the user's own close asking at
// that moment. The frame closes only from the loop's top, once the modal
// loop has returned; a close that runs decides itself; the session's end
// keeps the work without asking, and a copy that cannot be kept keeps the
// program open.
enum class OutsideEnd { Host, Session };
// A laying lets events in from its progress at the loop's top: the project
// is half laid until it ends.
enum class Running { Nothing, ModalLoop, CloseQuestion, Laying };
// A second request (SIGTERM twice): right after the first, or while the
// first keeps the work and its reason may stand.
enum class Again { No, AtOnce, WhileKeeping };

struct ProgramEndCase
{
    const char* name;
    OutsideEnd end;
    Running running;
    bool agrees;   // the close question's answer: the work saved or given up
    bool workKept; // the autosave copy could be written
    bool closes;
    QStringList calls;
    Again again = Again::No;
};

void PrintTo(const ProgramEndCase& c, std::ostream* os) { *os << c.name; }

class ProgramEndTest : public MainFrameTest, public ::testing::WithParamInterface<ProgramEndCase> {};

TEST_P(ProgramEndTest, ClosesOnlyFromTheLoopsTop)
{
    const ProgramEndCase& c = GetParam();
    MakeFrame(true);
    document->saveModifiedAnswer = c.agrees;
    document->workKept = c.workKept;
    frame->show();
    const auto endFromOutside = [&] {
        if (c.end == OutsideEnd::Host) {
            frame->End().HostEnded();
            return;
        }
        if (c.again == Again::WhileKeeping)
            document->whileKeeping = [&] { frame->End().EndRequested(); };
        frame->End().EndRequested();
        if (c.again == Again::AtOnce)
            frame->End().EndRequested();
    };
    bool closedInside = false;
    // The program's own loop, as QApplication::exec runs it.
    QEventLoop top;
    QTimer::singleShot(0, &top, [&] {
        if (c.running == Running::Nothing) {
            endFromOutside();
        } else if (c.running == Running::Laying) {
            document->laying = true;
            endFromOutside();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            closedInside = !frame->isVisible();
            EXPECT_FALSE(document->calls.contains(QStringLiteral("keep work"))) << "kept a half-laid project";
            document->laying = false;
        } else if (c.running == Running::ModalLoop) {
            QEventLoop modal;
            QTimer::singleShot(0, &modal, [&] {
                endFromOutside();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                closedInside = !frame->isVisible();
                modal.quit();
            });
            modal.exec();
        } else {
            // The close question stands (the document asks) when the end
            // comes.
            document->whileAsking = [&] {
                QEventLoop box;
                QTimer::singleShot(0, &box, [&] {
                    endFromOutside();
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                    closedInside = !frame->isVisible();
                    box.quit();
                });
                box.exec();
            };
            frame->close();
        }
    });
    // The loop ends once the frame has closed; a frame that stays is looked
    // at after a while in which nothing else happens.
    QTimer closed;
    QObject::connect(&closed, &QTimer::timeout, &top, [&] {
        if (!frame->isVisible())
            top.quit();
    });
    closed.start(10);
    QTimer::singleShot(2000, &top, &QEventLoop::quit);
    top.exec();

    EXPECT_FALSE(closedInside) << "closed inside the modal loop";
    EXPECT_EQ(!frame->isVisible(), c.closes);
    EXPECT_EQ(document->calls.filter(QRegularExpression(QStringLiteral("^(ask|keep work|delete autosave)$"))),
              c.calls);
}

const ProgramEndCase kProgramEndCases[] = {
    {"HostEndsAtTheTop", OutsideEnd::Host, Running::Nothing, true, true, true, {"ask", "delete autosave"}},
    {"HostEndsInABox", OutsideEnd::Host, Running::ModalLoop, true, true, true, {"ask", "delete autosave"}},
    {"HostEndsInABoxStornoShowsTheWindow", OutsideEnd::Host, Running::ModalLoop, false, true, false, {"ask"}},
    {"HostEndsWhileTheCloseAsksOnceDecided", OutsideEnd::Host, Running::CloseQuestion, true, true, true,
     {"ask", "delete autosave"}},
    {"HostEndsWhileTheCloseAsksStornoStays", OutsideEnd::Host, Running::CloseQuestion, false, true, false, {"ask"}},
    {"SessionEndsAtTheTop", OutsideEnd::Session, Running::Nothing, true, true, true, {"keep work", "keep work"}},
    {"SessionEndsInABox", OutsideEnd::Session, Running::ModalLoop, true, true, true, {"keep work", "keep work"}},
    {"SessionEndsWithoutACopyStays", OutsideEnd::Session, Running::Nothing, true, false, false, {"keep work"}},
    {"SessionEndsWhileTheCloseAsksStornoStillEnds", OutsideEnd::Session, Running::CloseQuestion, false, true, true,
     {"ask", "keep work", "keep work"}},
    {"SessionEndsTwiceAtOnce", OutsideEnd::Session, Running::Nothing, true, true, true, {"keep work", "keep work"},
     Again::AtOnce},
    {"SessionEndsTwiceInABox", OutsideEnd::Session, Running::ModalLoop, true, true, true, {"keep work", "keep work"},
     Again::AtOnce},
    {"SessionEndsAgainWhileTheReasonStands", OutsideEnd::Session, Running::Nothing, true, false, false, {"keep work"},
     Again::WhileKeeping},
    {"SessionEndsAgainWhileKeeping", OutsideEnd::Session, Running::ModalLoop, true, true, true,
     {"keep work", "keep work"}, Again::WhileKeeping},
    {"SessionEndsDuringALaying", OutsideEnd::Session, Running::Laying, true, true, true, {"keep work", "keep work"}},
    {"SessionEndsTwiceDuringALaying", OutsideEnd::Session, Running::Laying, true, true, true,
     {"keep work", "keep work"}, Again::AtOnce},
    {"HostEndsDuringALaying", OutsideEnd::Host, Running::Laying, true, true, true, {"ask", "delete autosave"}},
};

INSTANTIATE_TEST_SUITE_P(Shell, ProgramEndTest, ::testing::ValuesIn(kProgramEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The window's close button over a host side: refused while the host runs
// (the host closes the program); once the host has ended and the program
// stayed with the work (Storno, or a copy that could not be kept), it
// closes as the program's own close does.
struct HostSideCloseCase
{
    const char* name;
    bool hostEnded;
    bool agrees;
    bool closes;
    QStringList calls;
};

void PrintTo(const HostSideCloseCase& c, std::ostream* os) { *os << c.name; }

class HostSideCloseTest : public MainFrameTest, public ::testing::WithParamInterface<HostSideCloseCase> {};

TEST_P(HostSideCloseTest, TheCloseButtonWorksOnceTheHostIsGone)
{
    const HostSideCloseCase& c = GetParam();
    MakeFrame(true);
    document->hostSide = true;
    frame->show();
    if (c.hostEnded) {
        // The host's end, the close refused: the program stays.
        document->saveModifiedAnswer = false;
        frame->End().HostEnded();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(frame->isVisible());
        document->calls.clear();
    }
    document->saveModifiedAnswer = c.agrees;

    // The window system's close, as the button sends it (sendEvent would
    // mark it as the program's own).
    QCloseEvent button;
    QSpontaneKeyEvent::setSpontaneous(&button);
    static_cast<QObject*>(frame.get())->event(&button);
    QCoreApplication::processEvents();

    EXPECT_EQ(button.isAccepted(), c.closes);
    EXPECT_EQ(document->calls.filter(QRegularExpression(QStringLiteral("^(ask|keep work|delete autosave)$"))),
              c.calls);
}

const HostSideCloseCase kHostSideCloseCases[] = {
    {"WhileTheHostRunsItIsRefused", false, true, false, {}},
    {"AfterTheHostsEndItAsksAndCloses", true, true, true, {"ask", "delete autosave"}},
    {"AfterTheHostsEndStornoStays", true, false, false, {"ask"}},
};

INSTANTIATE_TEST_SUITE_P(Shell, HostSideCloseTest, ::testing::ValuesIn(kHostSideCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
