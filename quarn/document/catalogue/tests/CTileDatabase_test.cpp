/*
 * Tests how a tile database object picks its language, matches a project's entry and opens its
 * file. The language cases feed codes straight into the object without a file; the open tests
 * write a real catalogue or a foreign file to disk, run OpenTileDatabase on it and check the code
 * returned, the messages the fixture's ui recorded and the language state left behind.
 */
#include "catalogue/CTileDatabase.h"
#include "catalogue/tests/CatalogueTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One list of language codes and the index, counted from 1, that the choice must end on.
struct LanguageCase
{
    const char* name;
    QStringList codes;
    int32_t expectedIndex;
};

// CZ, cs and 0x05 must each be taken as the program's language; a list with none of them falls
// back to index 1.
const LanguageCase kLanguageCases[] = {
    {"ProgramLanguageFirst", {"CZ", "DE"}, 1},
    {"ProgramLanguageMatchedWithoutRegardToCase", {"DE", "cs"}, 2},
    {"NoProgramLanguageGivesTheFirst", {"DE", "EN"}, 1},
    {"ProgramLanguageByItsNumber", {"EN", "DE", "0x05"}, 3},
};

class ProgramLanguageTest : public testing::TestWithParam<LanguageCase>
{
protected:
    CatalogueFixture fixture;
};

TEST_P(ProgramLanguageTest, SelectsTheProgramsLanguageElseTheFirst)
{
    const LanguageCase& c = GetParam();
    CTileDatabase database(1, {}, {}, "tiles", "1", "tiles(1)");
    std::array<QString, CTileDatabase::kMaxLanguages> codes;
    // The array has a fixed size, so the slots after the given codes stay empty and the count
    // passed below tells how many are in use.
    for (int i = 0; i < c.codes.size(); ++i)
        codes[i] = c.codes[i];
    database.TakeLanguages(codes, int32_t(c.codes.size()));
    // Starting from 2 shows that the choice sets the index itself: the cases that expect 1 or 3
    // would fail if it left the index alone.
    database.SetLanguage(2);
    database.SelectProgramLanguage();
    EXPECT_EQ(database.languageIndex, c.expectedIndex);
    EXPECT_EQ(database.languageText, QString::number(c.expectedIndex));
}

// GoogleTest builds each test's name from the case name, which must therefore be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, ProgramLanguageTest, testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CTileDatabaseTest, NewDatabaseFilterComparesTheSecondBoundWithLessThan)
{
    const CTileDatabase database(3, "tex", "/db/a.mdb", "a", "1", "a(3)");
    EXPECT_EQ(database.filter->w2Index, 1);
    EXPECT_EQ(database.filter->h2Index, 1);
    EXPECT_EQ(database.languageIndex, 1);
    EXPECT_TRUE(database.GetLanguage().isEmpty()) << "no languages before it is opened";
    // The name matches without regard to case, while the number must be equal and the version
    // equal as text: "1.0" is not "1".
    EXPECT_TRUE(database.Matches(3, "A", "1"));
    EXPECT_FALSE(database.Matches(3, "a", "1.0")) << "versions compare exactly";
    EXPECT_FALSE(database.Matches(2, "a", "1"));
}

class OpenTileDatabaseTest : public testing::Test
{
protected:
    CatalogueFixture fixture;
    QString Path(const QString& name) const { return fixture.FilePath(name); }
};

// The choice follows the code at the chosen index, not the index alone. Index 3 survives a reopen
// while DE stays third; in the second file the third code is PL, so the index goes back to 1.
TEST_F(OpenTileDatabaseTest, ReopeningWithChangedLanguagesResetsTheIndexOnlyWhenItsCodeChanged)
{
    const QString path = Path("tiles.mdb");
    {
        TestCatalogue catalogue(path, "1", {"EN", "CZ", "DE"});
    }
    CTileDatabase database(1, {}, path, "tiles", "1", "tiles(1)");
    ASSERT_EQ(OpenTileDatabase(database, fixture.ui), 0);
    EXPECT_EQ(database.languageCount, 3);
    EXPECT_EQ(database.programLanguage, 2);
    database.SetLanguage(3);
    ASSERT_EQ(OpenTileDatabase(database, fixture.ui), 0);
    EXPECT_EQ(database.languageIndex, 3) << "DE is still third";
    {
        TestCatalogue other(Path("other.mdb"), "1", {"EN", "CZ", "PL"});
    }
    // Only the path changes; the same object keeps its old codes, which the next open compares
    // with the new ones.
    database.path = Path("other.mdb");
    ASSERT_EQ(OpenTileDatabase(database, fixture.ui), 0);
    EXPECT_EQ(database.languageIndex, 1);
    EXPECT_EQ(database.GetLanguage(), "EN");
}

TEST_F(OpenTileDatabaseTest, EmptyLanguageTableShowsBadContentAndKeepsTheLanguages)
{
    const QString path = Path("tiles.mdb");
    {
        TestCatalogue catalogue(path, "1", {});
    }
    CTileDatabase database(1, {}, path, "tiles", "1", "tiles(1)");
    EXPECT_EQ(OpenTileDatabase(database, fixture.ui), -400);
    EXPECT_EQ(fixture.ui.messageIds(), QList<uint32_t>{7});
    EXPECT_EQ(database.languageCount, 0);
}

TEST_F(OpenTileDatabaseTest, DatabaseLackingAColumnIsRefusedWithItsName)
{
    const QString path = Path("tiles.mdb");
    {
        TestCatalogue catalogue(path);
        // The language columns are checked for every index up front, so the loss of Title3 must
        // stop the open although no query has asked for it.
        catalogue.Execute("ALTER TABLE tl_Tile DROP COLUMN Title3");
    }
    CTileDatabase database(1, {}, path, "tiles", "1", "tiles(1)");
    EXPECT_EQ(OpenTileDatabase(database, fixture.ui), -400);
    ASSERT_EQ(fixture.ui.messages().size(), 1);
    EXPECT_EQ(fixture.ui.messages()[0].stringId, 6u);
    EXPECT_TRUE(fixture.ui.messages()[0].text.contains("Title3")) << fixture.ui.messages()[0].text.toStdString();
}

TEST_F(OpenTileDatabaseTest, AccessFileIsRefusedWithTheStoresMessage)
{
    const QString path = Path("old.mdb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text has 15 characters, so a length of 16 takes in its closing zero. With the 4 bytes
    // before it the header is 20 bytes, and zeros fill it up to 2048.
    QByteArray header = QByteArray::fromHex("00010000") + QByteArray("Standard Jet DB", 16);
    header.append(2048 - header.size(), '\0');
    file.write(header);
    file.close();
    CTileDatabase database(1, {}, path, "old", "1", "old(1)");
    EXPECT_EQ(OpenTileDatabase(database, fixture.ui), -400);
    ASSERT_EQ(fixture.ui.messages().size(), 1);
    EXPECT_TRUE(fixture.ui.messages()[0].text.contains("Microsoft Access"));
}

} // namespace
