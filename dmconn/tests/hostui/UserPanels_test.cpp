/*
 * Drives the user panel members of the client interface through a fake host that logs each request
 * as a line of text. Clients create panels and get ids from 32 upwards, while the host knows the
 * same panels by its own handles, so the tests check the translation in both directions. Requests
 * go from client to host through Call, and the host's side is played through the callback table,
 * which raises events at the owning client. The last group covers the host's own panels, whose
 * members work in internal mode only.
 */
#include "CDomal.h"
#include "FakeHost.h"
#include "MacroHostTables.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;
namespace IDomal = dispid::IDomal;
namespace Events = dispid::DomalEvents;

class UserPanelsTest : public testing::MacroHostTest {
protected:
    int32_t CreatePanel(testing::TestClient& client, bool visible = true, bool enabled = true)
    {
        return Call(client, IDomal::CreateUserPanel, {Variant(2), Variant(77), Variant(visible), Variant(enabled)});
    }

    // Lets a test act as the host: the fake host holds the callback table as an untyped pointer,
    // which is cast back here.
    const UserPanelCallbacks& Callbacks() const
    {
        return *static_cast<const UserPanelCallbacks*>(m_tables->panelCallbacks);
    }
};

TEST_F(UserPanelsTest, IdsStartAt32AndAFreedOneIsTakenAgain)
{
    testing::TestClient client;
    EXPECT_EQ(CreatePanel(client), 32);
    EXPECT_EQ(CreatePanel(client, false), 33);
    // Panel 33 is still in use when 32 is freed, so the next id is the lowest free one and not 34.
    // The host is told of the destruction by its handle 600, not by the id.
    EXPECT_EQ(Call(client, IDomal::DestroyUserPanel, {Variant(32)}), 1);
    EXPECT_EQ(CreatePanel(client), 32);
    EXPECT_EQ(m_tables->calls, QStringList({QStringLiteral("panels 0 [2,1,0]"), QStringLiteral("panels 0 [2,0,1]"),
                                            QStringLiteral("panels 1 [600]"), QStringLiteral("panels 0 [2,1,0]")}));
}

struct ForeignIdCase {
    const char* name;
    int32_t id;
};

// The calls come from a client that owns no panel, while panel 32 belongs to another. Both members
// must return 0 and leave the host's log empty.
class UserPanelsForeignIdTest : public UserPanelsTest, public ::testing::WithParamInterface<ForeignIdCase> {};

TEST_P(UserPanelsForeignIdTest, IsRefusedWithoutAHostCall)
{
    testing::TestClient owner;
    testing::TestClient other;
    CreatePanel(owner);
    m_tables->calls.clear();
    EXPECT_EQ(Call(other, IDomal::DestroyUserPanel, {Variant(GetParam().id)}), 0);
    EXPECT_EQ(Call(other, IDomal::SetUserPanelState, {Variant(GetParam().id), Variant(false), Variant(false)}), 0);
    EXPECT_TRUE(m_tables->calls.isEmpty());
}

const ForeignIdCase kForeignIdCases[] = {
    {"AnotherClientsPanel", 32},
    {"AnIdWhoseLowBitsAreAPanel", 0x10020},
    {"BelowTheUserPanels", 31},
    {"AboveTheUserPanels", 160},
    {"NoPanelYet", 40},
};

INSTANTIATE_TEST_SUITE_P(Ids, UserPanelsForeignIdTest, ::testing::ValuesIn(kForeignIdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserPanelsTest, TheHostIsAskedToChangeAPanelOnlyWhenItsStateChanges)
{
    testing::TestClient client;
    const int32_t id = CreatePanel(client);
    m_tables->calls.clear();
    // The panel was created visible and enabled, so this asks for the state it already has: the
    // call succeeds without troubling the host.
    EXPECT_EQ(Call(client, IDomal::SetUserPanelState, {Variant(id), Variant(true), Variant(true)}), 1);
    EXPECT_TRUE(m_tables->calls.isEmpty());
    // Only the enabled flag changes here. The request carries the handle and the visible flag, 1,
    // and the host gets the enabled flag through the callback.
    EXPECT_EQ(Call(client, IDomal::SetUserPanelState, {Variant(id), Variant(true), Variant(false)}), 1);
    EXPECT_EQ(m_tables->calls, QStringList({QStringLiteral("panels 3 [600,1]")}));
    // The host asks for the enabled flag as it shows the panel.
    EXPECT_EQ(Callbacks().enabled(testing::kFirstPanelHandle), 0);
}

TEST_F(UserPanelsTest, TheOwnerDecidesThePanelsSizeAndHearsOfItsPlaceAndClicks)
{
    testing::TestClient client;
    const int32_t id = CreatePanel(client);
    bool accept = false;
    client.sink->onEvent = [&accept](const std::vector<Variant>& arguments) {
        // Four arguments pick out the size event, as the position event carries five. Its second
        // argument refers to the width and its fourth to the client's answer.
        if (arguments.size() == 4) {
            arguments[1].SetReferenced(Variant(150));
            arguments[3].SetReferenced(Variant(accept));
        }
    };
    int32_t width = 100;
    int32_t height = 50;
    // The client writes 150 but does not accept, so the host's width must stay at 100. Once it
    // accepts, the same 150 gets through and the untouched height stays 50.
    EXPECT_EQ(Callbacks().adjustSize(testing::kFirstPanelHandle, &width, &height), 0);
    EXPECT_EQ(width, 100);
    accept = true;
    EXPECT_EQ(Callbacks().adjustSize(testing::kFirstPanelHandle, &width, &height), 1);
    EXPECT_EQ(width, 150);
    EXPECT_EQ(height, 50);
    Callbacks().positionChanged(testing::kFirstPanelHandle);
    Callbacks().rightClicked(testing::kFirstPanelHandle);
    EXPECT_EQ(client.sink->events, QList<DISPID>({Events::UserPanelAdjustSize, Events::UserPanelAdjustSize,
                                                  Events::UserPanelPosChanged, Events::UserPanelRightClicked}));
    // The third event recorded is the position change, which starts with the client's id for the
    // panel rather than the host's handle.
    EXPECT_TRUE(client.sink->arguments[2] ==
                std::vector<Variant>({Variant(id), Variant(1), Variant(2), Variant(3), Variant(4)}));
}

TEST_F(UserPanelsTest, AConnectionsPanelsGoWithIt)
{
    testing::TestClient client;
    CreatePanel(client);
    client.Call(IDomal::EndMe, {});
    EXPECT_EQ(m_tables->calls.last(), QStringLiteral("panels 1 [600]"));
    testing::TestClient next;
    // The ended connection's panel was destroyed at the host, so its id is free for another
    // client.
    EXPECT_EQ(CreatePanel(next), 32);
}

struct HostPanelCase {
    const char* name;
    DISPID member;
    int32_t panel;
    QString call;  // what the host hears; empty: nothing
};

class HostPanelMembersTest : public UserPanelsTest, public ::testing::WithParamInterface<HostPanelCase> {};

TEST_P(HostPanelMembersTest, ReachTheHostWithThePanelsWindowInInternalModeOnly)
{
    testing::TestClient client;
    testing::TestClient other;
    // The second client owns panel 32, which makes that id foreign to the calling client, while 33
    // belongs to nobody.
    CreatePanel(other);
    // The two button members take a panel, two numbers and a flag; the others take just a panel
    // and a flag.
    const bool byId = GetParam().member == IDomal::ShowButtonByID || GetParam().member == IDomal::EnableButtonByID;
    std::vector<Variant> arguments = byId ? std::vector<Variant>{Variant(GetParam().panel), Variant(12), Variant(3),
                                                                 Variant(true)}
                                          : std::vector<Variant>{Variant(GetParam().panel), Variant(true)};
    m_tables->calls.clear();
    // Outside internal mode the member returns 0. The log is not cleared before the second call,
    // so the final comparison also proves that this one never reached the host.
    EXPECT_EQ(Call(client, GetParam().member, arguments), 0);
    client.domal->SetInternalMode(1);
    EXPECT_EQ(Call(client, GetParam().member, arguments), GetParam().call.isEmpty() ? 0 : 1);
    EXPECT_EQ(m_tables->calls, GetParam().call.isEmpty() ? QStringList() : QStringList({GetParam().call}));
}

// A panel without a window still reaches the host, with window 0, and counts as success; only
// another client's panel is held back. For the left panel, 0x20000 and 0x40000 select the mode:
// both together give window 91, 0x40000 alone gives 71, and neither gives 0.
const HostPanelCase kHostPanelCases[] = {
    {"ShowTheUpperPanel", IDomal::ShowPanel, 1, QStringLiteral("window 2 [61,1]")},
    {"ShowTheLowerPanelHasNoWindow", IDomal::ShowPanel, 2, QStringLiteral("window 2 [0,1]")},
    {"ShowAnUnknownUserPanelHasNoWindow", IDomal::ShowPanel, 33, QStringLiteral("window 2 [0,1]")},
    {"AnotherClientsPanelIsNotShown", IDomal::ShowPanel, 32, QString()},
    {"LeftPanelOfBothModesIsTheConstructionPanel", IDomal::ShowAllButtonsInPanel, 4 | 0x20000 | 0x40000,
     QStringLiteral("window 3 [91,1]")},
    {"LeftPanelOfDesign", IDomal::EnableAllButtonsInPanel, 4 | 0x40000, QStringLiteral("window 4 [71,1]")},
    {"LeftPanelWithoutAMode", IDomal::EnableAllButtonsInPanel, 4, QStringLiteral("window 4 [0,1]")},
    {"AButtonOfTheStatusPanel", IDomal::ShowButtonByID, 6, QStringLiteral("window 5 [111,12,3,1]")},
    {"AButtonOfTheHowPanel", IDomal::EnableButtonByID, 3, QStringLiteral("window 6 [101,12,3,1]")},
};

INSTANTIATE_TEST_SUITE_P(Members, HostPanelMembersTest, ::testing::ValuesIn(kHostPanelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dmconn
