/*
 * Tests the table of client connections through its free functions: how it grows, how walks pass
 * over ended records, and what an index outside it reads as. Clients are started through CDomal,
 * which fills the table, and are then ended or changed by index from the table's side. Ending a
 * record leaves its place in the table, so indices stay stable while other clients live.
 */
#include "CDomal.h"
#include "ClientConnectionTable.h"
#include "FakeHost.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <QList>

#include <string>
#include <vector>

namespace dmconn {
namespace {

using namespace platform;

class DomalConnectionTableTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.Register(); }

    // Starts n clients; their indices are 0 to n - 1.
    void StartClients(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_clients.emplace_back(new CDomal);
            testing::StartClient(*m_clients.back());
        }
    }

    // Declared before the clients, so that these are released first and end their connections
    // while the host still exists.
    testing::FakeHost m_host;
    std::vector<Ref<CDomal>> m_clients;
};

TEST_F(DomalConnectionTableTest, TheTableGrowsByTenRecords)
{
    StartClients(10);
    EXPECT_EQ(ConnectionCapacity(), 10);
    // The eleventh client is the first that does not fit into ten records, so the capacity goes
    // from 10 to 20 while the count goes to 11.
    StartClients(1);
    EXPECT_EQ(ConnectionCount(), 11);
    EXPECT_EQ(ConnectionCapacity(), 20);
    // The record added after the growth has to point to its own client.
    EXPECT_EQ(GetConnectionApp(10), m_clients[10].Get());
}

TEST_F(DomalConnectionTableTest, EndedRecordsAreSkippedByTheWalks)
{
    StartClients(4);
    // One gap in the middle and one at the end: the walk must step over the first and still stop
    // correctly at the second.
    EndConnection(1);
    EndConnection(3);
    QList<int32_t> walked;
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index))
        walked.append(index);
    EXPECT_EQ(walked, QList<int32_t>({0, 2}));
    QList<int32_t> visited;
    // The callback is a plain function pointer and cannot capture, so the list's address travels
    // through the intptr_t value and is cast back inside.
    ForEachConnection([](int32_t index, intptr_t value) { reinterpret_cast<QList<int32_t>*>(value)->append(index); },
                      reinterpret_cast<intptr_t>(&visited));
    EXPECT_EQ(visited, walked);
    EXPECT_FALSE(IsConnectionLive(1));
    // Ending a connection from the table's side also resets the index kept by the client object.
    EXPECT_EQ(m_clients[1]->ConnectionIndex(), -1);
}

struct OutsideCase {
    const char* name;
    int32_t index;
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

// With one client, index 1 is the first outside. It still lies within the capacity of ten records,
// so the check has to use the count and not the capacity.
const OutsideCase kOutsideCases[] = {{"MinusOne", -1}, {"PastTheEnd", 1}, {"FarOut", 1 << 30}};

class DomalOutsideIndexTest : public DomalConnectionTableTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(DomalOutsideIndexTest, AnIndexOutsideTheTableReadsAsNothingAndChangesNothing)
{
    StartClients(1);
    const int32_t index = GetParam().index;
    EXPECT_EQ(GetConnectionApp(index), nullptr);
    EXPECT_FALSE(IsConnectionLive(index));
    EXPECT_STREQ(GetConnectionHelpFile(index), "");
    EXPECT_EQ(GetConnectionStartupMenuID(index), 0);
    EXPECT_EQ(GetConnectionAutoLoaded(index), 0);
    EXPECT_EQ(GetConnectionMultiUserMode(index), 0);
    // The read after it must give 0 and not 5, so the write was dropped.
    SetConnection2DUndoMode(index, 5);
    EXPECT_EQ(GetConnection2DUndoMode(index), 0);
    EXPECT_EQ(SetConnectionMultiUserMode(index, 0, true), 0);
    EXPECT_TRUE(m_host.calls.multiUser.isEmpty());
    EndConnection(index);
    TerminateConnection(index);
    // Neither of the two ends outside the table may touch the neighbouring live record.
    EXPECT_TRUE(IsConnectionLive(0));
}

INSTANTIATE_TEST_SUITE_P(Index, DomalOutsideIndexTest, ::testing::ValuesIn(kOutsideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DomalConnectionTableTest, ALongHelpFileIsCutTo259Characters)
{
    Ref<CDomal> domal(new CDomal);
    // Longer than the limit by 41 characters; the start succeeds and the name is shortened without
    // an error.
    const std::string name(300, 'h');
    Variant started;
    ASSERT_EQ(domal->Invoke(dispid::IDomal::StartMe, DISPATCH_METHOD,
                            {Variant(int32_t(0)), Variant(QString::fromStdString(name))}, &started, nullptr),
              S_OK);
    EXPECT_EQ(std::string(GetConnectionHelpFile(domal->ConnectionIndex())), name.substr(0, 259));
}

int32_t Idle(int32_t) { return 1; }

TEST_F(DomalConnectionTableTest, LoopCallbacksAreKeptOnlyForARecordThatHasNotEnded)
{
    StartClients(2);
    EndConnection(1);
    SetConnectionLoopCallbacks(0, &Idle, nullptr);
    // Record 1 has ended but is still in the table, so its index is in range. The functions must
    // be dropped all the same, or the next client to reuse the record would inherit them.
    SetConnectionLoopCallbacks(1, &Idle, nullptr);
    EXPECT_EQ(ConnectionRecord(0)->idleFunction, &Idle);
    EXPECT_EQ(ConnectionRecord(1)->idleFunction, nullptr);
}

} // namespace
} // namespace dmconn
