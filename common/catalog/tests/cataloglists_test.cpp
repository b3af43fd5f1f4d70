/*
 * Exercises the catalogue's list loaders, language count, modification stamp and gloss lookups
 * against real tables, plus the choice of a reading language. Fixture tests put rows in with
 * Insert, call one function on the fixture's database, then compare the filled list or read a
 * single value back with Scalar. Loaders return 0 on success and replace what the caller's list
 * held, so tests can reuse one list or start it with a stale entry. The reading language is chosen
 * from lists built in memory, so that suite needs no fixture.
 */
#include "CatalogFixture.h"
#include "CatalogLists.h"
#include "CatalogValue.h"
#include "OleDate.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Keeps the list's order, so comparing the result checks the sorting as well as the content.
QStringList Names(const IdNameList& list)
{
    QStringList names;
    for (const IdNameEntry& entry : list)
        names << entry.name;
    return names;
}

// Any of these codes marks the interface's language; case does not matter, so a row "cz" matches
// "CZ".
const QStringList czechInterface = {"0x05", "CZ", "CS", "CZE"};

} // namespace

class CatalogListsTest : public CatalogFixture
{
protected:
    int32_t Family(const QString& name1, const QVariant& name2, int32_t brand)
    {
        return Insert("tl_Family", {{"Family1", name1}, {"Family2", name2}, {"BrandID", brand}});
    }

    void Languages(const QStringList& codes)
    {
        // Codes count from 1 in the order given, matching the ids 1, 2 and 3 that the language
        // list test expects.
        for (int i = 0; i < codes.size(); ++i)
            Insert("tl_Language", {{"Language", codes[i]}, {"Code", i + 1}});
    }
};

TEST_F(CatalogListsTest, FamilyWithoutNameInReadingLanguageShowsEmptyAtTheFront)
{
    Family("Klasik", "Classic", 1);
    const int32_t unnamed = Family("Terra", QVariant(), 1);
    IdNameList list{{7, "stale", ""}};
    ASSERT_EQ(LoadFamilyList(database, 2, noValue, list), 0);
    ASSERT_EQ(list.size(), 2u);
    // A null Family2 does not drop the row: its name is empty, which sorts before "Classic", and
    // the first-language name still tells the user which family it is.
    EXPECT_EQ(list[0], (IdNameEntry{unnamed, "", "Terra"}));
    EXPECT_EQ(list[1].name, "Classic");
    EXPECT_EQ(list[1].firstName, "Klasik");
}

TEST_F(CatalogListsTest, FamilyAndSerieListsNarrowToTheirOwner)
{
    Family("A", "A", 1);
    const int32_t mine = Family("B", "B", 2);
    Insert("tl_Serie", {{"Serie1", "S1"}, {"FamilyID", mine}});
    // No family with this id is inserted, so the serie drops out when the list is narrowed to
    // mine, yet counts among the 2 entries when noValue lifts the limit.
    Insert("tl_Serie", {{"Serie1", "S2"}, {"FamilyID", mine + 1}});
    IdNameList list;
    ASSERT_EQ(LoadFamilyList(database, 1, 2, list), 0);
    EXPECT_EQ(Names(list), QStringList{"B"});
    ASSERT_EQ(LoadFilterFamilyList(database, 1, noValue, list), 0);
    EXPECT_EQ(Names(list), (QStringList{"A", "B"}));
    EXPECT_EQ(list[0].firstName, "") << "filter lists carry no first name";
    ASSERT_EQ(LoadSerieList(database, 1, mine, list), 0);
    EXPECT_EQ(Names(list), QStringList{"S1"});
    ASSERT_EQ(LoadFilterSerieList(database, 1, noValue, list), 0);
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(CatalogListsTest, NamesSortByUtf16CodeUnitsSoCzechLettersFollowZ)
{
    for (const char* name : {"Šamot", "Zebra", "čistá", "Abeceda", "Čedič", "chrom", "Ďábel", "zebra"})
        Insert("tl_Material", {{"Material1", QString::fromUtf8(name)}});
    IdNameList list;
    ASSERT_EQ(LoadMaterialList(database, 1, list), 0);
    // Plain code unit order, not Czech collation: Z (0x5A) comes before c (0x63) and z (0x7A),
    // then Č (0x10C), č (0x10D), Ď (0x10E) and Š (0x160).
    EXPECT_EQ(Names(list), (QStringList{"Abeceda", "Zebra", "chrom", "zebra", "Čedič", "čistá", "Ďábel", "Šamot"}));
}

TEST_F(CatalogListsTest, EqualNamesKeepTableOrder)
{
    // Each name occurs twice with rising ids, so only a stable sort gives 2, 4, 1, 3.
    IdNameList list{{1, "b", ""}, {2, "a", ""}, {3, "b", ""}, {4, "a", ""}};
    SortIdNameList(list);
    EXPECT_EQ(list, (IdNameList{{2, "a", ""}, {4, "a", ""}, {1, "b", ""}, {3, "b", ""}}));
}

TEST_F(CatalogListsTest, BrandsListShortNamesAndLookupListsTheReadingLanguage)
{
    Insert("tl_Brand", {{"FullName", "Zeta s.r.o."}, {"ShortName", "Zeta"}});
    Insert("tl_Brand", {{"FullName", "Alfa a.s."}, {"ShortName", "Alfa"}});
    // The two names differ so that reading language 3 must take Type3, not fall back to Type1.
    Insert("tl_Type", {{"Type1", "Obklad"}, {"Type3", "Wandfliese"}});
    Insert("tl_Structure", {{"Structure1", "Hladká"}});
    Insert("tl_Gloss", {{"Gloss1", "Matná"}});
    IdNameList list;
    ASSERT_EQ(LoadBrandList(database, list), 0);
    EXPECT_EQ(Names(list), (QStringList{"Alfa", "Zeta"}));
    ASSERT_EQ(LoadTypeList(database, 3, list), 0);
    EXPECT_EQ(Names(list), QStringList{"Wandfliese"});
    ASSERT_EQ(LoadStructureList(database, 1, list), 0);
    EXPECT_EQ(Names(list), QStringList{"Hladká"});
    ASSERT_EQ(LoadGlossList(database, 1, list), 0);
    EXPECT_EQ(Names(list), QStringList{"Matná"});
}

TEST_F(CatalogListsTest, LanguageListKeepsTableOrder)
{
    Languages({"SK", "CZ", "EN"});
    IdNameList list;
    ASSERT_EQ(LoadLanguageList(database, list), 0);
    // Sorting by name would give CZ, EN, SK; the rows must stay as inserted.
    EXPECT_EQ(list, (IdNameList{{1, "SK", ""}, {2, "CZ", ""}, {3, "EN", ""}}));
}

TEST_F(CatalogListsTest, EmptyTableGivesEmptyListAndErrorsGiveMinusOne)
{
    IdNameList list{{1, "x", ""}};
    EXPECT_EQ(LoadGlossList(database, 1, list), 0);
    EXPECT_TRUE(list.empty());
    list = {{1, "x", ""}};
    // The list is refilled before each failing call, because a failure must empty it too and not
    // leave old entries on show.
    EXPECT_EQ(LoadGlossList(database, 6, list), -1) << "no language 6";
    EXPECT_TRUE(list.empty());
    Execute("DROP TABLE tl_Gloss");
    list = {{1, "x", ""}};
    EXPECT_EQ(LoadGlossList(database, 1, list), -1);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(database.LastError().contains(QStringLiteral("nemá tabulku tl_Gloss"))) << database.LastError().toStdString();
}

TEST_F(CatalogListsTest, LanguageCountWithoutDatabaseRowStaysAndNextStampCreatesTheRow)
{
    int32_t languageCount = 3;
    // Result 1 means that tl_Database has no row: the caller's count of 3 is left alone, although
    // 5 language rows are passed in.
    EXPECT_EQ(ReadLanguageCount(database, 5, languageCount), 1);
    EXPECT_EQ(languageCount, 3);
    const QDateTime now(QDate(2026, 12, 14), QTime(8, 30, 15));
    ASSERT_EQ(StampModification(database, "Novák", now), 0);
    EXPECT_EQ(Scalar("SELECT Version FROM tl_Database").toString(), "1");
    EXPECT_EQ(Scalar("SELECT Languages FROM tl_Database").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT CreatedBy FROM tl_Database").toString(), "Novák");
    EXPECT_EQ(ReadLanguageCount(database, 5, languageCount), 0);
    EXPECT_EQ(languageCount, 1);
}

TEST_F(CatalogListsTest, StampWritesOleDateAndTimeAndLaterOnlyTheModification)
{
    ASSERT_EQ(StampModification(database, "a", QDateTime(QDate(2026, 1, 2), QTime(12, 0))), 0);
    ASSERT_EQ(StampModification(database, "b", QDateTime(QDate(2026, 3, 4), QTime(6, 0, 30))), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tl_Database").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT CreatedBy FROM tl_Database").toString(), "a");
    EXPECT_EQ(Scalar("SELECT ModifiedBy FROM tl_Database").toString(), "b");
    // OLE dates count days from 30 December 1899, so 2 January 2026 is 46024, and noon is half a
    // day, 0.5. The second stamp must leave both as they are.
    EXPECT_EQ(DoubleValue(Scalar("SELECT CreateDate FROM tl_Database")), 46024.0);
    EXPECT_EQ(DoubleValue(Scalar("SELECT CreateTime FROM tl_Database")), 0.5);
    EXPECT_EQ(DateTimeOfOle(DoubleValue(Scalar("SELECT ModifyDate + ModifyTime FROM tl_Database"))),
              QDateTime(QDate(2026, 3, 4), QTime(6, 0, 30)));
}

TEST_F(CatalogListsTest, MoreLanguagesInUseThanRowsCountAsTheRows)
{
    Insert("tl_Database", {{"Version", "1"}, {"Languages", 5}});
    int32_t languageCount = 0;
    // Five languages are recorded but only 2 rows exist, so the count is capped at 2.
    EXPECT_EQ(ReadLanguageCount(database, 2, languageCount), 0);
    EXPECT_EQ(languageCount, 2);
}

struct ReadingLanguageCase {
    const char* name;
    QStringList codes;
    int32_t languageCount;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ReadingLanguageCase& c, std::ostream* out) { *out << c.name; }

class ReadingLanguage : public ::testing::TestWithParam<ReadingLanguageCase> {};

TEST_P(ReadingLanguage, PicksTheFirstLanguageOfTheInterface)
{
    IdNameList list;
    for (int i = 0; i < GetParam().codes.size(); ++i)
        list.push_back({i + 1, GetParam().codes[i], ""});
    EXPECT_EQ(SelectReadingLanguage(list, GetParam().languageCount, czechInterface), GetParam().expected);
}

// The order of the list decides, not that of the interface codes: in EN, CZE, CS the answer is 2,
// though CS stands before CZE in czechInterface. Only the first languageCount entries are
// searched, so EN, cz with a count of 1 falls back to 1, and a count of 9 over two rows searches
// just those two.
INSTANTIATE_TEST_SUITE_P(CatalogLists, ReadingLanguage, ::testing::Values(
    ReadingLanguageCase{"SecondOfTwoMatchesWithoutRegardToCase", {"EN", "cz"}, 2, 2},
    ReadingLanguageCase{"OnlyOneInUseStaysFirst", {"EN", "cz"}, 1, 1},
    ReadingLanguageCase{"EmptyListIsFirst", {}, 3, 1},
    ReadingLanguageCase{"NoMatchIsFirst", {"EN", "DE"}, 2, 1},
    ReadingLanguageCase{"FirstMatchWins", {"EN", "CZE", "CS"}, 3, 2},
    ReadingLanguageCase{"CountAboveRowsIsTheRows", {"DE", "CS"}, 9, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogListsTest, GlossOfStructureAndItsTiles)
{
    Insert("tl_Lighting", {{"StructureID", 3}, {"GlossID", 8}});
    EXPECT_EQ(GlossOfStructure(database, 3), 8);
    EXPECT_EQ(GlossOfStructure(database, 4), noValue);
    Insert("tl_Tile", {{"Title1", "a"}, {"StructureID", 3}, {"GlossID", 1}});
    // A tile of another structure, there to show that the update for structure 3 leaves its gloss
    // at 1.
    Insert("tl_Tile", {{"Title1", "b"}, {"StructureID", 4}, {"GlossID", 1}});
    ASSERT_EQ(SetStructureTilesGloss(database, 3, 9), 0);
    EXPECT_EQ(Scalar("SELECT GlossID FROM tl_Tile WHERE Title1 = 'a'").toInt(), 9);
    EXPECT_EQ(Scalar("SELECT GlossID FROM tl_Tile WHERE Title1 = 'b'").toInt(), 1);
}
