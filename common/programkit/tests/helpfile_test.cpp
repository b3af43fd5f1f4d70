/*
 * Checks that HelpFilePath joins folder and file name with a slash, and returns the bare name for
 * an empty folder.
 */
#include "HelpFile.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpFileTest, TheHelpFileLiesInTheProgramFolderOrStandsAloneWithoutOne)
{
    EXPECT_EQ(HelpFilePath(QStringLiteral("/opt/quarn"), QStringLiteral("Quarn.chm")),
              QStringLiteral("/opt/quarn/Quarn.chm"));
    EXPECT_EQ(HelpFilePath(QString(), QStringLiteral("Quarn.chm")), QStringLiteral("Quarn.chm"));
}

} // namespace
