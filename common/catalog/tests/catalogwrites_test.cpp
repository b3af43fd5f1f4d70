#include "CatalogFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace {

class CatalogWrites : public CatalogFixture {
protected:
    // Another program's connection changing the file after the open.
    void ChangeElsewhere(const char* sql)
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(other);
    }

    qlonglong Tiles() { return Scalar(QStringLiteral("SELECT count(*) FROM tl_Tile")).toLongLong(); }
};

struct RefusedValueCase {
    const char* name;
    CatalogRecord record;
    // A part of the Czech refusal, after the tile's name.
    const char* says;
};

void PrintTo(const RefusedValueCase& c, std::ostream* out) { *out << c.name; }

class RefusedValue : public CatalogWrites, public ::testing::WithParamInterface<RefusedValueCase> {};

// A value the form would not keep, or a project file could not carry, does
// not enter the catalogue by any writer: the add and the overwrite are
// refused in Czech, naming the tile and the value, and nothing is written.
TEST_P(RefusedValue, IsRefusedNamingTheTileAndWritesNothing)
{
    CatalogRecord record{{QStringLiteral("Title1"), QStringLiteral("Dlažba")}};
    record.insert(record.end(), GetParam().record.begin(), GetParam().record.end());
    EXPECT_FALSE(database.InsertRow(QStringLiteral("tl_Tile"), record));
    EXPECT_TRUE(database.LastError().startsWith(QStringLiteral("Nelze zapsat dlaždici „Dlažba“: ")))
        << database.LastError().toStdString();
    EXPECT_TRUE(database.LastError().contains(QString::fromUtf8(GetParam().says))) << database.LastError().toStdString();
    EXPECT_EQ(Tiles(), 0);

    const int32_t id = Insert(QStringLiteral("tl_Tile"), {{QStringLiteral("Title1"), QStringLiteral("Dlažba")}});
    EXPECT_FALSE(database.UpdateRows(QStringLiteral("tl_Tile"), record, QStringLiteral("ID"), id));
    EXPECT_TRUE(database.LastError().contains(QString::fromUtf8(GetParam().says))) << database.LastError().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tl_Tile WHERE Price1 IS NULL AND Title2 IS NULL")), 1);
}

const double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedValue,
    ::testing::Values(
        // Was "The value inf does not fit the column Price1.", in English.
        RefusedValueCase{"AnInfinitePrice", {{QStringLiteral("Price1"), kInfinity}}, "Hodnota inf se nevejde do sloupce Price1."},
        RefusedValueCase{"APriceNoFloatHolds", {{QStringLiteral("Price1"), 1e308}}, "Price1"},
        RefusedValueCase{"ANaNPrice", {{QStringLiteral("Price2"), std::nan("")}}, "Price2"},
        RefusedValueCase{"ANegativePrice", {{QStringLiteral("Price1"), -5.0}}, "Cena -5 ve sloupci Price1 je mimo rozsah 0 až 100000."},
        RefusedValueCase{"APriceAboveTheForms", {{QStringLiteral("Price3"), 100000.5}}, "Price3 je mimo rozsah"},
        RefusedValueCase{"AStartOfHeadingInATitle", {{QStringLiteral("Title2"), QStringLiteral("A\x01" "B")}},
                         "Text sloupce Title2 obsahuje znak U+0001 na místě 2"},
        RefusedValueCase{"AnEscapeInADescription", {{QStringLiteral("Description1"), QStringLiteral("\x1b[31m")}},
                         "znak U+001B"},
        RefusedValueCase{"ANulInATitle", {{QStringLiteral("Title2"), QString(QStringLiteral("AB")).insert(1, QChar(0))}},
                         "znak U+0000 na místě 2"},
        RefusedValueCase{"ALoneSurrogate", {{QStringLiteral("Title2"), QString(QChar(0xD800))}}, "znak U+D800"},
        RefusedValueCase{"ANonCharacter", {{QStringLiteral("Currency1"), QString(QChar(0xFFFF))}}, "znak U+FFFF"},
        RefusedValueCase{"ATitleOfAQuarterMillionCharacters", {{QStringLiteral("Title2"), QString(250000, u'x')}},
                         "Text sloupce Title2 má 250000 znaků, databáze dlaždic jich drží nejvýše 255."},
        RefusedValueCase{"ADeliveryTimeNoIntegerHolds", {{QStringLiteral("DeliveryTime"), 40000}},
                         "Hodnota 40000 se nevejde do sloupce DeliveryTime."}),
    [](const auto& info) { return std::string(info.param.name); });

// Tabs, line ends and characters beyond the basic plane are texts a project
// file carries: they are stored as they are.
TEST_F(CatalogWrites, TextsAProjectFileCarriesAreStoredAsTheyAre)
{
    const QString text = QStringLiteral("Řádek\tdruhý\r\ntřetí \U0001F600");
    Insert(QStringLiteral("tl_Tile"), {{QStringLiteral("Title1"), text}});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Title1 FROM tl_Tile")).toString(), text);
}

// A table whose numbers have reached the last id the programs hold takes
// no more rows: the next id would be read back as another record's.
TEST_F(CatalogWrites, AnAddPastTheLastIdIsRefusedNamingTheTile)
{
    ChangeElsewhere("INSERT INTO tl_Tile (ID, Title1) VALUES (2147483647, 'Poslední');");
    EXPECT_FALSE(database.InsertRow(QStringLiteral("tl_Tile"), {{QStringLiteral("Title1"), QStringLiteral("Nová")}}));
    EXPECT_EQ(database.LastError(),
              QStringLiteral("Databáze „%1“ nemá pro dlaždici „Nová“ volné číslo záznamu: tabulka tl_Tile už čísla do "
                             "2147483647 spotřebovala; zápis byl vrácen a nic z něj nebylo uloženo.")
                  .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(Tiles(), 1);
}

struct OtherWriteCase {
    const char* name;
    // What another program adds to the file after the open.
    const char* elsewhere;
    // Whether the write is an overwrite of the first tile, else an add.
    bool overwrite;
};

void PrintTo(const OtherWriteCase& c, std::ostream* out) { *out << c.name; }

class DatabaseDidOtherwise : public CatalogWrites, public ::testing::WithParamInterface<OtherWriteCase> {};

// Every write reads back what it wrote: a database that did otherwise (its
// file changed by another program after the open) gets the write taken
// back, and the user reads in Czech which tile was not stored, never a
// success.
TEST_P(DatabaseDidOtherwise, TakesTheWriteBackAndSaysSo)
{
    const int32_t first = Insert(QStringLiteral("tl_Tile"), {{QStringLiteral("Title1"), QStringLiteral("První")}});
    Insert(QStringLiteral("tl_Tile"), {{QStringLiteral("Title1"), QStringLiteral("Druhá")}});
    ChangeElsewhere(GetParam().elsewhere);
    const CatalogRecord record{{QStringLiteral("Title1"), QStringLiteral("Nová")},
                               {QStringLiteral("Price1"), 12.5}};
    const bool written = GetParam().overwrite
                             ? database.UpdateRows(QStringLiteral("tl_Tile"), record, QStringLiteral("ID"), first)
                             : database.InsertRow(QStringLiteral("tl_Tile"), record).has_value();
    EXPECT_FALSE(written);
    EXPECT_EQ(database.LastError(),
              QStringLiteral("Databáze „%1“ neuložila dlaždici „Nová“ tak, jak program zapsal; zápis byl vrácen a nic z "
                             "něj nebylo uloženo.")
                  .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Title1, '|') FROM (SELECT Title1 FROM tl_Tile ORDER BY ID)"))
                  .toString(),
              QStringLiteral("První|Druhá"));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DatabaseDidOtherwise,
    ::testing::Values(
        OtherWriteCase{"AnAddThatDeletesItsRow",
                       "CREATE TRIGGER gone AFTER INSERT ON tl_Tile BEGIN DELETE FROM tl_Tile WHERE ID = NEW.ID; END;",
                       false},
        OtherWriteCase{"AnAddThatChangesItsValues",
                       "CREATE TRIGGER other AFTER INSERT ON tl_Tile BEGIN UPDATE tl_Tile SET Price1 = 1 "
                       "WHERE ID = NEW.ID; END;",
                       false},
        OtherWriteCase{"AnAddThatReplacesAnotherTile",
                       "CREATE TRIGGER replace_other AFTER INSERT ON tl_Tile BEGIN DELETE FROM tl_Tile "
                       "WHERE Title1 = 'Druhá'; UPDATE tl_Tile SET Price1 = 2 WHERE ID = NEW.ID; END;",
                       false},
        OtherWriteCase{"AnOverwriteThatIsIgnored",
                       "CREATE TRIGGER keep BEFORE UPDATE ON tl_Tile BEGIN SELECT RAISE(IGNORE); END;", true},
        OtherWriteCase{"AnOverwriteThatIsUndone",
                       "CREATE TRIGGER undo AFTER UPDATE ON tl_Tile BEGIN UPDATE tl_Tile SET Title1 = OLD.Title1, "
                       "Price1 = OLD.Price1 WHERE ID = NEW.ID; END;",
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
