/*
 * Checks what the message filter answers to incoming and put-off calls while a busy count shared
 * by the whole library goes up and down. The tests move that count with dqLinkBeginBusyMode and
 * dqLinkEndBusyMode and then question the filter directly. Fixtures built on BusyModeTest bring
 * the count back to 0, because it outlives a single test; the retry and installation tests leave
 * it alone.
 */
#include "CDomalMessageFilter.h"

#include "BusyMode.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dmconn {
namespace {

using namespace platform;

// Leaves the library-wide busy count at 0 for the next test.
class BusyModeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A test can end on either side of 0, so there is a loop for each side and at most one of
        // them runs. One begin and three ends leave 1 - 3 = -2, which takes two begins to undo.
        while (BusyCount() > 0)
            dqLinkEndBusyMode();
        while (BusyCount() < 0)
            dqLinkBeginBusyMode();
    }
    CDomalMessageFilter filter;
};

struct IncomingCase {
    const char* name;
    uint32_t callType;
    int busyBegins;
    int busyEnds;
    uint32_t answer;
};

// GoogleTest finds this overload by argument type and prints the row's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const IncomingCase& c, std::ostream* os) { *os << c.name; }

// What counts is begins minus ends: 2 - 1 = 1 is still busy, while 1 - 1 = 0 and 1 - 3 = -2 are
// not. A top-level call is served even at a count of 1.
const IncomingCase kIncomingCases[] = {
    {"TopLevelServedWhileBusy", CALLTYPE_TOPLEVEL, 1, 0, SERVERCALL_ISHANDLED},
    {"NestedPutOffWhileBusy", CALLTYPE_NESTED, 1, 0, SERVERCALL_RETRYLATER},
    {"CallPendingPutOffWhileBusy", CALLTYPE_TOPLEVEL_CALLPENDING, 2, 1, SERVERCALL_RETRYLATER},
    {"NestedServedWhenNotBusy", CALLTYPE_NESTED, 0, 0, SERVERCALL_ISHANDLED},
    {"NestedServedAfterBusyEnded", CALLTYPE_NESTED, 1, 1, SERVERCALL_ISHANDLED},
    {"MoreEndsThanBeginsIsNotBusy", CALLTYPE_NESTED, 1, 3, SERVERCALL_ISHANDLED},
};

class IncomingCallTest : public BusyModeTest, public ::testing::WithParamInterface<IncomingCase> {};

TEST_P(IncomingCallTest, NestedCallsWaitWhileTheHostIsBusy)
{
    const IncomingCase& c = GetParam();
    for (int i = 0; i < c.busyBegins; ++i)
        dqLinkBeginBusyMode();
    for (int i = 0; i < c.busyEnds; ++i)
        dqLinkEndBusyMode();
    EXPECT_EQ(filter.HandleInComingCall(c.callType, ":1.7", 0, nullptr), c.answer);
}

INSTANTIATE_TEST_SUITE_P(CDomalMessageFilter, IncomingCallTest, ::testing::ValuesIn(kIncomingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RetryCase {
    const char* name;
    uint32_t elapsed;
    uint32_t rejectType;
    uint32_t answer;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

// Both limits are inclusive: 500 still answers 50 and 15000 still answers 250, and one more moves
// to the next step. A rejected call is cancelled even at elapsed 0, so the reject type matters
// apart from the time.
const RetryCase kRetryCases[] = {
    {"AtOnceRetriesAfter50", 0, SERVERCALL_RETRYLATER, 50},
    {"At500RetriesAfter50", 500, SERVERCALL_RETRYLATER, 50},
    {"At501RetriesAfter250", 501, SERVERCALL_RETRYLATER, 250},
    {"At15000RetriesAfter250", 15000, SERVERCALL_RETRYLATER, 250},
    {"At15001Cancels", 15001, SERVERCALL_RETRYLATER, RETRY_CANCEL},
    {"RejectedCancelsAtOnce", 0, SERVERCALL_REJECTED, RETRY_CANCEL},
};

class RetryRejectedCallTest : public ::testing::TestWithParam<RetryCase> {};

TEST_P(RetryRejectedCallTest, PutOffCallsAreRetriedForFifteenSeconds)
{
    CDomalMessageFilter filter;
    EXPECT_EQ(filter.RetryRejectedCall(":1.7", GetParam().elapsed, GetParam().rejectType), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(CDomalMessageFilter, RetryRejectedCallTest, ::testing::ValuesIn(kRetryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusyModeTest, EndAnswersWhetherTheHostIsStillBusy)
{
    // The answer is a flag, not the count: the second begin also answers 1 although the count is
    // 2. The ends then take it to 1, 0 and -1.
    EXPECT_EQ(dqLinkBeginBusyMode(), 1);
    EXPECT_EQ(dqLinkBeginBusyMode(), 1);
    EXPECT_EQ(dqLinkEndBusyMode(), 1);
    EXPECT_EQ(dqLinkEndBusyMode(), 0);
    EXPECT_EQ(dqLinkEndBusyMode(), 0);
    EXPECT_EQ(BusyCount(), -1);
}

TEST_F(BusyModeTest, MessagesPendingKeepTheCallWaiting)
{
    EXPECT_EQ(filter.MessagePending(":1.7", 0, 0), PENDINGMSG_WAITNOPROCESS);
}

TEST(MessageFilterInstallTest, InstalledFilterServesTheThreadUntilRemoved)
{
    InstallMessageFilter();
    EXPECT_NE(dynamic_cast<CDomalMessageFilter*>(CurrentMessageFilter().Get()), nullptr);
    // Without the removal the filter would stay installed for the tests that run later in the same
    // process.
    RemoveMessageFilter();
    EXPECT_FALSE(CurrentMessageFilter());
}

} // namespace
} // namespace dmconn
