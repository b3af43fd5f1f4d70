/*
 * Checks what the ini record takes from the editor's own ini and what it writes back: the database
 * list, the path of the main ini and the import mode. Each test writes an ini text into a
 * temporary folder, calls one reading method, and compares the record's fields. Where writing
 * matters, the keys are read again from the disk.
 */
#include "CIniRecord.h"
#include "ini/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class IniRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        record.SetOwnIniPath(folder.filePath(QStringLiteral("quarnedit.ini")));
    }

    // Replaces the whole ini. The file is closed when the function returns, so the record's next
    // read finds the complete text.
    void WriteIni(const QByteArray& text)
    {
        QFile file(record.OwnIniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Opens the ini anew for each key, so it shows what reached the disk and not what the record
    // holds in memory.
    QString Key(const char* section, const char* key) const
    {
        return platform::ProfileFile(record.OwnIniPath()).ReadString(QString::fromLatin1(section), QString::fromLatin1(key));
    }

    QTemporaryDir folder;
    CIniRecord record;
};

TEST_F(IniRecordTest, ASkippedPairShortensTheListAndTheOldKeysStay)
{
    // Db2 is empty, so the second pair is passed over and c.mdb becomes the second entry of the
    // list.
    WriteIni("[Databases]\nCount=3\nDb1=/db/a.mdb\nTex1=/tex/a\nDb2=\nTex2=/tex/b\nDb3=/db/c.mdb\nTex3=/tex/c\n");
    record.ReadDatabaseList();
    ASSERT_EQ(record.databases.GetCount(), 2);
    QString textures;
    // The lookup ignores case: /DB/C.MDB finds /db/c.mdb.
    EXPECT_TRUE(record.databases.Lookup(u"/DB/C.MDB", textures));
    EXPECT_EQ(textures, QStringLiteral("/tex/c"));

    record.WriteDatabaseList();
    EXPECT_EQ(record.databaseCount, 2);
    EXPECT_EQ(Key("Databases", "Count"), QStringLiteral("2"));
    EXPECT_EQ(Key("Databases", "Db2"), QStringLiteral("/db/c.mdb"));
    EXPECT_EQ(Key("Databases", "Tex2"), QStringLiteral("/tex/c"));
    // Writing moves c.mdb from Db3 to Db2 and sets Count to 2, but does not delete Db3. The
    // leftover key has no effect, since reading stops at Count.
    EXPECT_EQ(Key("Databases", "Db3"), QStringLiteral("/db/c.mdb"));
}

struct CountCase {
    const char* name;
    QByteArray ini;
    int32_t entries;
};

class DatabaseCountTest : public IniRecordTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DatabaseCountTest, ReadsOnlyWhatTheCountAllows)
{
    WriteIni(GetParam().ini);
    // An entry from before the read must be gone afterwards, even when the ini is missing or its
    // count is negative.
    record.databases.Add(QStringLiteral("/left/over.mdb"), QString());
    record.ReadDatabaseList();
    EXPECT_EQ(record.databases.GetCount(), GetParam().entries);
}

// With Count=4 and just Db1 present, the three absent pairs are skipped and one entry remains.
INSTANTIATE_TEST_SUITE_P(
    Counts, DatabaseCountTest,
    ::testing::Values(CountCase{"Negative", "[Databases]\nCount=-5\nDb1=/a.mdb\n", 0},
                      CountCase{"Missing", "[Databases]\nDb1=/a.mdb\n", 0},
                      CountCase{"NoFile", QByteArray(), 0},
                      CountCase{"SmallerThanTheKeys", "[Databases]\nCount=1\nDb1=/a.mdb\nDb2=/b.mdb\n", 1},
                      CountCase{"LargerThanTheKeys", "[Databases]\nCount=4\nDb1=/a.mdb\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniRecordTest, TheDataFoldersQuarnIniIsFoundAndWrittenOnTheFirstRun)
{
    const QString mainIni = folder.filePath(QStringLiteral("quarn.ini"));
    // Opening for writing creates an empty file, and the temporary closes it at once. Its
    // existence is enough for the search.
    QFile(mainIni).open(QIODevice::WriteOnly);
    record.FindMainIniPath(folder.path());
    EXPECT_EQ(record.mainIniPath, mainIni);
    EXPECT_EQ(Key("QUARN", "QuarnINI"), mainIni);
}

TEST_F(IniRecordTest, AStoredPathThatIsGoneIsKeptWhenNoCandidateExists)
{
    WriteIni("[QUARN]\nQuarnINI=/nowhere/quarn.ini\n");
    // The folder named here was not created, so it offers no quarn.ini and the stored path stays
    // although its file is missing.
    record.FindMainIniPath(folder.filePath(QStringLiteral("empty")));
    EXPECT_EQ(record.mainIniPath, QStringLiteral("/nowhere/quarn.ini"));
}

TEST_F(IniRecordTest, AnExistingStoredPathWinsOverTheDataFolder)
{
    const QString stored = folder.filePath(QStringLiteral("elsewhere.ini"));
    QFile(stored).open(QIODevice::WriteOnly);
    // Both files exist, so the result shows which one takes precedence.
    QFile(folder.filePath(QStringLiteral("quarn.ini"))).open(QIODevice::WriteOnly);
    WriteIni("[QUARN]\nQuarnINI=" + stored.toUtf8() + "\n");
    record.FindMainIniPath(folder.path());
    EXPECT_EQ(record.mainIniPath, stored);
}

struct ImportModeCase {
    const char* name;
    QByteArray ini;
    bool update;
};

class ImportModeTest : public IniRecordTest, public ::testing::WithParamInterface<ImportModeCase> {};

TEST_P(ImportModeTest, OnlyTheValueOneSelectsTheUpdateMode)
{
    WriteIni(GetParam().ini);
    record.ReadImportXmlUpdate();
    EXPECT_EQ(record.importXmlUpdate, GetParam().update);
}

// Eleven begins with a 1 and still does not count, so the value is compared whole.
INSTANTIATE_TEST_SUITE_P(Values, ImportModeTest,
                         ::testing::Values(ImportModeCase{"One", "[Global]\nImportXMLUpdate=1\n", true},
                                           ImportModeCase{"Word", "[Global]\nImportXMLUpdate=ano\n", false},
                                           ImportModeCase{"Eleven", "[Global]\nImportXMLUpdate=11\n", false},
                                           ImportModeCase{"Missing", "[Global]\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
