/*
 * Checks the life of a host link against a fake host served from the same process: connecting
 * without a host, starting and ending, and the closing of a project. The link connects while it is
 * constructed, so a test that needs a host calls ServeHost first. Events are then fired by hand
 * through the fake's connection point, and the journal shows which host members the link called
 * and in what order.
 */
#include "CDomalEventHandler.h"
#include "DomalEventSink.h"
#include "FakeHost.h"

#include "BusEndpoint.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <gtest/gtest.h>

namespace {

using namespace platform;

class HostLinkConnection : public testing::Test
{
protected:
    // The table is installed for the length of one test and taken out before the strings member is
    // destroyed, so no pointer to it stays behind.
    HostLinkConnection() : endpoint(QDBusConnection::sessionBus()) { InstallStringTable(&strings); }
    ~HostLinkConnection() override { InstallStringTable(nullptr); }

    // Serves a fake host application in this process.
    Ref<fakehost::Object> ServeHost()
    {
        Ref<fakehost::Object> host = fakehost::Make("IDomal", &journal);
        // Creates the connection point that the tests later fire; without this call the fake
        // answers null when asked for it.
        host->Events(DomalEventSink::EventInterface());
        auto project = fakehost::Make("IProject", &journal);
        project->Set(QStringLiteral("ShortName"), Variant(QStringLiteral("Dum")));
        host->Set(QStringLiteral("StartMe"), Variant(true))
            .Set(QStringLiteral("EndMe"), Variant())
            .Set(QStringLiteral("CurrentProject"), Variant(Ref<DispatchObject>(project)));
        EXPECT_EQ(endpoint.RegisterClassObject(QStringLiteral("Domal.Application.1"),
                                               [host] { return Ref<DispatchObject>(host); }),
                  S_OK);
        return host;
    }

    // Text 24 is the word that opens the link's error text when no host is found.
    static constexpr StringTable::Entry kTexts[] = {{24, "Chyba"}};
    StringTable strings{kTexts};
    BusEndpoint endpoint;
    QStringList journal;
};

TEST_F(HostLinkConnection, NoHostIsErrorOne)
{
    ASSERT_TRUE(endpoint.IsOpen());
    CDomalEventHandler link(endpoint, QStringLiteral("/help/quarn.chm"), {});
    EXPECT_EQ(link.ErrorCode(), CDomalEventHandler::kNoHost);
    EXPECT_EQ(link.ErrorText(), QStringLiteral("Chyba: Failed creating Domal dispatch!\n\n"));
    EXPECT_EQ(link.GetCurrentProjectName(), QString());
}

TEST_F(HostLinkConnection, StartsFirstAndEndsOnProgramExit)
{
    Ref<fakehost::Object> host = ServeHost();
    int closes = 0;
    {
        // The inner scope destroys the link before the last check, so a host call made by its
        // destructor would show up in the journal cleared further down.
        HostLinkEnvironment environment;
        environment.closeMainWindow = [&closes] { ++closes; };
        CDomalEventHandler link(endpoint, QStringLiteral("/help/quarn.chm"), environment);
        EXPECT_EQ(link.ErrorCode(), CDomalEventHandler::kConnected);
        ASSERT_FALSE(journal.isEmpty());
        EXPECT_EQ(journal.first(), QStringLiteral("IDomal.StartMe"));
        EXPECT_EQ(link.HostProjectName(), QStringLiteral("Dum"));

        host->FindConnectionPoint(DomalEventSink::EventInterface())->Fire(1, {}); // ProgramExit
        EXPECT_TRUE(link.IsDisconnected());
        EXPECT_EQ(journal.last(), QStringLiteral("IDomal.EndMe"));
        EXPECT_TRUE(host->FindConnectionPoint(DomalEventSink::EventInterface())->Sinks().empty());
        EXPECT_EQ(closes, 0); // queued, not run inside the event
        QCoreApplication::processEvents();
        EXPECT_EQ(closes, 1);
        journal.clear();
        // With the host already ended, both calls must stay inside the link: an attempt to pass
        // them on would write to the journal.
        link.SetStatusText(QStringLiteral("x"));
        EXPECT_EQ(link.GetCurrentProjectName(), QString());
    }
    EXPECT_TRUE(journal.isEmpty()); // nothing after EndMe, the destructor included
}

TEST_F(HostLinkConnection, ProjectClosedOnlyMarksIt)
{
    Ref<fakehost::Object> host = ServeHost();
    CDomalEventHandler link(endpoint, QString(), {});
    // Event 18 leaves the link connected and only sets its flag, unlike event 1, which ends it.
    host->FindConnectionPoint(DomalEventSink::EventInterface())->Fire(18, {}); // ProjectClosed
    EXPECT_TRUE(link.projectClosed);
    EXPECT_FALSE(link.IsDisconnected());
}

} // namespace
