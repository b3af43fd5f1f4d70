/*
 * Exercises the publishing of interfaces under a GUID, through PublishInterface and
 * FindPublishedInterface. Two started clients, each with its own event recorder, act as publisher
 * and reader and are told apart by their connection index. The tests fix who may withdraw an
 * entry, who is notified of a new one, and that an entry ends with its publisher's connection.
 */
#include "PublishedInterfaces.h"

#include "CDomal.h"
#include "ClientConnectionTable.h"
#include "FakeHost.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;
using testing::EventRecorder;
using testing::FakeHost;

constexpr char kGuid[] = "{4E1B8A30-7C21-4F0A-9D35-0123456789AB}";
constexpr char kGuidOtherCase[] = "{4e1b8a30-7c21-4f0a-9d35-0123456789ab}";

class PublishedInterfacesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.RegisterTables();
        for (Ref<CDomal>& client : m_clients) {
            client = Ref<CDomal>(new CDomal);
            uint32_t cookie = 0;
            // The address difference is the client's place in the array, 0 or 1, so client 1
            // reports to m_sinks[1].
            client->Advise(testing::EventInterface(), m_sinks[&client - m_clients], &cookie);
            testing::StartClient(*client);
        }
    }

    int32_t Connection(int client) const { return m_clients[client]->ConnectionIndex(); }

    // Expects S_OK even when nothing is published: a GUID without an entry gives success and a
    // null reference, which the EXPECT_FALSE checks rely on.
    Ref<DispatchObject> Found(int client, const char* guid)
    {
        Ref<DispatchObject> found;
        EXPECT_EQ(FindPublishedInterface(Connection(client), QString::fromLatin1(guid), &found), S_OK);
        return found;
    }

    FakeHost m_host;
    Ref<EventRecorder> m_sinks[2] = {Ref<EventRecorder>(new EventRecorder), Ref<EventRecorder>(new EventRecorder)};
    Ref<CDomal> m_clients[2];
    Ref<DispatchObject> m_interface{new DispatchObject};
};

TEST_F(PublishedInterfacesTest, AGuidIsOneEntryWhateverItsCaseAndOnlyTheOthersHearOfIt)
{
    ASSERT_EQ(PublishInterface(Connection(0), QString::fromLatin1(kGuid), m_interface), S_OK);
    ASSERT_EQ(PublishInterface(Connection(1), QString::fromLatin1(kGuidOtherCase), Ref<DispatchObject>(new DispatchObject)),
              S_OK);
    EXPECT_EQ(Found(1, kGuid), m_interface);
    EXPECT_EQ(Found(1, kGuidOtherCase), m_interface);
    // The second publication returned S_OK but replaced nothing, and client 0 gets no event for
    // it.
    EXPECT_TRUE(m_sinks[0]->events.isEmpty());
    EXPECT_EQ(m_sinks[1]->events, QList<DISPID>({dispid::DomalEvents::NewMacroInterface}));
}

TEST_F(PublishedInterfacesTest, OnlyThePublisherTakesItsEntryBack)
{
    PublishInterface(Connection(0), QString::fromLatin1(kGuid), m_interface);
    // A null reference asks for withdrawal. From client 1 it is denied and the entry stays; from
    // client 0 it succeeds, even with the GUID in other case.
    EXPECT_EQ(PublishInterface(Connection(1), QString::fromLatin1(kGuid), Ref<DispatchObject>()), E_ACCESSDENIED);
    EXPECT_EQ(Found(1, kGuid), m_interface);
    EXPECT_EQ(PublishInterface(Connection(0), QString::fromLatin1(kGuidOtherCase), Ref<DispatchObject>()), S_OK);
    EXPECT_FALSE(Found(1, kGuid));
}

TEST_F(PublishedInterfacesTest, ATextThatIsNoGuidIsRefused)
{
    EXPECT_EQ(PublishInterface(Connection(0), QStringLiteral("Moje.Makro"), m_interface), E_INVALIDARG);
    Ref<DispatchObject> found;
    EXPECT_EQ(FindPublishedInterface(Connection(0), QStringLiteral("Moje.Makro"), &found), E_INVALIDARG);
    EXPECT_TRUE(m_sinks[1]->events.isEmpty());
}

TEST_F(PublishedInterfacesTest, TheEndOfAConnectionTakesBackWhatItPublished)
{
    PublishInterface(Connection(0), QString::fromLatin1(kGuid), m_interface);
    m_clients[0]->Invoke(dispid::IDomal::EndMe, DISPATCH_METHOD, {}, nullptr, nullptr);
    EXPECT_FALSE(Found(1, kGuid));
}

} // namespace
} // namespace dmconn
