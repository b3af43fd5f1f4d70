#include "ConnectionEndObservers.h"

#include <gtest/gtest.h>

#include <string>

namespace dmconn {
namespace {

std::string g_heard;

void FreeMenus(int32_t connection) { g_heard += "menus" + std::to_string(connection) + " "; }
void FreeButtons(int32_t connection) { g_heard += "buttons" + std::to_string(connection) + " "; }

// The host registers the library anew after each clean-up: the parts must
// not free a connection's state twice, and menus go before buttons as first
// registered.
TEST(ConnectionEndObserversTest, ARegistrationAfterAnotherLifeKeepsOneCallInTheFirstOrder)
{
    ObserveConnectionEnds(&FreeMenus);
    ObserveConnectionEnds(&FreeButtons);
    ObserveConnectionEnds(&FreeMenus);
    ObserveConnectionEnds(nullptr);
    NotifyConnectionEnded(3);
    EXPECT_EQ(g_heard, "menus3 buttons3 ");
}

} // namespace
} // namespace dmconn
