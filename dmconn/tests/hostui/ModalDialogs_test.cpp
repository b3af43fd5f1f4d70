/*
 * Exercises the stack of modal dialogs that clients open over the host's window, against a fake
 * desktop that records moves, focus and disabled windows. The fixture starts two clients,
 * connections 0 and 1, so each test can set the owner of the stack against an outsider. Pushing
 * disables the host, and it comes back when the last dialog is popped or the owner's connection
 * ends. The activation cases then check what the host's own activation does to the owner's dialog.
 */
#include "CDomal.h"
#include "ClientConnectionTable.h"
#include "FakeHost.h"
#include "ModalDialogs.h"

#include "DomalDispids.h"
#include "DomalTypeLibrary.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;
using testing::kHostWindow;

constexpr int32_t kDialog = 501;
constexpr int32_t kInnerDialog = 502;

class DomalModalDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.Register();
        m_owner = Ref<CDomal>(new CDomal);
        m_other = Ref<CDomal>(new CDomal);
        testing::StartClient(*m_owner);
        testing::StartClient(*m_other);
        m_host.desktop.rects[kHostWindow] = QRect(100, 50, 801, 600);
        // The host's width 801 and the dialog's height 101 are odd, so the centring test also pins
        // the rounding: 801 / 2 gives 400 and 101 / 2 gives 50.
        m_host.desktop.rects[kDialog] = QRect(0, 0, 200, 101);
    }

    bool HostDisabled() const { return m_host.desktop.disabled.value(kHostWindow); }

    testing::FakeHost m_host;
    Ref<CDomal> m_owner;  // connection 0
    Ref<CDomal> m_other;  // connection 1
};

TEST_F(DomalModalDialogsTest, TheFirstDialogIsCentredOverTheDisabledHost)
{
    ASSERT_TRUE(PushModalDialog(0, kDialog));
    // Centre (500, 350) less half the dialog, halves cut towards zero.
    EXPECT_EQ(m_host.desktop.moves.value(kDialog), QPoint(400, 300));
    EXPECT_TRUE(HostDisabled());
    EXPECT_EQ(m_host.desktop.foreground, QList<int32_t>({kDialog}));
    EXPECT_EQ(ModalDialogOnTop(), kDialog);
    EXPECT_EQ(ModalDialogOwner(), 0);
}

TEST_F(DomalModalDialogsTest, NestedDialogsOfTheOwnerNeedAPopEachBeforeTheHostIsBack)
{
    ASSERT_TRUE(PushModalDialog(0, kDialog));
    ASSERT_TRUE(PushModalDialog(0, kInnerDialog));
    // Only the first dialog is centred; a nested one stays where it is.
    EXPECT_FALSE(m_host.desktop.moves.contains(kInnerDialog));
    // While connection 0 owns the stack, another connection can neither push nor pop.
    EXPECT_FALSE(PushModalDialog(1, 503));
    EXPECT_FALSE(PopModalDialog(1));

    ASSERT_TRUE(PopModalDialog(0));
    EXPECT_EQ(ModalDialogOnTop(), kDialog);
    EXPECT_TRUE(HostDisabled());
    ASSERT_TRUE(PopModalDialog(0));
    EXPECT_FALSE(HostDisabled());
    EXPECT_EQ(m_host.desktop.activated, QList<int32_t>({kHostWindow}));
    EXPECT_EQ(ModalDialogOwner(), -1);
    // With the stack empty, even the former owner's pop is refused, and any connection may become
    // the next owner.
    EXPECT_FALSE(PopModalDialog(0));
    EXPECT_TRUE(PushModalDialog(1, 503));
}

// Regression: ending a connection popped only its top dialog and left the
// host disabled and owned by a client that was gone.
TEST_F(DomalModalDialogsTest, AConnectionThatEndsGivesTheHostBack)
{
    ASSERT_TRUE(PushModalDialog(0, kDialog));
    ASSERT_TRUE(PushModalDialog(0, kInnerDialog));
    EndConnection(0);
    EXPECT_FALSE(HostDisabled());
    EXPECT_EQ(ModalDialogOwner(), -1);
    EXPECT_TRUE(PushModalDialog(1, 503));
}

// The state and minimized values go straight to DomalWmActivate, the two dialog flags set up the
// fake desktop, and the last two fields are the expected outcome.
struct ActivateCase {
    const char* name;
    int32_t state;
    int32_t minimized;
    bool dialogHidden;
    bool dialogDisabled;
    bool toFront;
    bool aborted;
};

void PrintTo(const ActivateCase& c, std::ostream* os) { *os << c.name; }

// The two cases that do nothing also hide the dialog, so they fail if the state or the minimized
// flag is not checked before the dialog is.
const ActivateCase kActivateCases[] = {
    {"VisibleDialogComesToTheFront", 1, 0, false, false, true, false},
    {"DeactivationDoesNothing", 0, 0, true, false, false, false},
    {"MinimizedDoesNothing", 1, 1, true, false, false, false},
    {"HiddenDialogEndsTheClient", 2, 0, true, false, false, true},
    {"DisabledDialogEndsTheClient", 1, 0, false, true, false, true},
};

class DomalWmActivateTest : public DomalModalDialogsTest, public ::testing::WithParamInterface<ActivateCase> {};

TEST_P(DomalWmActivateTest, TheHostsActivationLooksAfterTheOwnersDialog)
{
    const ActivateCase& c = GetParam();
    Ref<testing::EventRecorder> sink(new testing::EventRecorder);
    uint32_t cookie = 0;
    const QUuid events = QUuid::fromString(QLatin1String(typelib::FindInterface("_DomalEvents")->iid));
    ASSERT_EQ(m_owner->Advise(events, sink, &cookie), S_OK);
    ASSERT_TRUE(PushModalDialog(0, kDialog));
    // The push itself brought the dialog to the front; clearing the list leaves only what the
    // activation does.
    m_host.desktop.foreground.clear();
    if (c.dialogHidden)
        m_host.desktop.hidden.insert(kDialog);
    m_host.desktop.disabled[kDialog] = c.dialogDisabled;

    DomalWmActivate(c.state, c.minimized);

    EXPECT_EQ(m_host.desktop.foreground.contains(kDialog), c.toFront);
    EXPECT_EQ(IsConnectionLive(0), !c.aborted);
    EXPECT_EQ(sink->events.contains(dispid::DomalEvents::ProgramExit), c.aborted);
    // Ending the client must also enable the host again, or the user would be left with a blocked
    // window and no dialog.
    EXPECT_EQ(HostDisabled(), !c.aborted);
    EXPECT_EQ(ModalDialogOwner(), c.aborted ? -1 : 0);
    int shown = 0;
    for (const UiMessage& message : m_host.ui.messages()) {
        if (message.stringId == 32) {
            ++shown;
            EXPECT_EQ(message.caption, QStringLiteral("Nasprávné makro!"));
            EXPECT_EQ(message.icon, MessageIcon::Stop);
        }
    }
    EXPECT_EQ(shown, c.aborted ? 1 : 0);
    EXPECT_TRUE(IsConnectionLive(1));
}

INSTANTIATE_TEST_SUITE_P(Activate, DomalWmActivateTest, ::testing::ValuesIn(kActivateCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dmconn
