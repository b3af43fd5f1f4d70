/*
 * Tests ResourceBundle on the bundle that the build places beside the test program, and on
 * temporary folders for two ways in which loading fails. The fixture loads the bundle before each
 * of its tests and unloads it through the destructor. Since LoadStr reads one global pointer, the
 * tests that install a table also see to it that none stays installed.
 */
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"
#include "strings/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The tables of tests/res, compiled into the test program by the build.
const platform::StringTable& PlatformTestStrings();

namespace platform {
namespace {

// The build places the tests' bundle beside the test program, as it places
// a program's bundle beside the program.
class ResourceBundleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests may take the bundle
        // as loaded.
        ASSERT_TRUE(m_bundle.load("PlatformTestRes", QCoreApplication::applicationDirPath()))
            << m_bundle.errorText().toStdString();
    }

    ResourceBundle m_bundle;
};

TEST_F(ResourceBundleTest, HoldsTheMergedStringTables)
{
    const StringTable& strings = m_bundle.strings();
    EXPECT_EQ(strings.text(57344), "QUARN");
    EXPECT_EQ(strings.text(1), QString::fromUtf8("Jednička"));
    EXPECT_EQ(strings.text(2), "Tab\there\nand a new line");
    EXPECT_EQ(strings.text(3), "C:\\data\\x and C:\\dir");
    EXPECT_EQ(strings.text(100), QString::fromUtf8("Soubor %s nelze otevřít (%d)."));
    EXPECT_EQ(strings.size(), 7);
}

TEST_F(ResourceBundleTest, HoldsTheOtherFilesOfTheFolder)
{
    EXPECT_TRUE(m_bundle.readFile("xsl/sample.xsl").startsWith("<?xml"));
    EXPECT_TRUE(QFile::exists(m_bundle.resourcePath("xsl/sample.xsl")));
    EXPECT_TRUE(m_bundle.readFile("xsl/none.xsl").isEmpty());
    // The single table is not served as a file of its own; the texts arrive merged in strings.tsv.
    EXPECT_TRUE(m_bundle.readFile("strings/captions.tsv").isEmpty());
}

TEST_F(ResourceBundleTest, UnloadingRemovesItsFilesAndItsTableFromLoadStr)
{
    InstallStringTable(&m_bundle.strings());
    EXPECT_EQ(LoadStr(57344), "QUARN");
    // Taken before unloading, because unload() clears the name from which resourcePath builds the
    // path.
    const QString path = m_bundle.resourcePath("xsl/sample.xsl");
    m_bundle.unload();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(InstalledStringTable(), nullptr);
    EXPECT_TRUE(LoadStr(57344).isEmpty());
}

TEST_F(ResourceBundleTest, TheCompiledInTableEqualsTheBundlesTable)
{
    const StringTable& compiled = PlatformTestStrings();
    EXPECT_EQ(compiled.size(), m_bundle.strings().size());
    // Seven ids, as many as the size of 7 expected of the bundle's table, so the comparison covers
    // every entry.
    for (uint32_t id : {57344u, 1u, 2u, 3u, 100u, 101u, 102u})
        EXPECT_EQ(compiled.text(id), m_bundle.strings().text(id)) << id;
}

TEST(ResourceBundleFailureTest, AMissingBundleTellsTheSystemError)
{
    QTemporaryDir folder;
    ResourceBundle bundle;
    EXPECT_FALSE(bundle.load("QuarnRes", folder.path()));
    EXPECT_FALSE(bundle.isLoaded());
    EXPECT_EQ(bundle.errorText(), "2: No such file or directory");
}

TEST(ResourceBundleFailureTest, AFileThatIsNoBundleIsRefused)
{
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath("QuarnRes.rcc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MZ this is no bundle");
    // Closed so that the content is written out before load() reads it. The file can be opened but
    // not registered, which selects the error text that has no system code.
    file.close();
    ResourceBundle bundle;
    EXPECT_FALSE(bundle.load("QuarnRes", folder.path()));
    EXPECT_EQ(bundle.errorText(), "The file is not a resource bundle.");
}

TEST(LoadStrTest, GivesEmptyTextsWithoutATableOrForAnUnknownId)
{
    InstallStringTable(nullptr);
    EXPECT_TRUE(LoadStr(1).isEmpty());
    const StringTable table = StringTable::fromTsv("1\tone %d\n");
    InstallStringTable(&table);
    EXPECT_EQ(LoadStr(1), "one %d");
    EXPECT_TRUE(LoadStr(2).isEmpty());
    EXPECT_EQ(FormatResStr(1, 5), "one 5");
    EXPECT_TRUE(FormatResStr(2, 5).isEmpty());
    // The table is a local variable, so the global pointer must be cleared before it goes out of
    // scope.
    InstallStringTable(nullptr);
}

} // namespace
} // namespace platform
