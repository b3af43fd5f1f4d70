/*
 * Writes D-Bus service files for a ProgID into a folder that is new for each test, then reads them
 * back as text to check the bus name and the quoting. Refusals are judged by their error code and
 * by the folder staying empty. The user folder is only compared with the environment, nothing is
 * written there.
 */
#include "BusActivationFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform {
namespace {

class BusActivationFileTest : public ::testing::Test {
protected:
    QString Read(const QString& progId) const
    {
        QFile file(BusActivationFile::FilePath(folder.path(), progId));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QTemporaryDir folder;
};

TEST_F(BusActivationFileTest, NamesTheBusNameAndQuotesEveryWord)
{
    ASSERT_EQ(BusActivationFile::Write(folder.path(), "Domal.Application.1", "/opt/domal/domal sim",
                                       {"--serve", "it's"}),
              S_OK);
    // The version element gets an underscore because a bus name element may not start with a
    // digit. The quote in it's closes the quoting, is escaped, and opens it again.
    EXPECT_EQ(Read("Domal.Application.1"), "[D-BUS Service]\nName=Domal.Application._1\n"
                                           "Exec='/opt/domal/domal sim' '--serve' 'it'\\''s'\n");
    EXPECT_TRUE(BusActivationFile::FilePath(folder.path(), "Domal.Application.1").endsWith("/Domal.Application._1.service"));
}

TEST_F(BusActivationFileTest, RefusesWhatWouldBreakTheFile)
{
    EXPECT_EQ(BusActivationFile::Write(folder.path(), "Domal", "/bin/true"), CO_E_CLASSSTRING);
    EXPECT_EQ(BusActivationFile::Write(folder.path(), "Domal.Application.1", "domalsim"), E_INVALIDARG);
    // The line break would start a second Exec line in the file.
    EXPECT_EQ(BusActivationFile::Write(folder.path(), "Domal.Application.1", "/bin/true", {"a\nExec=/bin/sh"}),
              E_INVALIDARG);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(BusActivationFileTest, RemoveTakesTheFileAway)
{
    ASSERT_EQ(BusActivationFile::Write(folder.path(), "Domal.Application.1", "/bin/true"), S_OK);
    EXPECT_EQ(BusActivationFile::Remove(folder.path(), "Domal.Application.1"), S_OK);
    // The second removal finds no file and reports it with S_FALSE, which is still a success code.
    EXPECT_EQ(BusActivationFile::Remove(folder.path(), "Domal.Application.1"), S_FALSE);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(BusActivationFileTest, UserFolderIsTheSessionBusServiceFolder)
{
    EXPECT_EQ(BusActivationFile::UserFolder(), qEnvironmentVariable("XDG_DATA_HOME") + "/dbus-1/services");
}

} // namespace
} // namespace platform
