/*
 * Checks lookups that ignore letter case, in a temporary folder that SetUp fills with the same
 * files for each test. FindInFolder takes a bare name, ResolveStoredPath a whole path as it was
 * stored, and FindLibrary the name of a DLL. Each gives the path as spelled on the disk, or
 * nullopt when there is no match.
 */
#include "files/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform {
namespace {

class FileLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // "Both" holds two names that differ in case alone, so the tests need a file system that
        // tells them apart.
        for (const char* name :
             {"Plan.XML", "libDrawport.so", "LIBVORNIK.SO", "Sub/Deep.txt", "Both/a.txt", "Both/A.txt"})
            Touch(name);
        // A folder with a library's name, so that FindLibrary can be shown to pass over what is
        // not a file.
        ASSERT_TRUE(QDir(Root()).mkpath(QStringLiteral("libFolder.so")));
    }

    void Touch(const QString& relative)
    {
        const QString path = Root() + u'/' + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString Root() const { return m_dir.path(); }
    QString At(const char* relative) const { return Root() + u'/' + QString::fromUtf8(relative); }

    QTemporaryDir m_dir;
};

TEST_F(FileLookupTest, FindsANameInAnotherLetterCase)
{
    EXPECT_EQ(FindInFolder(Root(), QStringLiteral("plan.xml")), At("Plan.XML"));
    EXPECT_EQ(FindInFolder(Root(), QStringLiteral("Plan.XML")), At("Plan.XML"));
    EXPECT_EQ(FindInFolder(Root(), QStringLiteral("none.xml")), std::nullopt);
}

TEST_F(FileLookupTest, ExactSpellingWinsOverOtherCases)
{
    EXPECT_EQ(FindInFolder(At("Both"), QStringLiteral("A.txt")), At("Both/A.txt"));
    EXPECT_EQ(FindInFolder(At("Both"), QStringLiteral("a.txt")), At("Both/a.txt"));
}

TEST_F(FileLookupTest, NameFromDataNeverLeavesTheFolder)
{
    // Sub/Deep.txt does exist, so nullopt here comes from the separator in the name, not from a
    // missing file.
    for (const char* name : {"", ".", "..", "../Plan.XML", "Sub\\Deep.txt", "Sub/Deep.txt"})
        EXPECT_EQ(FindInFolder(Root(), QString::fromUtf8(name)), std::nullopt) << name;
}

TEST_F(FileLookupTest, DriveLetterPathIsLookedUpByNameInTheFolderOfItsKind)
{
    // Only the last part, PLAN.xml, counts; the folders before it exist nowhere here.
    EXPECT_EQ(ResolveStoredPath(QStringLiteral("C:\\tiles\\databases\\PLAN.xml"), Root()), At("Plan.XML"));
    EXPECT_EQ(ResolveStoredPath(QStringLiteral("d:/other/plan.xml"), Root()), At("Plan.XML"));
    EXPECT_EQ(ResolveStoredPath(QStringLiteral("C:\\tiles\\missing.xml"), Root()), std::nullopt);
    // Nothing follows the last separator, so there is no name to look up.
    EXPECT_EQ(ResolveStoredPath(QStringLiteral("C:\\tiles\\"), Root()), std::nullopt);
    EXPECT_EQ(ResolveStoredPath(QStringLiteral("C:\\tiles\\.."), Root()), std::nullopt);
}

TEST_F(FileLookupTest, OtherPathIsTakenAsItStandsWithEveryPartCaseBlind)
{
    const QString stored = Root() + QStringLiteral("\\sub\\DEEP.TXT");
    // With no drive letter the folder argument plays no part, so one that does not exist does no
    // harm.
    EXPECT_EQ(ResolveStoredPath(stored, QStringLiteral("/nowhere")), At("Sub/Deep.txt"));
    EXPECT_EQ(ResolveStoredPath(Root() + QStringLiteral("/Sub/none.txt"), Root()), std::nullopt);
    EXPECT_EQ(ResolveStoredPath(QString(), Root()), std::nullopt);
}

TEST_F(FileLookupTest, LibraryOfADllNameIsLibSoInTheProgramFolder)
{
    EXPECT_EQ(FindLibrary(Root(), QStringLiteral("Drawport.dll")), QFileInfo(At("libDrawport.so")).absoluteFilePath());
    // "vornik.DLL" loses its ending and becomes libvornik.so, which matches LIBVORNIK.SO when case
    // is ignored.
    EXPECT_EQ(FindLibrary(Root(), QStringLiteral("vornik.DLL")), QFileInfo(At("LIBVORNIK.SO")).absoluteFilePath());
    EXPECT_EQ(FindLibrary(Root(), QStringLiteral("Missing.dll")), std::nullopt);
    EXPECT_EQ(FindLibrary(Root(), QStringLiteral("Folder.dll")), std::nullopt);
    EXPECT_EQ(FindLibrary(Root(), QStringLiteral("..\\Drawport.dll")), std::nullopt);
}

} // namespace
} // namespace platform
