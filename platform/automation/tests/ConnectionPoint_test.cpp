/*
 * Fires events at sinks held by a connection point and checks their order, their cookies and what
 * becomes of a withdrawn sink. Each sink reads the shared in/out argument, notes it and writes
 * back a larger value, so the notes show who ran before whom. Sinks and point are new for each
 * test and use the same interface id.
 */
#include "ConnectionPoint.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A sink whose event adds its own amount to the in/out argument and notes
// what it saw.
class AddingSink final : public DispatchObject {
public:
    explicit AddingSink(int32_t amount);
    HRESULT Changed(DispatchCall& call)
    {
        // Noted before the write, so seen holds what the previous sink left and not this sink's
        // own sum.
        seen.push_back(call.arguments[0].Referenced()->AsI4());
        return call.arguments[0].SetReferenced(Variant(seen.back() + m_amount));
    }
    std::vector<int32_t> seen;

private:
    int32_t m_amount;
};

const DispatchInterface& SinkMembers()
{
    static const DispatchInterface members(QUuid("{1e2d3c4b-5a69-4788-9a0b-1c2d3e4f5a6b}"), "_Events",
                                           {{"Changed", DispatchKind::Method, 1, {VT_BYREF | VT_I4}, VT_EMPTY,
                                             Handler(&AddingSink::Changed)}});
    return members;
}

// Stands after the table, which in turn needs the complete class for its handler.
AddingSink::AddingSink(int32_t amount) : DispatchObject(&SinkMembers()), m_amount(amount) {}

class ConnectionPointTest : public ::testing::Test {
protected:
    ConnectionPoint point{SinkMembers().Iid()};
    Ref<AddingSink> first{new AddingSink(1)};
    Ref<AddingSink> second{new AddingSink(10)};
};

TEST_F(ConnectionPointTest, LaterSinkSeesWhatAnEarlierOneWrote)
{
    uint32_t cookie1 = 0;
    uint32_t cookie2 = 0;
    ASSERT_EQ(point.Advise(first, &cookie1), S_OK);
    ASSERT_EQ(point.Advise(second, &cookie2), S_OK);
    Variant value(int32_t(100));
    // Both sinks get a reference to the same variable. The first turns 100 into 101, the second
    // adds 10 to that and leaves 111.
    point.Fire(1, {Variant::ByRef(&value)});
    EXPECT_EQ(first->seen, std::vector<int32_t>{100});
    EXPECT_EQ(second->seen, std::vector<int32_t>{101});
    EXPECT_TRUE(value == Variant(int32_t(111)));
}

TEST_F(ConnectionPointTest, CookiesAreNotReused)
{
    uint32_t cookie1 = 0;
    uint32_t cookie2 = 0;
    ASSERT_EQ(point.Advise(first, &cookie1), S_OK);
    ASSERT_EQ(point.Unadvise(cookie1), S_OK);
    ASSERT_EQ(point.Advise(first, &cookie2), S_OK);
    // Were the cookie given out again, a late Unadvise by its old owner would cut off the new
    // sink.
    EXPECT_NE(cookie1, cookie2);
    EXPECT_EQ(point.Unadvise(cookie1), CONNECT_E_NOCONNECTION);
    // The failed Unadvise has left the newer connection alone.
    EXPECT_EQ(point.Sinks().size(), 1u);
}

TEST_F(ConnectionPointTest, WithdrawnSinkHearsNothing)
{
    uint32_t cookie = 0;
    ASSERT_EQ(point.Advise(first, &cookie), S_OK);
    ASSERT_EQ(point.Unadvise(cookie), S_OK);
    Variant value(int32_t(0));
    point.Fire(1, {Variant::ByRef(&value)});
    EXPECT_TRUE(first->seen.empty());
    // An empty sink is refused when it is advised, so Fire does not meet one.
    EXPECT_EQ(point.Advise(Ref<DispatchObject>(), &cookie), E_POINTER);
}

} // namespace
} // namespace platform
