#include "BuildPaths.h"
#include "CatalogDatabase.h"
#include "CatalogReadFailure.h"
#include "CatalogSchema.h"
#include "CatalogTileRow.h"
#include "DatabaseFile.h"
#include "HostileCatalogue.h"
#include "KilledWriter.h"
#include "OlderCatalogueBuilder.h"
#include "SqliteOlderCatalogue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <functional>

using OpenResult = CatalogDatabase::OpenResult;
using Sharing = CatalogDatabase::Sharing;

namespace {

struct HostileCase {
    std::string name;
    // The SQL that makes the sample hostile, or a change of its bytes.
    QString sql;
    std::function<void(const QString&)> damage;
    // A part of the Czech refusal.
    QString says;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

std::vector<HostileCase> HostileCases()
{
    std::vector<HostileCase> cases;
    QStringList tables;
    for (const CatalogTable& table : CatalogTables())
        tables << table.name;
    tables << QStringLiteral("db_Password");
    for (const QString& table : tables) {
        cases.push_back({"AViewInPlaceOf_" + table.toStdString(), hostile::ViewInPlaceOf(table), {},
                         QStringLiteral("pohled ") + table});
    }
    const QString tileView = QStringLiteral("ALTER TABLE tl_Tile RENAME TO tiles; CREATE VIEW tl_Tile AS ");
    cases.push_back({"AnEndlessRecursiveView",
                     tileView + "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                "SELECT tiles.* FROM r, tiles;",
                     {}, QStringLiteral("pohled tl_Tile")});
    cases.push_back({"AViewOfHugeValues", tileView + "SELECT *, randomblob(400000000) AS Huge FROM tiles;", {},
                     QStringLiteral("pohled tl_Tile")});
    cases.push_back({"AnAfterUpdateTriggerDeletingEverything",
                     "CREATE TRIGGER wipe AFTER UPDATE ON tl_Tile BEGIN DELETE FROM tl_Tile; DELETE FROM tl_Serie; "
                     "DELETE FROM tl_Family; DELETE FROM tl_Brand; END;",
                     {}, QStringLiteral("spoušť wipe")});
    cases.push_back({"AnAfterInsertTriggerKeepingOneTile",
                     "CREATE TRIGGER keep_one AFTER INSERT ON tl_Tile BEGIN DELETE FROM tl_Tile WHERE ID <> NEW.ID; "
                     "END;",
                     {}, QStringLiteral("spoušť keep_one")});
    cases.push_back({"AnAfterInsertTriggerAddingMillionsOfRows",
                     "CREATE TRIGGER grow AFTER INSERT ON tl_Tile BEGIN INSERT INTO tl_Brand (Note) SELECT 'x' "
                     "FROM tl_Tile a, tl_Tile b, tl_Tile c, tl_Tile d, tl_Tile e; END;",
                     {}, QStringLiteral("spoušť grow")});
    cases.push_back({"ABeforeUpdateTriggerRaising",
                     "CREATE TRIGGER refuse BEFORE UPDATE ON tl_Tile BEGIN SELECT RAISE(ABORT, 'uloženo'); END;", {},
                     QStringLiteral("spoušť refuse")});
    cases.push_back({"ALoopingTrigger",
                     "CREATE TRIGGER again AFTER UPDATE ON tl_Brand BEGIN UPDATE tl_Brand SET Note = Note || 'x' "
                     "WHERE ID = NEW.ID; END;",
                     {}, QStringLiteral("spoušť again")});
    cases.push_back({"TriggersAndViewsAreAllNamed",
                     "CREATE VIEW extra AS SELECT 1; CREATE TRIGGER wipe AFTER DELETE ON tl_Gloss BEGIN "
                     "DELETE FROM tl_Tile; END;",
                     {}, QStringLiteral("spoušť wipe, pohled extra")});
    cases.push_back({"AVirtualTableInPlaceOfATable",
                     "ALTER TABLE tl_Gloss RENAME TO glosses; CREATE VIRTUAL TABLE tl_Gloss USING fts5(ID, Gloss1, "
                     "Gloss2, Gloss3, Gloss4, Gloss5);",
                     {}, QStringLiteral("jinak, než ho definuje šablona databáze dlaždic")});
    cases.push_back({"AComputedColumn",
                     "ALTER TABLE tl_Brand ADD COLUMN Huge TEXT GENERATED ALWAYS AS (zeroblob(100000000)) VIRTUAL;",
                     {}, QStringLiteral("tabulku tl_Brand jinak, než ho definuje šablona databáze dlaždic: má navíc „Huge TEXT GENERATED")});
    cases.push_back({"AMissingColumn", "ALTER TABLE tl_Serie DROP COLUMN Serie3;", {},
                     QStringLiteral("tabulku tl_Serie jinak, než ho definuje šablona databáze dlaždic: chybí jí „Serie3")});
    cases.push_back({"AMissingTable", "DROP TABLE tl_Lighting;", {}, QStringLiteral("nemá tabulku tl_Lighting")});
    cases.push_back({"ADamagedTilePage", QString(), hostile::DamageTilePage, QStringLiteral("je poškozená")});
    // A maker's own definition of a table, however its columns are named:
    // each would change what the programs' writes do or their reads find.
    const QString tileDiffers = QStringLiteral("tabulku tl_Tile jinak, než ho definuje šablona databáze dlaždic");
    const QString serieColumn = QStringLiteral("SerieID +INTEGER REFERENCES tl_Serie \\(ID\\)");
    cases.push_back({"AUniqueSerieReplacingAnotherTile",
                     hostile::TableRedefined(QStringLiteral("tl_Tile"), serieColumn,
                                             QStringLiteral("SerieID INTEGER UNIQUE ON CONFLICT REPLACE")),
                     {}, tileDiffers + QStringLiteral(": má „SerieID INTEGER UNIQUE ON CONFLICT REPLACE“")});
    cases.push_back({"AUniqueSerieIgnoringTheNewTile",
                     hostile::TableRedefined(QStringLiteral("tl_Tile"), QStringLiteral("Geometry +BLOB"),
                                             QStringLiteral("Geometry BLOB, UNIQUE (SerieID) ON CONFLICT IGNORE")),
                     {}, tileDiffers + QStringLiteral(": má navíc „UNIQUE ( SerieID ) ON CONFLICT IGNORE“")});
    cases.push_back({"ANotNullTitleDroppingTheEdit",
                     hostile::TableRedefined(QStringLiteral("tl_Tile"), QStringLiteral("Title1 +TEXT"),
                                             QStringLiteral("Title1 TEXT NOT NULL ON CONFLICT IGNORE")),
                     {}, tileDiffers});
    cases.push_back({"APrimaryKeyReplacingOnConflict",
                     hostile::TableRedefined(QStringLiteral("tl_Brand"), QStringLiteral("PRIMARY KEY AUTOINCREMENT"),
                                             QStringLiteral("PRIMARY KEY ON CONFLICT REPLACE AUTOINCREMENT")),
                     {}, QStringLiteral("tabulku tl_Brand jinak")});
    cases.push_back({"ALanguageTableWithoutRowid",
                     hostile::TableRedefined(QStringLiteral("tl_Language"), QStringLiteral("Code +INTEGER\\n\\);"),
                                             QStringLiteral("Code INTEGER PRIMARY KEY) WITHOUT ROWID;")),
                     {}, QStringLiteral("tabulku tl_Language jinak")});
    cases.push_back({"ABrandTableWithoutRowid",
                     hostile::TableRedefined(QStringLiteral("tl_Brand"), QStringLiteral(" AUTOINCREMENT"), QString())
                         .replace(QStringLiteral("\n);"), QStringLiteral("\n) WITHOUT ROWID;")),
                     {}, QStringLiteral("tabulku tl_Brand jinak")});
    cases.push_back({"ATileTableWithoutRowid",
                     hostile::TableRedefined(QStringLiteral("tl_Tile"), QStringLiteral(" AUTOINCREMENT"), QString())
                         .replace(QStringLiteral("\n);"), QStringLiteral("\n) WITHOUT ROWID;")),
                     {}, QStringLiteral("tabulku tl_Tile jinak")});
    cases.push_back({"AnUnknownCollation",
                     hostile::DefinitionEdited(QStringLiteral("tl_Tile"), QStringLiteral("Title1       TEXT"),
                                               QStringLiteral("Title1 TEXT COLLATE maker_order")),
                     {}, QStringLiteral("má „Title1 TEXT COLLATE maker_order CHECK")});
    cases.push_back({"AKnownCollationOfItsOwn",
                     hostile::DefinitionEdited(QStringLiteral("tl_Brand"), QStringLiteral("ShortName     TEXT"),
                                               QStringLiteral("ShortName TEXT COLLATE NOCASE")),
                     {}, QStringLiteral("má „ShortName TEXT COLLATE NOCASE CHECK")});
    cases.push_back({"ALengthLimitOfItsOwn",
                     hostile::DefinitionEdited(QStringLiteral("tl_Brand"), QStringLiteral("length(ShortName) <= 255"),
                                               QStringLiteral("length(ShortName) <= 250000")),
                     {}, QStringLiteral("tabulku tl_Brand jinak")});
    cases.push_back({"AUniqueIndexOfItsOwn", "CREATE UNIQUE INDEX one_per_code ON tl_Language (Code);", {},
                     QStringLiteral("nemá: index one_per_code")});
    cases.push_back({"ATableOfItsOwn", "CREATE TABLE extra (x);", {}, QStringLiteral("nemá: tabulka extra")});
    cases.push_back({"AMissingIndex", "DROP INDEX tl_Tile_SerieID;", {}, QStringLiteral("nemá index tl_Tile_SerieID")});
    // Values no writer of the programs stores: the verdict is the same on a
    // read-only connection as on one that may write.
    const QString firstTile = QStringLiteral(" WHERE ID = (SELECT min(ID) FROM tl_Tile);");
    cases.push_back({"ABlobSerieId", "UPDATE tl_Tile SET SerieID = x'01'" + firstTile, {},
                     QStringLiteral("ve sloupci SerieID hodnotu, jakou šablona databáze dlaždic nepřipouští (typ INTEGER)")});
    cases.push_back({"ATextPrice", "UPDATE tl_Tile SET Price1 = 'levně'" + firstTile, {},
                     QStringLiteral("ve sloupci Price1")});
    cases.push_back({"ATitleLongerThanTheSchemaHolds", "UPDATE tl_Tile SET Title1 = printf('%.*c', 256, 'x')" + firstTile,
                     {}, QStringLiteral("ve sloupci Title1 hodnotu, jakou šablona databáze dlaždic nepřipouští (CHECK")});
    cases.push_back({"BrandNamesOfAQuarterMillionCharacters",
                     "UPDATE tl_Brand SET ShortName = printf('%.*c', 250000, 'x');", {},
                     QStringLiteral("ve sloupci ShortName")});
    cases.push_back({"ABrandNameOfAMegabyteOnEveryTile", "UPDATE tl_Brand SET ShortName = printf('%.*c', 1000000, 'x');",
                     {}, QStringLiteral("obsahuje hodnotu delší, než databáze dlaždic dovoluje")});
    cases.push_back({"ADescriptionPastTheLimitAfterSomeTiles",
                     "UPDATE tl_Tile SET Description1 = printf('%.*c', 300000, 'x') "
                     "WHERE ID = (SELECT ID FROM tl_Tile ORDER BY rowid LIMIT 1 OFFSET 10);",
                     {}, QStringLiteral("obsahuje hodnotu delší, než databáze dlaždic dovoluje")});
    cases.push_back({"AByteColumnPastItsRange", "UPDATE tl_Lighting SET ColorTilesRed = 300;", {},
                     QStringLiteral("ve sloupci ColorTilesRed")});
    // Ids and references past what the programs' 32-bit id holds: read
    // cut, one tile's id is another's.
    const QString otherTile = QStringLiteral(" WHERE ID = (SELECT max(ID) FROM tl_Tile);");
    cases.push_back({"ATileIdPastThirtyTwoBits", "UPDATE tl_Tile SET ID = 4294967297" + otherTile, {},
                     QStringLiteral("v tabulce tl_Tile v řádku 4294967297 ve sloupci ID hodnotu")});
    cases.push_back({"ABrandReferencePastThirtyTwoBits", "UPDATE tl_Family SET BrandID = 4294967298;", {},
                     QStringLiteral("v tabulce tl_Family v řádku 1 ve sloupci BrandID hodnotu")});
    cases.push_back({"ANegativeSerieReference", "UPDATE tl_Tile SET SerieID = -1" + firstTile, {},
                     QStringLiteral("ve sloupci SerieID hodnotu, jakou šablona databáze dlaždic nepřipouští (celé "
                                    "číslo od 0 do 2147483647)")});
    cases.push_back({"ANegativeTileId", "UPDATE tl_Tile SET ID = -5" + otherTile, {},
                     QStringLiteral("v řádku -5 ve sloupci ID hodnotu, jakou šablona databáze dlaždic nepřipouští "
                                    "(celé číslo od 1 do 2147483647)")});
    cases.push_back({"ALanguageCodePastThirtyTwoBits", "UPDATE tl_Language SET Code = 2147483648;", {},
                     QStringLiteral("ve sloupci Code")});
    cases.push_back({"ATileCounterPastThirtyTwoBits",
                     "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'tl_Tile';", {},
                     QStringLiteral("v tabulce sqlite_sequence v řádku tl_Tile ve sloupci seq")});
    cases.push_back({"ACounterAtTheLastId", "UPDATE sqlite_sequence SET seq = 2147483647 WHERE name = 'tl_Brand';",
                     {}, QStringLiteral("v řádku tl_Brand ve sloupci seq")});
    // A text hidden behind a NUL, where SQLite's length() stops counting.
    cases.push_back({"ATitleHiddenBehindANul",
                     "UPDATE tl_Tile SET Title1 = 'Bílá' || char(0) || printf('%.*c', 250000, 'a')" + firstTile, {},
                     QStringLiteral("ve sloupci Title1 hodnotu, jakou šablona databáze dlaždic nepřipouští (text bez "
                                    "znaku U+0000)")});
    cases.push_back({"ABrandNameWithANul", "UPDATE tl_Brand SET ShortName = 'Keramo' || char(0) || 'b';", {},
                     QStringLiteral("ve sloupci ShortName")});
    // Objects under SQLite's reserved names that SQLite did not make.
    cases.push_back({"AUniqueIndexUnderAReservedName",
                     "PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES ('index', 'sqlite_hidden', "
                     "'tl_Tile', (SELECT max(rootpage) FROM sqlite_master) + 1, "
                     "'CREATE UNIQUE INDEX sqlite_hidden ON tl_Tile(Price1)'); PRAGMA writable_schema = OFF;",
                     {}, QStringLiteral("nemá: index sqlite_hidden")});
    cases.push_back({"ATableUnderAReservedName",
                     "PRAGMA writable_schema = ON; UPDATE sqlite_master SET name = 'sqlite_extra', "
                     "tbl_name = 'sqlite_extra', sql = 'CREATE TABLE sqlite_extra(x)' WHERE name = 'tl_Language'; "
                     "PRAGMA writable_schema = OFF;",
                     {}, QStringLiteral("tabulka sqlite_extra")});
    cases.push_back({"ASequenceTableOfItsOwnDefinition",
                     hostile::DefinitionEdited(QStringLiteral("sqlite_sequence"), QStringLiteral("(name,seq)"),
                                               QStringLiteral("(name,seq,extra)")),
                     {}, QStringLiteral("tabulka sqlite_sequence")});
    cases.push_back({"ATriggerUnderAReservedName",
                     "PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES ('trigger', 'sqlite_wipe', "
                     "'tl_Tile', 0, 'CREATE TRIGGER sqlite_wipe AFTER INSERT ON tl_Tile BEGIN DELETE FROM tl_Tile; "
                     "END'); PRAGMA writable_schema = OFF;",
                     {}, QStringLiteral("spoušť sqlite_wipe")});
    // Lighting handed to the host's material as it is.
    for (const char* factor : {"Ambient", "Diffuse", "Mirror", "Lustre"}) {
        cases.push_back({std::string("ALighting") + factor + "PastTheFloatRange",
                         QStringLiteral("UPDATE tl_Lighting SET %1 = 1e308;").arg(QLatin1String(factor)), {},
                         QStringLiteral("ve sloupci %1 hodnotu, jakou šablona databáze dlaždic nepřipouští (číslo od "
                                        "0 do 1)")
                             .arg(QLatin1String(factor))});
    }
    cases.push_back({"ANegativeAmbient", "UPDATE tl_Lighting SET Ambient = -0.5;", {}, QStringLiteral("ve sloupci Ambient")});
    // A WAL holds what a writer left: the refusal leaves the file's own
    // bytes as they were, the WAL beside it.
    cases.push_back({"ATriggerInAWal", QString(),
                     [](const QString& path) {
                         hostile::InWal(path, QStringLiteral("CREATE TRIGGER wal_wipe AFTER INSERT ON tl_Tile BEGIN "
                                                             "DELETE FROM tl_Tile; END;"));
                     },
                     QStringLiteral("spoušť wal_wipe")});
    cases.push_back({"APageOnlyThePageCheckFinds", QString(), hostile::AddUnusedPage, QStringLiteral("je poškozená")});
    return cases;
}

class HostileCatalogue : public ::testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("hostile.mdb"));
        hostile::MakeFromSample(path, GetParam().sql.isEmpty() ? QStringLiteral("SELECT 1") : GetParam().sql);
        if (GetParam().damage)
            GetParam().damage(path);
    }

    QTemporaryDir folder;
    QString path;
};

// A file from a maker that the programs must not use is refused at the open
// in every sharing, in Czech naming what is wrong, and the open leaves it
// as it was.
TEST_P(HostileCatalogue, IsRefusedInCzechAndLeftAsItWas)
{
    const QByteArray before = hostile::FileHash(path);
    for (const Sharing sharing : {Sharing::ReadOnly, Sharing::Shared, Sharing::Exclusive}) {
        CatalogDatabase database;
        EXPECT_EQ(database.Open(path, QString(), sharing), OpenResult::Failed) << int(sharing);
        EXPECT_TRUE(database.LastError().contains(GetParam().says)) << database.LastError().toStdString();
        EXPECT_FALSE(database.IsOpen());
    }
    EXPECT_EQ(hostile::FileHash(path), before);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileCatalogue, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return info.param.name; });

// A refusal says the file was not changed only when its bytes were not: an
// interrupted write left in a journal beside a refused file is rolled back
// by the open, and the refusal says so.
TEST(HostileCatalogueWithAJournal, TheRefusalSaysTheJournalWasRolledBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.mdb"));
    hostile::MakeFromSample(path, QStringLiteral("CREATE TRIGGER wipe AFTER DELETE ON tl_Gloss BEGIN "
                                                 "DELETE FROM tl_Tile; END;"));
    KillWriterInTheMiddle(path, QStringLiteral("tl_Tile"), QStringLiteral("Title1"));
    ASSERT_TRUE(HasHotJournal(path));
    CatalogDatabase database;
    EXPECT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Failed);
    EXPECT_TRUE(database.LastError().contains(QStringLiteral("spoušť wipe")));
    EXPECT_TRUE(database.LastError().endsWith(QStringLiteral("Nedokončený zápis, který u ní zůstal v žurnálu, byl "
                                                             "přitom vrácen; jinak nebyla změněna.")))
        << database.LastError().toStdString();
    EXPECT_FALSE(HasHotJournal(path));
}

class CatalogueReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("tiles.mdb"));
    }

    // Reads every tile's join row; false with the database's reason when the
    // read ends early.
    bool ReadAllTiles(CatalogDatabase& database, int& rows)
    {
        QSqlQuery query(database.Connection());
        query.setForwardOnly(true);
        if (!database.Prepare(query, CatalogTileJoinSql(1, TileLookupRows::Optional)) || !database.Run(query))
            return false;
        CatalogTileRowReader reader;
        rows = 0;
        while (query.next()) {
            reader.Read(query);
            ++rows;
        }
        return database.ReadToEnd(query);
    }

    QTemporaryDir folder;
    QString path;
};

struct LongValueCase {
    const char* name;
    QString sql;
};

class LongValue : public CatalogueReads, public ::testing::WithParamInterface<LongValueCase> {};

// A value longer than a catalogue holds in a column the template sets no
// length for (a text too long is refused at the open) is not read at all:
// the read stops in Czech instead of taking memory by the gigabyte or
// showing the tiles read before it as the whole catalogue.
TEST_P(LongValue, StopsTheReadInCzech)
{
    hostile::MakeFromSample(path, GetParam().sql);
    CatalogDatabase database;
    ASSERT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Opened)
        << database.LastError().toStdString();
    int rows = 0;
    EXPECT_FALSE(ReadAllTiles(database, rows));
    EXPECT_EQ(database.LastError(),
              QStringLiteral("Databáze „%1“ obsahuje hodnotu delší, než databáze dlaždic dovoluje.").arg(path));
}

INSTANTIATE_TEST_SUITE_P(
    Values, LongValue,
    ::testing::Values(
        LongValueCase{"AGeometryPastTheLimit",
                      "UPDATE tl_Tile SET Geometry = zeroblob(300000) "
                      "WHERE ID = (SELECT ID FROM tl_Tile ORDER BY rowid LIMIT 1 OFFSET 5);"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueReads, TheSampleOpensAndReadsWhole)
{
    hostile::MakeFromSample(path, QStringLiteral("SELECT 1"));
    CatalogDatabase database;
    ASSERT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Opened)
        << database.LastError().toStdString();
    int rows = 0;
    EXPECT_TRUE(ReadAllTiles(database, rows)) << database.LastError().toStdString();
    EXPECT_EQ(rows, 20);
}

// A statement that would run for ever (here one the test makes itself)
// stops at its time limit, in Czech.
TEST_F(CatalogueReads, AStatementPastItsTimeLimitStopsInCzech)
{
    hostile::MakeFromSample(path, QStringLiteral("SELECT 1"));
    CatalogDatabase database;
    ASSERT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Opened);
    database.SetStatementLimit(200);
    QSqlQuery endless(database.Connection());
    ASSERT_TRUE(database.Prepare(endless, QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                                                         "SELECT n + 1 FROM r) SELECT count(*) FROM r")));
    EXPECT_FALSE(database.Run(endless) && endless.next());
    database.ReadToEnd(endless);
    EXPECT_EQ(database.LastError(), CatalogReadFailure(path, SQLITE_INTERRUPT));
}

// The importer's stop ends a read that is running; a write it leaves to
// finish, so that a transaction is never rolled back from under the work
// done before.
TEST_F(CatalogueReads, TheStopFlagEndsAReadButNotAWrite)
{
    hostile::MakeFromSample(path, QStringLiteral("SELECT 1"));
    std::atomic<bool> stop{true};
    CatalogDatabase database;
    database.SetStopFlag(&stop);
    stop = false;
    ASSERT_EQ(database.Open(path, QString(), Sharing::Shared), OpenResult::Opened);
    stop = true;
    QSqlQuery write(database.Connection());
    ASSERT_TRUE(database.Prepare(write, QStringLiteral("INSERT INTO tl_Gloss (Gloss1) WITH RECURSIVE r(n) AS "
                                                       "(SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT 20000) "
                                                       "SELECT 'g' || n FROM r")));
    EXPECT_TRUE(database.Run(write)) << database.LastError().toStdString();
    QSqlQuery endless(database.Connection());
    ASSERT_TRUE(database.Prepare(endless, QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                                                         "SELECT n + 1 FROM r) SELECT count(*) FROM r")));
    EXPECT_FALSE(database.Run(endless) && endless.next());
    database.ReadToEnd(endless);
    EXPECT_EQ(database.LastError(), CatalogReadStopped(path));
}

// Another program writing the catalogue, steered by the test rather than
// by the clock: it takes the file's write lock when SQLite lets it at
// once, holds it until told, and never waits.
class SteeredWriter
{
public:
    explicit SteeredWriter(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_connection, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~SteeredWriter()
    {
        LetGo();
        sqlite3_close(m_connection);
    }
    SteeredWriter(const SteeredWriter&) = delete;
    SteeredWriter& operator=(const SteeredWriter&) = delete;

    // Whether the writer now holds the lock that keeps every reader out.
    bool TakeWriteLock()
    {
        LetGo();
        m_holding = sqlite3_exec(m_connection, "BEGIN EXCLUSIVE; INSERT INTO tl_Gloss (Gloss1) VALUES ('w');",
                                 nullptr, nullptr, nullptr)
                    == SQLITE_OK;
        if (!m_holding)
            sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
        return m_holding;
    }
    void LetGo()
    {
        if (m_holding)
            sqlite3_exec(m_connection, "COMMIT", nullptr, nullptr, nullptr);
        m_holding = false;
    }

private:
    sqlite3* m_connection = nullptr;
    bool m_holding = false;
};

// A read-only open beside another program writing the catalogue: a writer
// holding its lock at the open makes the open say in Czech that the file
// is in use, after one wait; a writer that comes right after the open
// cannot break into the reads that show the catalogue (they read whole);
// once the event loop has turned, a read that meets the writer's lock says
// in Czech that the file is in use, never SQLite's English.
TEST_F(CatalogueReads, ReadOnlyOpensBesideAWriterReadOrSayInUse)
{
    hostile::MakeFromSample(path, QStringLiteral("SELECT 1"));
    SteeredWriter writer(path);
    int rows = 0;
    {
        ASSERT_TRUE(writer.TakeWriteLock());
        // The bound the open promises: one lock wait and the reads' own time.
        QDeadlineTimer oneWait(kLockWaitMilliseconds + 2000);
        CatalogDatabase database;
        EXPECT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::InUse);
        EXPECT_FALSE(oneWait.hasExpired());
        EXPECT_EQ(database.LastError(), CatalogInUseMessage(path));
        writer.LetGo();
    }
    CatalogDatabase database;
    ASSERT_EQ(database.Open(path, QString(), Sharing::ReadOnly), OpenResult::Opened)
        << database.LastError().toStdString();
    writer.TakeWriteLock();
    EXPECT_TRUE(ReadAllTiles(database, rows)) << database.LastError().toStdString();
    EXPECT_EQ(rows, 20);
    writer.LetGo();

    QCoreApplication::processEvents();
    ASSERT_TRUE(writer.TakeWriteLock());
    EXPECT_FALSE(ReadAllTiles(database, rows));
    EXPECT_EQ(database.LastError(), CatalogInUseMessage(path));
}

// The older catalogue is a file from outside too: the conversion's reader
// refuses a view or a trigger, and damaged pages, before it reads a row.
struct OlderHostileCase {
    const char* name;
    const char* sql;
    QString says;
};

class OlderHostile : public ::testing::TestWithParam<OlderHostileCase> {};

TEST_P(OlderHostile, IsRefusedInCzech)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("older.mdb"));
    {
        OlderCatalogueBuilder builder(path);
        builder.Execute(QString::fromUtf8(GetParam().sql));
    }
    const QByteArray before = hostile::FileHash(path);
    SqliteOlderCatalogue catalogue;
    EXPECT_EQ(catalogue.Open(path), SqliteOlderCatalogue::OpenResult::NotOlderCatalogue);
    EXPECT_TRUE(catalogue.LastError().contains(GetParam().says)) << catalogue.LastError().toStdString();
    EXPECT_EQ(hostile::FileHash(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OlderHostile,
    ::testing::Values(
        OlderHostileCase{"AnEndlessViewInPlaceOfTheTiles",
                         "ALTER TABLE tblFliesen RENAME TO tiles; CREATE VIEW tblFliesen AS WITH RECURSIVE r(n) AS "
                         "(SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT tiles.* FROM r, tiles;",
                         QStringLiteral("pohled tblFliesen")},
        OlderHostileCase{"AViewInPlaceOfTheMakers",
                         "ALTER TABLE tblHersteller RENAME TO makers; CREATE VIEW tblHersteller AS SELECT * FROM makers;",
                         QStringLiteral("pohled tblHersteller")},
        OlderHostileCase{"ATrigger",
                         "CREATE TRIGGER wipe AFTER INSERT ON tblSerie BEGIN DELETE FROM tblFliesen; END;",
                         QStringLiteral("spoušť wipe")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
