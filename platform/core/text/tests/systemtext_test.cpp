/*
 * Fixes that GetLastErrorText takes its code from errno and adds the system's message after a
 * colon, or gives the code alone.
 */
#include "text/SystemText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(SystemTextTest, LastErrorIsTheCodeAndTheSystemsMessage)
{
    errno = ENOENT;
    EXPECT_EQ(GetLastErrorText(), QStringLiteral("2: No such file or directory"));
    errno = 0;
    EXPECT_EQ(GetLastErrorText(), QStringLiteral("0: Success"));
}

TEST(SystemTextTest, CodeWithoutAMessageStandsAlone)
{
    errno = 4242;
    EXPECT_EQ(GetLastErrorText(), QStringLiteral("4242"));
}

} // namespace
