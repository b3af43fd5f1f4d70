/*
 * Provokes refusals of the catalogue database and compares the whole message a user would read
 * with its expected Czech text. Each case carries a function that gets the fixture's open
 * database, its path and its folder, makes one operation fail and returns the error; a single
 * parameterised body does the comparing. Paths are replaced by placeholders first, because they
 * depend on where the test runs. The last test needs no database: it feeds SQLite result codes
 * straight to SqliteErrorText.
 */
#include "CatalogFixture.h"
#include "DatabaseFile.h"
#include "SqliteErrorText.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <sqlite3.h>

namespace {

// What the catalogue tools tell the user when the database refuses: Czech,
// by the kind of refusal, never the database's own English.
struct RefusalCase {
    // Becomes part of the GoogleTest name, so it must be unique in the list and hold only ASCII
    // letters, digits and underscores.
    const char* name;
    std::function<QString(CatalogDatabase& database, const QString& path, const QString& folder)> refuse;
    // UTF-8 bytes, compared as a whole: rewording a message means changing it here too.
    const char* told;
};

// WithParamInterface adds only the parameter; the fixture already brings testing::Test, and
// TestWithParam would bring it in a second time.
class DatabaseRefusals : public CatalogFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DatabaseRefusals, AreToldInCzech)
{
    EXPECT_EQ(GetParam().refuse(database, path, folder.path()), QString::fromUtf8(GetParam().told));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseRefusals,
    ::testing::Values(
        // Was "CHECK constraint failed: length(Title1) <= 255", then a
        // reason that named neither the tile nor the column.
        RefusalCase{"AValueLongerThanItsColumn",
                    [](CatalogDatabase& database, const QString&, const QString&) {
                        // 256 characters is one more than the column holds, so this is the
                        // shortest value refused.
                        EXPECT_FALSE(database.InsertRow(QStringLiteral("tl_Tile"), {{QStringLiteral("Title1"), QString(256, u'x')}}));
                        return database.LastError();
                    },
                    "Nelze zapsat dlaždici „xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…“: Text sloupce "
                    "Title1 má 256 znaků, databáze dlaždic jich drží nejvýše 255."},
        RefusalCase{"AWriteThroughAReadOnlyOpen",
                    [](CatalogDatabase& database, const QString& path, const QString&) {
                        database.Close();
                        CatalogDatabase reader;
                        // Opening must succeed, so that the refusal told comes from the write and
                        // not from the open.
                        EXPECT_EQ(reader.Open(path, QString(), CatalogDatabase::Sharing::ReadOnly),
                                  CatalogDatabase::OpenResult::Opened);
                        EXPECT_FALSE(reader.InsertRow(QStringLiteral("tl_Gloss"), {{QStringLiteral("Gloss1"), QStringLiteral("G")}}));
                        return reader.LastError();
                    },
                    "databázi lze jen číst, zapisovat do ní nelze"},
        // Was "databáze hodnotu nepřijala (je delší nebo mimo rozsah …)",
        // naming neither the tile nor the index.
        RefusalCase{"ARepeatedValueOfAUniqueIndexAddedElsewhere",
                    [](CatalogDatabase& database, const QString& path, const QString&) {
                        // A second connection adds the index while the fixture's own stays open,
                        // so the rule appears only after that database was opened.
                        sqlite3* other = nullptr;
                        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
                        EXPECT_EQ(sqlite3_exec(other, "CREATE UNIQUE INDEX one_price ON tl_Tile (Price1);", nullptr,
                                               nullptr, nullptr),
                                  SQLITE_OK);
                        sqlite3_close(other);
                        // Both tiles cost 5.0 and differ only in title: the first insert passes,
                        // the second repeats the price and is refused under its own title.
                        const auto tile = [](const char* title) {
                            return CatalogRecord{{QStringLiteral("Title1"), QString::fromUtf8(title)},
                                                 {QStringLiteral("Price1"), 5.0}};
                        };
                        EXPECT_TRUE(database.InsertRow(QStringLiteral("tl_Tile"), tile("Bílá")));
                        EXPECT_FALSE(database.InsertRow(QStringLiteral("tl_Tile"), tile("Černá")));
                        return database.LastError().replace(QDir::toNativeSeparators(path), QStringLiteral("<path>"));
                    },
                    "Nelze zapsat dlaždici „Černá“ do databáze „<path>“: databáze už má záznam se stejnou hodnotou, "
                    "jakou jedinečný index nedovoluje zopakovat (jedinečný index na tl_Tile.Price1)"},
        // Was the file system's English ("No such file or directory").
        RefusalCase{"ACopyIntoAFolderThatIsGone",
                    [](CatalogDatabase&, const QString& path, const QString& folder) {
                        QString error;
                        EXPECT_FALSE(CopyDatabaseFile(path, folder + QStringLiteral("/gone/copy.mdb"), error));
                        return error.replace(QDir::toNativeSeparators(folder), QStringLiteral("<folder>"));
                    },
                    "Do složky souboru „<folder>/gone/copy.mdb“ nelze zapisovat: složka neexistuje"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every result code the database can give, and its extended forms, is told
// in Czech: none passes as the database's own text.
TEST(SqliteErrorText, NoResultCodeIsToldInTheDatabasesOwnWords)
{
    // The primary error codes run from 1 (SQLITE_ERROR) to 26 (SQLITE_NOTADB); SQLITE_OK,
    // SQLITE_ROW and SQLITE_DONE lie outside, being no errors.
    for (int code = SQLITE_ERROR; code <= SQLITE_NOTADB; ++code) {
        const QString told = SqliteErrorText(code);
        EXPECT_NE(told, QString::fromUtf8(sqlite3_errstr(code))) << code;
        EXPECT_FALSE(told.isEmpty()) << code;
    }
    // An extended code keeps its primary code in the low byte: SQLITE_CONSTRAINT_CHECK is 275 = 19
    // + 256, so it must get the text of SQLITE_CONSTRAINT, 19.
    EXPECT_EQ(SqliteErrorText(SQLITE_CONSTRAINT_CHECK), SqliteErrorText(SQLITE_CONSTRAINT));
    EXPECT_EQ(SqliteErrorText(SQLITE_BUSY_SNAPSHOT), QStringLiteral("databázi právě používá jiný program"));
    EXPECT_EQ(SqliteErrorText(SQLITE_IOERR_WRITE), SqliteErrorText(SQLITE_IOERR));
}

} // namespace
