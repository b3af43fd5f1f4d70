/*
 * Follows macro programs from the registry file Makros.INI to the menus and to their start. The
 * fixture puts its own menu tree, a recording launcher and a temporary program folder in place; a
 * test then writes its files and registers the host, which reads the registry. What follows is
 * checked in the menu tree, the recorded launches, the host's slot calls and the events clients
 * receive. Further tests let clients create, change and remove menu items of their own, and ask
 * the user before a start.
 */
#include "CDomal.h"
#include "FakeHost.h"
#include "LibraryHelp.h"
#include "MacroRegistry.h"
#include "MacroStartQuestion.h"
#include "MacroStartWait.h"
#include "MenuTree.h"

#include "DomalDispids.h"
#include "files/DataFolders.h"
#include "ini/ProfileFile.h"
#include "ui/RecordingProcessLauncher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace dmconn {
namespace {

using namespace platform;
using testing::FakeHost;
using testing::TestClient;
using testing::kConstructBar;
using testing::kDesignBar;
using testing::kMacroIdStart;
using testing::kNoModeBar;

namespace IDomal = dispid::IDomal;

// The bars an entry gets when its section has no Modi key: bits 1, 2 and 4, together 7.
constexpr int32_t kAllBars = kMenuNoMode | kMenuModeConstruct | kMenuModeDesign;

// A program folder with its registry, the library's menus in a tree of the
// test's own and the macro starts recorded, not run.
class MacroRegistryTest : public ::testing::Test {
protected:
    // Registration is left to each test, because it reads the registry: files written afterwards
    // would come too late.
    void SetUp() override
    {
        SetHostMenus(&m_menus);
        SetMacroProcessLauncher(&m_launcher);
        m_host.programFolder = QFile::encodeName(m_folder.path());
    }
    // The library was given pointers to members of the fixture, so they are taken back before
    // those members go.
    void TearDown() override
    {
        SetMacroProcessLauncher(nullptr);
        SetHostMenus(nullptr);
    }

    void WriteFile(const QString& name, const QByteArray& bytes, bool executable = false)
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The execute right decides whether a program counts as a macro, so it is set only on
        // request.
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    // The items of the "&Makros" popup of a bar; empty without the popup.
    QList<HostMenuItem> MacroItems(int32_t bar) const
    {
        for (const HostMenuItem& item : m_menus.Items(bar)) {
            if (item.id == kMacroPopupId)
                return m_menus.Items(item.submenu);
        }
        return {};
    }
    // The bars (as mode bits) whose "&Makros" popup holds an item of that text.
    int32_t BarsHolding(const QString& text) const
    {
        int32_t bars = 0;
        for (const auto& [bit, bar] : {std::pair{kMenuNoMode, kNoModeBar}, std::pair{kMenuModeConstruct, kConstructBar},
                                       std::pair{kMenuModeDesign, kDesignBar}}) {
            for (const HostMenuItem& item : MacroItems(bar))
                bars |= item.text == text ? bit : 0;
        }
        return bars;
    }

    QTemporaryDir m_folder;
    MenuTree m_menus;
    RecordingProcessLauncher m_launcher;
    FakeHost m_host;
};

struct RegistryCase {
    const char* name;
    const char* registry;
    bool executable;
    const char* menuText;  // the entry's text in the menus
    int32_t bars;  // where it stands
    int starts;  // programs started at once
};

// The program on disk is tool.sh in every case; only its registry text and execute right vary.
// Without a Jméno key the menu shows the file name without its ending, and section names match in
// any letter case. A case with bars 0 expects no entry under the given text.
const RegistryCase kRegistryCases[] = {
    {"DefaultsPutTheFileNameIntoEveryBar", "[tool.sh]\nPopis=Does things\n", true, "tool", kAllBars, 0},
    {"ModiFourOnlyTheDesignBar", "[tool.sh]\nModi=4\n", true, "tool", kMenuModeDesign, 0},
    {"ModiFiveTheNoModeAndDesignBars", "[tool.sh]\nModi=5\n", true, "tool", kMenuNoMode | kMenuModeDesign, 0},
    {"ANameGivesTheText", "[TOOL.SH]\nJméno=Střechy\nModi=2\n", true, "Střechy", kMenuModeConstruct, 0},
    {"AProgramWithoutASectionIsNoMacro", "[other.sh]\nModi=4\n", true, "tool", 0, 0},
    {"IgnorovatAfterOtherKeysYieldsNothing", "[tool.sh]\nJméno=x\nIgnorovat\n", true, "x", 0, 0},
    {"AFileThatIsNotExecutableIsNoMacro", "[tool.sh]\nModi=4\n", false, "tool", 0, 0},
    {"AutomatickyStartsItWithoutAnEntry", "[tool.sh]\nAutomaticky=1\n", true, "tool", 0, 1},
    {"AQuotedFullPathNamesTheSectionToo", "[\"%1/tool.sh\"]\nModi=1\n", true, "tool", kMenuNoMode, 0},
};

class MacroRegistryCaseTest : public MacroRegistryTest, public ::testing::WithParamInterface<RegistryCase> {};

TEST_P(MacroRegistryCaseTest, ReadsTheProgramsOfTheFolder)
{
    const RegistryCase& c = GetParam();
    WriteFile("tool.sh", "#!/bin/sh\n", c.executable);
    // Only the quoted-path case holds %1, which becomes the temporary folder; other texts pass
    // through arg() unchanged.
    WriteFile("Makros.INI", QString::fromUtf8(c.registry).arg(m_folder.path()).toUtf8());
    m_host.Register();
    EXPECT_EQ(BarsHolding(QString::fromUtf8(c.menuText)), c.bars);
    // A bar without entries gets no popup.
    for (const auto& [bit, bar] : {std::pair{kMenuNoMode, kNoModeBar}, std::pair{kMenuModeConstruct, kConstructBar},
                                   std::pair{kMenuModeDesign, kDesignBar}})
        EXPECT_EQ(m_menus.Items(bar).isEmpty(), (c.bars & bit) == 0) << bit;
    // Nothing has been picked yet, so a launch here can only come from registering the host.
    ASSERT_EQ(m_launcher.launches().size(), c.starts);
    if (c.starts > 0) {
        EXPECT_EQ(m_launcher.launches()[0].program, m_folder.filePath("tool.sh"));
        EXPECT_TRUE(m_launcher.launches()[0].arguments.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MacroRegistryCaseTest, ::testing::ValuesIn(kRegistryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MacroRegistryTest, APickStartsTheProgramAndItsClientLearnsTheEntry)
{
    WriteFile("tool.sh", "#!/bin/sh\n", true);
    WriteFile("Makros.INI", "[tool.sh]\nPopis=Counts walls\n");
    // The process id reported here is the one the client takes below, which is how its connection
    // is matched with the start.
    m_launcher.setResult({true, 4242, {}});
    m_host.Register();
    const QList<HostMenuItem> items = MacroItems(kDesignBar);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].id, kMacroIdStart);

    // Moving onto the entry shows its Popis text in the status bar but starts nothing; the
    // launches are still empty further down.
    EXPECT_EQ(SelectMacroMenuItem(kMacroIdStart, 0, kDesignBar), 1);
    EXPECT_TRUE(m_host.slotCalls.contains(QStringLiteral("HostStatusCallbacks 0 [Counts walls]")));
    EXPECT_EQ(SelectMacroMenuItem(kMacroIdStart, 0xFFFF, 0), 0);
    ExecuteMacroMenuCommand(1, kMacroIdStart);  // not a menu command
    EXPECT_TRUE(m_launcher.launches().isEmpty());
    ExecuteMacroMenuCommand(0, kMacroIdStart);
    ASSERT_EQ(m_launcher.launches().size(), 1);
    EXPECT_EQ(m_launcher.launches()[0].workingFolder, QDir::cleanPath(m_folder.path()));

    TestClient client(false);
    // The id is set before the client starts, so that the start record can be found for it.
    client.domal->SetClientProcessId(4242);
    EXPECT_NE(testing::StartClient(*client.domal), -1);
    Variant menuId;
    client.Call(IDomal::StartupMenuID, {}, &menuId);
    EXPECT_EQ(menuId.AsI4(), kMacroIdStart);
    // The record is taken: the next client of that process learns nothing.
    TestClient second(false);
    second.domal->SetClientProcessId(4242);
    EXPECT_NE(testing::StartClient(*second.domal), -1);
    second.Call(IDomal::StartupMenuID, {}, &menuId);
    EXPECT_EQ(menuId.AsI4(), 0);
}

TEST_F(MacroRegistryTest, HelpOpensOnlyAnExistingHelpFileBesideTheProgram)
{
    WriteFile("tool.sh", "#!/bin/sh\n", true);
    WriteFile("other.sh", "#!/bin/sh\n", true);
    WriteFile("tool.hlp", "help");
    WriteFile("Makros.INI", "[tool.sh]\nHilfedatei=tool.hlp\nHilfeNr=7\n[other.sh]\nHilfedatei=tool.sh\n");
    QList<HelpRequest> requests;
    // The viewer captures a local list, so it is removed before the test returns.
    SetHelpViewer([&](const HelpRequest& request) { requests.append(request); });
    m_host.Register();
    const QList<HostMenuItem> items = MacroItems(kDesignBar);
    ASSERT_EQ(items.size(), 2);
    // The entries do not stand in the registry's order: other.sh comes first although tool.sh is
    // listed first.
    EXPECT_EQ(ShowMacroMenuHelp(items[0].id), 0);  // other.sh: its "help" is a program
    EXPECT_EQ(ShowMacroMenuHelp(items[1].id), 1);
    SetHelpViewer({});
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, m_folder.filePath("tool.hlp"));
    EXPECT_EQ(requests[0].command, 1u);
    // HilfeNr=7 reaches the viewer as the request's data.
    EXPECT_EQ(requests[0].data, 7u);
}

// Another process owns the application's bus name: a macro program would
// connect to that host, so the user is asked first.
TEST_F(MacroRegistryTest, AMacroStartsForAnotherServingHostOnlyWhenTheUserSaysSo)
{
    // A real second process is needed, as a bus name belongs to a connection. It prints "ready"
    // only after asking for the name, so the test can't run ahead of it, and then blocks on its
    // input to keep the name. It needs python3 with the dbus module and a session bus.
    QProcess otherHost;
    otherHost.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QStringLiteral("import dbus, sys\n"
                                                          "bus = dbus.SessionBus()\n"
                                                          "bus.request_name('Domal.Application')\n"
                                                          "print('ready', flush=True)\n"
                                                          "sys.stdin.readline()\n")});
    ASSERT_TRUE(otherHost.waitForReadyRead(30000));
    ASSERT_EQ(otherHost.readLine().trimmed(), QByteArray("ready"));
    WriteFile("tool.sh", "#!/bin/sh\n", true);
    WriteFile("Makros.INI", "[tool.sh]\n");
    m_launcher.setResult({true, 4242, {}});
    m_host.Register();
    // Registering may already have shown messages, so only those after this count are compared.
    const qsizetype before = m_host.ui.messages().size();
    // The answers are used in order: the first command gets No and starts nothing, the second gets
    // Yes and starts the program.
    m_host.ui.answerMessage(MessageAnswer::No);
    m_host.ui.answerMessage(MessageAnswer::Yes);
    ExecuteMacroMenuCommand(0, kMacroIdStart);
    EXPECT_TRUE(m_launcher.launches().isEmpty());
    ExecuteMacroMenuCommand(0, kMacroIdStart);
    EXPECT_EQ(m_launcher.launches().size(), 1);
    EXPECT_EQ(m_host.ui.messageIds().mid(before), QList<uint32_t>({30, 30}));
    // The line ends the script's wait, and the name is freed when its process exits.
    otherHost.write("\n");
    otherHost.waitForFinished(30000);
}

TEST_F(MacroRegistryTest, AnAutoChunkStartsItsMacroOnceAndTheClientIsAutoLoaded)
{
    WriteFile("tool.sh", "#!/bin/sh\n", true);
    // The chunk id is written in hexadecimal without a prefix; "auto" lets the macro start without
    // a question.
    WriteFile("Makros.INI", "[tool.sh]\nChunkID=13572468, auto\n[other.sh]\n");
    WriteFile("other.sh", "#!/bin/sh\n", true);
    const auto self = uint32_t(getpid());
    // The launcher reports the same process id as the started notice below, so the wait for the
    // macro's client finds its match.
    m_launcher.setResult({true, self, {}});
    m_host.Register();
    StartMacroForChunk(0x13572469);
    EXPECT_TRUE(m_launcher.launches().isEmpty());
    // Has to be posted before the start: StartMacroForChunk waits for this notice, and nothing
    // else in the test would send it.
    PostClientStarted(self);  // heard by the wait for the start
    StartMacroForChunk(0x13572468);
    // A repeated chunk must not start the macro again, so one launch is expected for the two
    // calls.
    StartMacroForChunk(0x13572468);
    ASSERT_EQ(m_launcher.launches().size(), 1);
    EXPECT_TRUE(m_host.slotCalls.contains(QStringLiteral("HostStatusCallbacks 3 [Spouští se makro. Čekejte prosím...]")));
    // Both values begin at -1, so a call that sets nothing can't pass for an answer.
    int32_t menuId = -1;
    int32_t autoLoaded = -1;
    TakeStartedMacroInfo(self, &menuId, &autoLoaded);
    EXPECT_EQ(autoLoaded, 1);
    const QList<HostMenuItem> items = MacroItems(kDesignBar);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].text, QStringLiteral("tool"));
    EXPECT_EQ(menuId, items[1].id);
}

TEST_F(MacroRegistryTest, TheUsersCopyIsReadOverTheInstalledFile)
{
    WriteFile("tool.sh", "#!/bin/sh\n", true);
    // The installed file alone would put the entry into all three bars and ask before a start; the
    // user's copy changes both keys.
    WriteFile("Makros.INI", "[tool.sh]\nModi=7\nChunkID=1234BEEF\n");
    const QString userCopy = UserDataFolder() + QStringLiteral("/Makros.INI");
    ASSERT_TRUE(QDir().mkpath(UserDataFolder()));
    ProfileFile user(userCopy);
    // The id is written in small letters here and in capitals in the installed file; both mean
    // 0x1234BEEF.
    ASSERT_TRUE(user.WriteString(u"tool.sh", u"ChunkID", u"1234beef, auto"));
    ASSERT_TRUE(user.WriteString(u"tool.sh", u"Modi", u"4"));
    m_launcher.setResult({true, getpid(), {}});
    m_host.Register();
    EXPECT_EQ(UserMacroRegistryPath(), userCopy);
    EXPECT_EQ(BarsHolding(QStringLiteral("tool")), kMenuModeDesign);
    PostClientStarted(uint32_t(getpid()));
    // No dialog answer is prepared, because the "auto" of the user's copy makes the question
    // unnecessary.
    StartMacroForChunk(0x1234BEEF);
    EXPECT_EQ(m_launcher.launches().size(), 1);
    // The copy lies in the user's data folder and not in m_folder, so it would otherwise be left
    // for later tests to read.
    QFile::remove(userCopy);
}

struct StartQuestionCase {
    const char* name;
    int result;  // how the question ends
    bool dontAskAgain;
    int starts;
    const char* remembered;  // the user's copy's chunk key afterwards
};

// The first case ticks "don't ask again" but cancels: the tick is remembered only together with a
// start.
const StartQuestionCase kStartQuestionCases[] = {
    {"IgnoreStartsNothing", kDialogCancel, true, 0, ""},
    {"StartStartsOnce", kDialogOk, false, 1, ""},
    {"StartWithoutAskingAgainIsRemembered", kDialogOk, true, 1, "1234beef, auto"},
};

class MacroStartQuestionTest : public MacroRegistryTest, public ::testing::WithParamInterface<StartQuestionCase> {};

TEST_P(MacroStartQuestionTest, TheAnswerDecidesTheStartAndWhatIsRemembered)
{
    WriteFile("tool.sh", "#!/bin/sh\n", true);
    // The macro has two chunk keys, and the test uses the second, 0x99. The remembered "auto" is
    // nevertheless looked for under ChunkID, beside that key's own id.
    WriteFile("Makros.INI", "[tool.sh]\nJméno=Střechy\nChunkID=1234BEEF\nChunkID1=99\n");
    const QString userCopy = UserDataFolder() + QStringLiteral("/Makros.INI");
    // A copy left by an earlier run could already say "auto" and suppress the question.
    QFile::remove(userCopy);
    m_launcher.setResult({true, getpid(), {}});
    m_host.Register();
    // Posted ahead of the start, which waits for it; when the question is cancelled it is not
    // needed.
    PostClientStarted(uint32_t(getpid()));
    m_host.ui.answerDialog(GetParam().result, {{QStringLiteral("dontAskAgain"), GetParam().dontAskAgain}},
                           QStringLiteral("MacroStartQuestion"));
    StartMacroForChunk(0x99);
    EXPECT_EQ(m_host.ui.modalDialogsRun(), QStringList({QStringLiteral("MacroStartQuestion")}));
    // The recorded dialog has to fit the prepared answer, including the name of the dontAskAgain
    // field.
    EXPECT_TRUE(m_host.ui.problems().isEmpty());
    EXPECT_EQ(m_launcher.launches().size(), GetParam().starts);
    EXPECT_EQ(ProfileFile(userCopy).ReadString(u"tool.sh", u"ChunkID"), QLatin1String(GetParam().remembered));
    QFile::remove(userCopy);
}

INSTANTIATE_TEST_SUITE_P(Answers, MacroStartQuestionTest, ::testing::ValuesIn(kStartQuestionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The question builds its texts from the macro's name alone, so no host is registered here.
TEST(MacroStartQuestion, NamesTheMacroInItsQuestion)
{
    const MacroStartQuestion question(QStringLiteral("Střechy"));
    EXPECT_EQ(question.Caption(), QStringLiteral("Spustit makro?"));
    EXPECT_EQ(question.Text(), QStringLiteral("V otvíraném projektu byla nalezena data makra \"Střechy\".\n\n"
                                              "Chcete nyní toto makro spustit?"));
}

TEST_F(MacroRegistryTest, AClientActsOnlyOnItsOwnItemsWhichLeaveWithItsConnection)
{
    m_host.Register();
    TestClient owner;
    TestClient other;
    Variant id;
    owner.Call(IDomal::CreateMenuItem,
               {Variant(kMacroPopupId), Variant(int32_t(0)), Variant(QStringLiteral("Export")),
                Variant(QStringLiteral("Exports the plan")), Variant(kMenuModeDesign), Variant(int32_t(0)),
                Variant(int32_t(0))},
               &id);
    // The registry is empty, so the client's item gets the first id of the macro range.
    ASSERT_EQ(id.AsI4(), kMacroIdStart);
    EXPECT_EQ(BarsHolding(QStringLiteral("Export")), kMenuModeDesign);

    Variant answer;
    // Removing another client's item is answered with false, and the item stays.
    other.Call(IDomal::RemoveMenuItem, {id}, &answer);
    EXPECT_EQ(answer.AsBool(), VARIANT_FALSE);
    // Enabling answers true even for an item that is not the caller's, so the answer proves
    // nothing; the state in the menu has to be checked as well.
    other.Call(IDomal::EnableMenuItem, {id, Variant(false)}, &answer);
    EXPECT_EQ(answer.AsBool(), VARIANT_TRUE);  // an unknown id
    EXPECT_TRUE(MacroItems(kDesignBar)[0].enabled);
    owner.Call(IDomal::EnableMenuItem, {id, Variant(false)}, &answer);
    EXPECT_EQ(answer.AsBool(), VARIANT_TRUE);
    EXPECT_FALSE(MacroItems(kDesignBar)[0].enabled);

    // The command goes as an event to the client that made the item, with the item's id as first
    // argument, and to no other client.
    ExecuteMacroMenuCommand(0, id.AsI4());
    EXPECT_EQ(owner.sink->events, QList<DISPID>{dispid::DomalEvents::ExecuteMenuItem});
    EXPECT_EQ(owner.sink->arguments[0][0].AsI4(), id.AsI4());
    EXPECT_TRUE(other.sink->events.isEmpty());

    // Ending the connection takes the client's items out of the menus; the same command afterwards
    // reaches nobody, so the event count stays at 1.
    owner.Call(IDomal::EndMe, {});
    EXPECT_EQ(BarsHolding(QStringLiteral("Export")), 0);
    ExecuteMacroMenuCommand(0, id.AsI4());
    EXPECT_EQ(owner.sink->events.size(), 1);
}

TEST_F(MacroRegistryTest, TopLevelMenusSeparatorsAndUsedUpIds)
{
    // This word ends the id range, leaving three ids: the top menu takes kMacroIdStart, the child
    // the next one and the separator the third.
    m_host.window.menus[4] = kMacroIdStart + 3;
    m_host.Register();
    TestClient client;
    // Returns the new item's id, or 0 when none was made. Parent 0 places the item in the bar
    // itself, where it becomes a popup that can take children.
    const auto create = [&](int32_t parent, const QString& name) {
        Variant id;
        client.Call(IDomal::CreateMenuItem,
                    {Variant(parent), Variant(int32_t(0)), Variant(name), Variant(QString()), Variant(kMenuNoMode),
                     Variant(int32_t(0)), Variant(int32_t(0))},
                    &id);
        return id.AsI4();
    };
    const int32_t top = create(0, QStringLiteral("Macros"));
    ASSERT_EQ(m_menus.Items(kNoModeBar).size(), 1);
    EXPECT_NE(m_menus.Items(kNoModeBar)[0].submenu, 0);
    const int32_t child = create(top, QStringLiteral("Child"));
    EXPECT_EQ(m_menus.Items(m_menus.Items(kNoModeBar)[0].submenu)[0].id, child);

    Variant separator;
    // The child's id gives the place: the separator goes in front of it and so becomes item 0. It
    // uses up an id like any other entry.
    client.Call(IDomal::CreateMenuSeparator, {Variant(top), Variant(child), Variant(kMenuNoMode)}, &separator);
    EXPECT_EQ(separator.AsI4(), kMacroIdStart + 2);
    EXPECT_TRUE(m_menus.Items(m_menus.Items(kNoModeBar)[0].submenu)[0].separator);
    // The range is used up.
    EXPECT_EQ(create(top, QStringLiteral("More")), 0);
    Variant removed;
    client.Call(IDomal::RemoveMenuItem, {Variant(child)}, &removed);
    EXPECT_EQ(removed.AsBool(), VARIANT_TRUE);
    // A removed entry's id is found again by the scan.
    EXPECT_EQ(create(top, QStringLiteral("Again")), child);
}

TEST_F(MacroRegistryTest, HostMenuIdsAreRemovedOnlyInInternalMode)
{
    HostMenuItem hostItem;
    hostItem.id = 300;
    hostItem.text = QStringLiteral("Host");
    m_menus.InsertItem(kConstructBar, 0, true, hostItem);
    m_host.Register();
    TestClient client;
    // A host item is addressed by its own id, 300, with the 0x20000 bit added.
    const Variant hostId(int32_t(0x20000 | 300));
    Variant answer;
    // Outside internal mode both calls are answered with false, and the host's item is still there
    // afterwards.
    client.Call(IDomal::RemoveAnyMenuItem, {hostId}, &answer);
    EXPECT_EQ(answer.AsBool(), VARIANT_FALSE);
    client.Call(IDomal::ShowMenu, {Variant(int32_t(2)), Variant(true)}, &answer);
    EXPECT_EQ(answer.AsBool(), VARIANT_FALSE);
    EXPECT_EQ(m_menus.Items(kConstructBar).size(), 1);

    client.domal->SetInternalMode(1);
    // Internal mode does not widen RemoveMenuItem, which still refuses a host item; only
    // RemoveAnyMenuItem takes it out.
    client.Call(IDomal::RemoveMenuItem, {hostId}, &answer);
    EXPECT_EQ(answer.AsBool(), VARIANT_FALSE);
    client.Call(IDomal::RemoveAnyMenuItem, {hostId}, &answer);
    EXPECT_EQ(answer.AsBool(), VARIANT_TRUE);
    EXPECT_TRUE(m_menus.Items(kConstructBar).isEmpty());
    client.Call(IDomal::ShowMenu, {Variant(int32_t(2)), Variant(true)}, &answer);
    EXPECT_EQ(answer.AsBool(), VARIANT_TRUE);
    // An allowed ShowMenu is passed on to the host's window table, slot 1, with the menu number
    // and the visibility as 1.
    EXPECT_TRUE(m_host.slotCalls.contains(QStringLiteral("HostWindowCallbacks 1 [2,1]")));
}

} // namespace
} // namespace dmconn
