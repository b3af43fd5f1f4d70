/*
 * Writes small SQLite catalogue files, opens them in a document and checks what the catalogue bar
 * makes of them: the items and states of the four linked boxes (database, brand, family, series),
 * the tiles loaded and visible, and the messages shown. The file has to exist before
 * OpenCatalogue, which registers the database and then reloads the bar. A user's choice is played
 * by Choose, which sets a box of the frame and calls the document's handler. Other cases alter
 * single tiles, the schema or the file itself to see what is left out or refused. The last test
 * sorts names and ids with no document at all.
 */
#include "doc/tests/CatalogueDocumentFixture.h"
#include "doc/DocumentParts.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueNames.h"
#include "tile/CAreaTile.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <map>
#include <string>

namespace {

using Box = ICatalogueBar::CatalogueBox;

class CatalogueBarsTest : public testing::Test, public CatalogueDocumentFixture
{
protected:
    // Opens the catalogue as the database manager does, then the bar.
    void OpenCatalogue(const QString& name)
    {
        // The order matters: the bar lists the databases already open, so the database is added
        // before the bars are reloaded.
        AddOpenDatabase(name);
        doc.Catalogue().ReloadCatalogueBars(0);
    }

    // The enum value is the index into the frame's boxes, so the order of CatalogueBox has to
    // match that array.
    const FakeDocumentFrame::Box& BoxOf(Box box) const { return f.frame.boxes[int(box)]; }

    // Lists a brand once if at least one of its tiles is visible, in the order of the tile list.
    // Hidden tiles stay in the list, so the visible flag has to be tested.
    QStringList VisibleBrands() const
    {
        QStringList brands;
        for (const CAreaTile* tile = doc.Catalogue().Tiles().Head(); tile; tile = tile->next) {
            if (tile->visible && !brands.contains(tile->brand))
                brands << tile->brand;
        }
        return brands;
    }

    // Plays the user's choice. The item is set before the handler is called because the handlers
    // take no argument and can learn of the choice only from the box.
    void Choose(Box box, int32_t item)
    {
        f.frame.boxes[int(box)].selected = item;
        switch (box) {
        case Box::Database: doc.Catalogue().OnDatabaseSelected(); break;
        case Box::Brand: doc.Catalogue().OnBrandSelected(); break;
        case Box::Family: doc.Catalogue().OnFamilySelected(); break;
        case Box::Series: doc.Catalogue().OnSeriesSelected(); break;
        }
    }

    // Brands "Beta", "alfa", "Čedič", "Acme", each with two families of one
    // serie and one tile each.
    void MakeCatalogue()
    {
        // Four brands with two families of one tile each give the 8 tiles the tests count on. The
        // object ends with this method, before the document opens the file.
        TestCatalogue catalogue(DatabasePath("tiles"));
        // The brands are not added in their sorted order, so a sorted box cannot come from the
        // order of insertion.
        for (const char* brand : {"Beta", "alfa", "Čedič", "Acme"}) {
            const int32_t id = catalogue.Brand(brand);
            for (const char* family : {"Klasik", "Moderna"}) {
                const int32_t serie = catalogue.Serie(catalogue.Family(id, family), QString(family) + " série");
                catalogue.Tile(serie, QString(brand) + " " + family, "S", 200, 200);
            }
        }
    }
};

// Code value order puts the capitals A (65) and B (66) before the small a (97), and Č (268) last,
// unlike a Czech alphabetical order. The "all" entry is no part of the sorting and stays at item
// 0, so the first brand is item 1.
TEST_F(CatalogueBarsTest, BrandsAreOrderedByCodeValue)
{
    MakeCatalogue();
    OpenCatalogue("tiles");
    EXPECT_EQ(BoxOf(Box::Brand).items, (QStringList{"<všechny značky>", "Acme", "Beta", "alfa", "Čedič"}));
    EXPECT_EQ(BoxOf(Box::Database).items, QStringList{"tiles(1)"});
    EXPECT_TRUE(BoxOf(Box::Database).enabled);
    EXPECT_TRUE(BoxOf(Box::Brand).enabled);
    EXPECT_FALSE(BoxOf(Box::Family).enabled);
    EXPECT_EQ(doc.Catalogue().Tiles().Count(), 8);
    EXPECT_EQ(doc.Catalogue().Tiles().VisibleCount(), 8);
    // Database numbers start at 1, while the items of the database box start at 0.
    EXPECT_EQ(doc.Catalogue().Tiles().Head()->databaseNumber, 1);
}

TEST_F(CatalogueBarsTest, ChoosingABrandShowsItsTilesAndAllShowsEveryTileAgain)
{
    MakeCatalogue();
    OpenCatalogue("tiles");
    // Item 0 means all and item 1 is "Acme", so item 2 is "Beta"; its two families hold one tile
    // each, hence two visible tiles.
    Choose(Box::Brand, 2);
    EXPECT_EQ(VisibleBrands(), QStringList{"Beta"});
    EXPECT_EQ(doc.Catalogue().Tiles().VisibleCount(), 2);
    EXPECT_TRUE(BoxOf(Box::Family).enabled);
    // The series box is already filled here, but it stays disabled until a family is chosen.
    EXPECT_FALSE(BoxOf(Box::Series).enabled);
    EXPECT_EQ(BoxOf(Box::Family).items, (QStringList{"<všechny programy>", "Klasik", "Moderna"}));
    EXPECT_EQ(BoxOf(Box::Series).items, (QStringList{"<všechny série>", "Klasik série", "Moderna série"}))
        << "every series of the brand's families";

    // Item 2 is "Moderna" with a single series of one tile, so choosing that series next cannot
    // narrow the count of 1 any further.
    Choose(Box::Family, 2);
    EXPECT_EQ(doc.Catalogue().Tiles().VisibleCount(), 1);
    EXPECT_TRUE(BoxOf(Box::Series).enabled);
    Choose(Box::Series, 1);
    EXPECT_EQ(doc.Catalogue().Tiles().VisibleCount(), 1);

    // Going back to all brands has to undo the family and series choices too. A family left on
    // item 2 would go on hiding tiles, so its box returns to item 0 and its id to kAllOrNone.
    Choose(Box::Brand, 0);
    EXPECT_EQ(doc.Catalogue().Tiles().VisibleCount(), 8);
    EXPECT_FALSE(BoxOf(Box::Family).enabled);
    EXPECT_FALSE(BoxOf(Box::Series).enabled);
    EXPECT_EQ(BoxOf(Box::Family).selected, 0);
    EXPECT_EQ(doc.Catalogue().Bar().family.id, CQuarnDoc::kAllOrNone);
    EXPECT_GT(f.frame.tilePanelRefreshes, 0);
}

// A position counts the open databases, not the slots: with slots 0 and 5 filled, position 1
// passes over the empty slots 1 to 4 and selects slot 5. Position 2 has no open database left, and
// 32 is outside the range altogether; the two failures have different codes.
TEST_F(CatalogueBarsTest, SelectingCountsOpenSlotsOnly)
{
    DocumentParts::Databases(doc).bySlot[0] = std::make_unique<CTileDatabase>(0, "", "/a.mdb", "a", "1", "a");
    DocumentParts::Databases(doc).bySlot[5] = std::make_unique<CTileDatabase>(5, "", "/b.mdb", "b", "1", "b");
    // The slots are filled by hand here, so the count of open databases has to be set to agree
    // with them.
    DocumentParts::Databases(doc).openCount = 2;
    EXPECT_EQ(doc.Catalogue().SelectDatabase(2), CQuarnDoc::kDatabaseSlotEmpty);
    EXPECT_EQ(doc.Catalogue().SelectDatabase(32), CQuarnDoc::kDatabaseIdOutOfRange);
    EXPECT_EQ(doc.Catalogue().SelectDatabase(1), 0);
    EXPECT_EQ(doc.Databases().activeDatabase, doc.TileDatabases().Database(5));
    EXPECT_EQ(doc.Catalogue().Bar().path, "/b.mdb");
}

TEST_F(CatalogueBarsTest, RemovingTheLastDatabaseLeavesTheBarWithoutOne)
{
    MakeCatalogue();
    OpenCatalogue("tiles");
    ASSERT_EQ(doc.TileDatabases().RemoveDatabase(1), 0);
    // The tiles go with their database at once, before the bar is reloaded.
    EXPECT_EQ(doc.Catalogue().Tiles().Count(), 0);
    doc.Catalogue().ReloadCatalogueBars(0);
    // With no database left the bar falls back to this path. The database box is empty, while the
    // brand box keeps its "all" entry though it is disabled.
    EXPECT_EQ(doc.Catalogue().Bar().path, "fliesen.mdb");
    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        EXPECT_FALSE(BoxOf(box).enabled);
    EXPECT_TRUE(BoxOf(Box::Database).items.isEmpty());
    EXPECT_EQ(BoxOf(Box::Brand).items, QStringList{"<všechny značky>"});
}

TEST_F(CatalogueBarsTest, CatalogueThatCannotBeOpenedLeavesTheBarWithoutADatabase)
{
    MakeCatalogue();
    OpenCatalogue("tiles");
    // The file goes only after a successful opening, so the failure below also has to clear the
    // active database and the 8 tiles loaded from it.
    ASSERT_TRUE(QFile::remove(DatabasePath("tiles")));
    DocumentParts::Databases(doc).activeIndex = 3;
    f.frame.boxes[int(Box::Database)].selected = 0;
    EXPECT_EQ(doc.Catalogue().OpenCatalogue(), -400);
    EXPECT_EQ(f.ui.messageIds().last(), 6u);
    EXPECT_EQ(doc.Databases().activeDatabase, nullptr);
    EXPECT_FALSE(BoxOf(Box::Brand).enabled);
    EXPECT_EQ(doc.Catalogue().Tiles().Count(), 0);
}

TEST_F(CatalogueBarsTest, MalformedGeometryLeavesOnlyThatTileOut)
{
    {
        TestCatalogue catalogue(DatabasePath("tiles"));
        const int32_t serie = catalogue.Serie(catalogue.Family(catalogue.Brand("Acme"), "F"), "S");
        catalogue.Tile(serie, "Dobrá", "1", 100, 100);
        // The length is given because the data holds a zero byte, at which a plain C string would
        // end.
        catalogue.TileWithGeometry(serie, "Poškozená", "2", QByteArray("\x05\x00", 2));
    }
    OpenCatalogue("tiles");
    ASSERT_EQ(doc.Catalogue().Tiles().Count(), 1);
    EXPECT_EQ(doc.Catalogue().Tiles().Head()->title, "Dobrá");
    ASSERT_FALSE(f.ui.messages().isEmpty());
    EXPECT_TRUE(f.ui.messages().last().text.contains("Poškozená"));
}

// A tile whose values a project cannot hold (a maker's catalogue written
// past the programs) is left out of the list, and one line names it with
// its value; never a cast of an unchecked number, never a tile the laying
// or the project's open would choke on.
struct UnusableTileCase {
    // Used as the gtest case name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Run on the file after the tile "Zlá" is added.
    QString sql;
    // Czech text the message has to contain, matched as a part and not as the whole.
    const char* says;
};

// gtest finds this overload through the argument's namespace and prints the name in a failure
// instead of the bytes of the struct.
void PrintTo(const UnusableTileCase& c, std::ostream* out) { *out << c.name; }

class UnusableTile : public CatalogueBarsTest, public testing::WithParamInterface<UnusableTileCase> {};

TEST_P(UnusableTile, IsLeftOutNamedWithItsValue)
{
    {
        TestCatalogue catalogue(DatabasePath("tiles"));
        catalogue.Tile(catalogue.Serie(catalogue.Family(catalogue.Brand("Acme"), "F"), "S"), "Dobrá", "1", 100, 100);
        // The bad tile has a brand of its own, so a case that alters the brand's name leaves the
        // good tile untouched.
        const int32_t bad =
            catalogue.Tile(catalogue.Serie(catalogue.Family(catalogue.Brand("Zlí"), "F"), "S"), "Zlá", "2", 100, 100);
        // Fills %1 with the bad tile's id. The brand case selects by name and has no %1, so its
        // text stays as it is.
        catalogue.Execute(GetParam().sql.arg(bad));
    }
    OpenCatalogue("tiles");
    ASSERT_EQ(doc.Catalogue().Tiles().Count(), 1);
    EXPECT_EQ(doc.Catalogue().Tiles().Head()->title, "Dobrá");
    // Exactly one message: neither the good tile nor a second read of the bad one adds another.
    ASSERT_EQ(f.ui.messages().size(), 1);
    EXPECT_TRUE(f.ui.messages().last().text.contains(QString::fromUtf8(GetParam().says)))
        << f.ui.messages().last().text.toStdString();
}

// Gives the SQL that replaces a tile's geometry with a serialized record of these sizes. The
// outline is built from the width and height, so they are set first; outlineX then moves its
// second point alone, the one the message calls point 2.
QString GeometryOf(float width, float height, float outlineX = 0)
{
    TileGeometry geometry;
    geometry.fileName = QStringLiteral("tile.jpg");
    geometry.width = width;
    geometry.height = height;
    BuildTileOutline(geometry);
    geometry.outline[1].x += outlineX;
    // Both arguments are put in during one pass, so the "%1" that replaces %2 is not filled
    // itself. It remains in the result for the test, which puts the tile's id there later.
    return QStringLiteral("UPDATE tl_Tile SET Geometry = x'%1' WHERE ID = %2;")
        .arg(QString::fromLatin1(SerializeTileGeometry(geometry).toHex()), QStringLiteral("%1"));
}

// The numbers sit on either side of a type's limits. 9e999 overflows a double, while 1e308 fits a
// double but not a float (about 3.4e38), so both prices read as inf. A width of 1e9 still fits a
// 32-bit integer (2147483647 at most) and is refused for its size; 3e9 does not fit, and the
// message still has to show its true value.
INSTANTIATE_TEST_SUITE_P(
    Values, UnusableTile,
    testing::Values(
        UnusableTileCase{"AStartOfHeadingInTheTitle", "UPDATE tl_Tile SET Title1 = 'Zlá' || char(1) WHERE ID = %1;",
                         "název obsahuje znak U+0001"},
        UnusableTileCase{"AnEscapeInTheBrand", "UPDATE tl_Brand SET ShortName = 'Zlí' || char(27) WHERE ShortName = 'Zlí';",
                         "výrobce obsahuje znak U+001B"},
        UnusableTileCase{"AnInfinitePrice", "UPDATE tl_Tile SET Price1 = 9e999 WHERE ID = %1;", "cena inf"},
        UnusableTileCase{"APriceNoFloatHolds", "UPDATE tl_Tile SET Price1 = 1e308 WHERE ID = %1;", "cena inf"},
        UnusableTileCase{"ANegativePrice", "UPDATE tl_Tile SET Price1 = -5 WHERE ID = %1;", "cena -5 je mimo rozsah"},
        UnusableTileCase{"AWidthOfAThousandKilometres", GeometryOf(1e9f, 100), "šířka 1000000000 mm"},
        UnusableTileCase{"AWidthPastTheIntegers", GeometryOf(3e9f, 100), "šířka 3000000000 mm"},
        UnusableTileCase{"ANaNHeight", GeometryOf(100, std::numeric_limits<float>::quiet_NaN()), "výška nan mm"},
        UnusableTileCase{"AnOutlinePointFarAway", GeometryOf(100, 100, 1e30f), "bod obrysu 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueBarsTest, ProjectRestoresTheSavedBoxPositionsAndReadsOnesPastTheBoxAsAll)
{
    MakeCatalogue();
    // Only one database is open, so the saved position 4 becomes 0. Brand 2 exists and is kept as
    // "Beta". Its family box has items 0 to 2, so 9 is read as 0, and with no family chosen the
    // series box stays disabled.
    ASSERT_TRUE(doc.OnOpenDocument(WriteProject(
        "p.xml", "<Databases actDB=\"4\" actManufacturer=\"2\" actFamily=\"9\">" + Db(1, "tiles") + "</Databases>")));
    EXPECT_EQ(doc.Databases().activeIndex, 0);
    EXPECT_EQ(doc.Catalogue().Bar().brand.index, 2);
    EXPECT_EQ(BoxOf(Box::Brand).selected, 2);
    EXPECT_EQ(doc.Catalogue().Bar().family.index, 0);
    EXPECT_TRUE(BoxOf(Box::Family).enabled);
    EXPECT_FALSE(BoxOf(Box::Series).enabled);
    EXPECT_EQ(VisibleBrands(), QStringList{"Beta"});
}

// Runs SQL on a catalogue file as its maker could, the schema's CHECK
// constraints not enforced.
void AlterAsItsMaker(const QString& path, const char* sql)
{
    sqlite3* connection = nullptr;
    // Without the create flag a wrong path fails here instead of making a new empty file. A failed
    // ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(connection, (std::string("PRAGMA ignore_check_constraints = ON; ") + sql).c_str(),
                           nullptr, nullptr, &message),
              SQLITE_OK)
        << (message ? message : "");
    // sqlite3_exec allocates the message, and the caller frees it after its last use; freeing null
    // does nothing.
    sqlite3_free(message);
    sqlite3_close(connection);
}

// A value past what a catalogue holds stops the tile read: the bar shows no
// tiles rather than the ones read before it as the whole catalogue, and
// says why in Czech.
TEST_F(CatalogueBarsTest, AReadThatBreaksOffShowsNoTilesAndSaysWhy)
{
    // OFFSET 5 damages the sixth of the eight tiles by rowid, so the expected count of 0 covers
    // seven sound tiles as well.
    MakeCatalogue();
    // A text that long is refused at the open (its column's length rule);
    // a geometry record has no such rule and stops the read.
    AlterAsItsMaker(DatabasePath("tiles"), "UPDATE tl_Tile SET Geometry = zeroblob(300000) "
                                           "WHERE ID = (SELECT ID FROM tl_Tile ORDER BY rowid LIMIT 1 OFFSET 5)");
    const qsizetype before = f.ui.messages().size();
    OpenCatalogue("tiles");
    EXPECT_EQ(doc.Catalogue().Tiles().Count(), 0);
    // One box for the one value, not one per read it broke.
    ASSERT_EQ(f.ui.messages().size() - before, 1);
    EXPECT_TRUE(f.ui.messages().last().text.contains(QStringLiteral("obsahuje hodnotu delší")))
        << f.ui.messages().last().text.toStdString();
}

// Two tiles of one brand hold one copy of its names, not one each.
TEST_F(CatalogueBarsTest, TilesOfOneBrandShareItsNames)
{
    MakeCatalogue();
    OpenCatalogue("tiles");
    ASSERT_EQ(doc.Catalogue().Tiles().Count(), 8);
    std::map<QString, const CAreaTile*> first;
    for (const CAreaTile* tile = doc.Catalogue().Tiles().Head(); tile; tile = tile->next) {
        // emplace adds only the first tile of a brand; for a later one it returns the entry
        // already there, to compare with.
        const auto [seen, added] = first.emplace(tile->brand, tile);
        if (!added) {
            // Compares the addresses of the characters, not the text: equal addresses mean that
            // both strings share one buffer.
            EXPECT_EQ(tile->brand.constData(), seen->second->brand.constData()) << tile->brand.toStdString();
        }
    }
    // Eight tiles and four brands mean that the comparison above ran four times; without this
    // check it might never have run.
    EXPECT_EQ(first.size(), 4u);
}

// A catalogue carrying a trigger of its maker's is refused in Czech when the
// program opens it; the program goes on.
TEST_F(CatalogueBarsTest, ACatalogueWithAForeignTriggerIsRefusedInCzech)
{
    MakeCatalogue();
    AlterAsItsMaker(DatabasePath("tiles"), "CREATE TRIGGER wipe AFTER UPDATE ON tl_Tile BEGIN DELETE FROM tl_Tile; END");
    // Called directly because its return value is checked; it is the same -400 as for a catalogue
    // whose file is gone.
    EXPECT_EQ(doc.TileDatabases().AddDatabase({}, DatabasePath("tiles"), "tiles", {}), -400);
    ASSERT_FALSE(f.ui.messages().isEmpty());
    EXPECT_TRUE(f.ui.messages().last().text.contains(QStringLiteral("spoušť wipe")))
        << f.ui.messages().last().text.toStdString();
}

// The sort carries the ids along and is stable: the two "Beta" entries have ids 1 and 5 and come
// out in that order. Four ids against five names give -2 and leave the names as they were.
TEST(SortCatalogueNamesTest, NamesSortByCodeValueWithTheirIds)
{
    std::vector<int32_t> ids{1, 2, 3, 4, 5};
    QStringList names{"Beta", "alfa", "Čedič", "Acme", "Beta"};
    EXPECT_EQ(SortCatalogueNames(ids, names), 0);
    EXPECT_EQ(names, (QStringList{"Acme", "Beta", "Beta", "alfa", "Čedič"}));
    EXPECT_EQ(ids, (std::vector<int32_t>{4, 1, 5, 2, 3})) << "equal names keep their order";
    ids.pop_back();
    EXPECT_EQ(SortCatalogueNames(ids, names), -2);
    EXPECT_EQ(names.first(), "Acme");
}

} // namespace
