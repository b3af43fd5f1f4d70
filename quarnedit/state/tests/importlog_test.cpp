#include "ImportLog.h"
#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

const platform::StringTable& EditorStrings();

namespace {

class ImportLogTest : public ::testing::Test {
protected:
    void SetUp() override { platform::InstallStringTable(&EditorStrings()); }
    void TearDown() override { platform::InstallStringTable(nullptr); }

    QByteArray Bytes()
    {
        QFile file(folder.filePath(ImportLog::FileName()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Text()
    {
        const QByteArray bytes = Bytes();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

    QTemporaryDir folder;
    ImportLog log;
};

TEST_F(ImportLogTest, AnXmlLogNamesSourceAndTargetAndCountsItsLines)
{
    // A second import replaces the first one's log and counts from 1 again.
    ASSERT_EQ(log.Open(folder.path(), false, "first.xml", "", "tiles.mdb", "", false), 0);
    log.WriteLine("old");
    log.Close(true);
    ASSERT_EQ(log.Open(folder.path(), false, "C:\\katalog\\žluté.xml", "ignored", "tiles.mdb", "ignored", true), 0);
    EXPECT_EQ(log.WriteLine("a"), 0);
    EXPECT_EQ(log.WriteLine("b"), 0);
    EXPECT_EQ(log.Close(true), 0);
    EXPECT_FALSE(log.IsOpen());

    EXPECT_TRUE(Bytes().startsWith(QByteArray("\xFF\xFE" "Q\0", 4)));
    // The title's own line feed, then CR LF.
    EXPECT_TRUE(Bytes().contains(QByteArray(")\0\n\0\r\0\n\0", 8)));
    EXPECT_EQ(Text(), QStringLiteral("QuarnEdit 3.1 import log (Unicode)\n\r\n"
                                     "-----------------------------\n\r\n"
                                     "Typ importu: XML\n\r\n"
                                     "Zdroj: C:\\katalog\\žluté.xml\r\n"
                                     "Cíl: tiles.mdb\r\n"
                                     "-----------------------------\n\r\n"
                                     "1: a\r\n"
                                     "2: b\r\n"
                                     "-----------------------------\n\r\n"
                                     "Import skončil, zjištěno 2 chyb.\n\r\n"));
}

TEST_F(ImportLogTest, AFailedImportSaysSoWhateverItLogged)
{
    log.Open(folder.path(), true, "old.mdb", "src", "tiles.mdb", "dst", false);
    log.Close(false);
    EXPECT_TRUE(Text().endsWith(QStringLiteral("Import se nezdařil!\n\r\n")));
}

TEST_F(ImportLogTest, WithoutAWritableFolderTheImportRunsWithoutALog)
{
    EXPECT_EQ(log.Open(folder.filePath("no/such/folder"), true, "old.mdb", "", "tiles.mdb", "", false), -1);
    EXPECT_EQ(log.WriteLine("x"), -1);
    EXPECT_EQ(log.Close(true), -1);
    EXPECT_FALSE(QFile::exists(folder.filePath("no/such/folder/") + ImportLog::FileName()));
}

} // namespace
