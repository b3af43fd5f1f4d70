/*
 * Exercises the reading and writing of `Tile` elements, and the check that finds a tile the reader
 * would refuse. The read tests parse a small document, hand its root to `ReadTileListXml` or
 * `ReadUsedTilesXml` with a fake catalogue lookup, then inspect the resulting tiles, the refusal
 * and the `missing` flag. That state lives in one fixture, which gtest builds anew for each test,
 * so nothing carries over between cases. The write tests go the other way: they fill a
 * `CAreaTile`, append it through `TileListWriter` and look at the attributes, or at the phrase
 * `UnopenableTileElement` gives for them.
 */
#include "projectfile/TileXml.h"

#include "projectfile/IProjectTileLookup.h"

#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"
#include "tilelist/CTileList.h"

#include "projectfile/tests/XmlTestSupport.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using projectfile_test::Parse;
using platform::XmlDocument;
using platform::XmlElement;

// Answers as the document does while no database is open, or with a tile
// of its own, recording what it was asked.
class FakeLookup : public IProjectTileLookup
{
public:
    explicit FakeLookup(AreaTileRoles host) : m_host(host) {}
    std::unique_ptr<CAreaTile> LoadProjectTile(const ProjectTileQuery& query, uint8_t& loadResult) override
    {
        // `loadResult` goes both ways, so the incoming bits are copied before the missing bit is
        // added below. A test can then tell what the reader worked out from the attributes from
        // what the lookup added.
        presence = loadResult;
        asked = query;
        if (!found) {
            loadResult |= tilebits::kDatabaseMissing;
            return nullptr;
        }
        auto tile = std::make_unique<CAreaTile>(m_host);
        // 333 is a size no test element carries, so a tile showing it can only have got it from
        // here and not from the file.
        tile->width = tile->height = 333.0f;
        tile->databaseNumber = 0;
        return tile;
    }
    bool found = false;
    uint8_t presence = 0;
    ProjectTileQuery asked;

private:
    const AreaTileRoles m_host;
};

// Holds the inputs and outputs of one read. `Read` returns the list's head, which callers compare
// with null before using, and leaves the refusal and `missing` in the members for the test to
// check.
struct TileReadFixture : ::testing::Test
{
    // The first tile read from a `TileList` holding the one element.
    const CAreaTile* Read(const std::string& tileElement)
    {
        document = Parse("<QuarnDoc><TileList>" + tileElement + "</TileList></QuarnDoc>");
        refusal = ReadTileListXml(document.root(), host, lookup, tiles, missing);
        return tiles.Head();
    }
    // Reading and writing tiles asks only the catalogue, for the picture
    // that stands in for a used tile's missing texture.
    FakeEngineRoles host;
    // `host` has to stay declared above `lookup` and `tiles`: members are initialised in
    // declaration order, and both are built from it.
    FakeLookup lookup{host};
    CTileList tiles{host};
    XmlDocument document;
    LoadRefusal refusal;
    bool missing = false;
};

TEST_F(TileReadFixture, ElementAloneTakesEveryAttributeAndTheLookupsBits)
{
    const CAreaTile* tile =
        Read(R"(<Tile id="17" sn="SN-5" dbName="fliesen" dbVersion="3" dbTextures="tex" dbLanguage="cz" name="Bílá" )"
             R"(brand="B" brandFull="Brand" family="F" serie="S" coefTrimm="1.100000" width="300.000000" )"
             R"(height="200.000000" price="12.50" currency="Kč" cornerCode="5" cornerXY="10" lRev="1" rRev="0" )"
             R"(angle="90.000000"/>)");
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(refusal);
    // `lookup.found` is still false here, so the lookup returned null and the tile had to be built
    // from the element alone.
    EXPECT_TRUE(missing);
    EXPECT_EQ(lookup.presence, 0x7F);
    EXPECT_EQ(lookup.asked.dbVersion, "3");
    EXPECT_EQ(lookup.asked.attributes.dbLanguage, "cz");
    EXPECT_EQ(tile->loadResult, 0x7F);
    // -1 marks a tile that did not come from a catalogue; the fake's own tile carries 0 instead.
    EXPECT_EQ(tile->databaseNumber, -1);
    EXPECT_EQ(tile->databaseName, "fliesen");
    EXPECT_EQ(tile->catalogueId, 17);
    EXPECT_EQ(tile->supplyNumber, "SN-5");
    EXPECT_EQ(tile->title, "Bílá");
    EXPECT_EQ(tile->brandFull, "Brand");
    EXPECT_FLOAT_EQ(tile->coefTrimm, 1.1f);
    EXPECT_FLOAT_EQ(tile->price, 12.5f);
    EXPECT_EQ(tile->currency, "Kč");
    EXPECT_EQ(tile->cornerCode, 5);
    EXPECT_EQ(tile->cornerXY, 10);
    EXPECT_TRUE(tile->lRev);
    EXPECT_FALSE(tile->rRev);
    EXPECT_FLOAT_EQ(tile->tileRotation, 90.0f);
    EXPECT_EQ(tile->pixelWidth, 300u);
    EXPECT_EQ(tile->pixelHeight, 200u);
    // 300 by 200 has unequal sides, so `square` is false although both sizes were given.
    EXPECT_FALSE(tile->square);
    EXPECT_GT(tile->count, 4);
}

TEST_F(TileReadFixture, TileFromTheCatalogueKeepsItsOwnDataAndTheFilesFactorAndAngle)
{
    lookup.found = true;
    const CAreaTile* tile = Read(R"(<Tile width="300" coefTrimm="1.5" angle="45"/>)");
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(missing);
    // The width is the one attribute of the three that sets a presence bit; `coefTrimm` and
    // `angle` add none.
    EXPECT_EQ(lookup.presence, tilebits::kHasWidth);
    // The file says 300 and the catalogue tile 333, and the catalogue wins. The trim factor and
    // the angle below go the other way and come from the file.
    EXPECT_FLOAT_EQ(tile->width, 333.0f);
    EXPECT_EQ(tile->loadResult, 0);
    EXPECT_FLOAT_EQ(tile->coefTrimm, 1.5f);
    EXPECT_FLOAT_EQ(tile->tileRotation, 45.0f);
}

// One element and the values it must read as. `name` becomes part of the gtest test name, so it
// has to be unique in its list and hold only letters, digits and underscores.
struct ElementCase
{
    const char* name;
    const char* attributes;
    float width;
    float height;
    float coefTrimm;
    int32_t cornerXY;
    bool lRev;
    bool square;
};

// The fixture is already a `::testing::Test`, so the parameter comes from `WithParamInterface`;
// `TestWithParam` would bring in a second `Test` base.
class TileElementCases : public TileReadFixture, public ::testing::WithParamInterface<ElementCase>
{};

TEST_P(TileElementCases, ReadsWithTheDefaultsAndCorrections)
{
    const ElementCase& c = GetParam();
    const CAreaTile* tile = Read(std::string("<Tile ") + c.attributes + "/>");
    ASSERT_NE(tile, nullptr);
    EXPECT_FLOAT_EQ(tile->width, c.width);
    EXPECT_FLOAT_EQ(tile->height, c.height);
    EXPECT_FLOAT_EQ(tile->coefTrimm, c.coefTrimm);
    EXPECT_EQ(tile->cornerXY, c.cornerXY);
    EXPECT_EQ(tile->lRev, c.lRev);
    EXPECT_EQ(tile->square, c.square);
}

// Each row changes at most one attribute, so a failure points at one rule. A lone `width="200"`
// gives 200 by 200, and with no size both sides are 100. Trim factors of -2, 0 and `abc` become 1,
// while 0.5 is kept. A corner of -5 becomes 0, and `lRev="TRUE"` reads as false where `1` reads as
// true.
INSTANTIATE_TEST_SUITE_P(
    Tile, TileElementCases,
    ::testing::Values(
        ElementCase{"NoSizeIs100By100", "", 100, 100, 1.0f, 0, false, true},
        ElementCase{"OnlyWidthIsSquare", R"(width="200")", 200, 200, 1.0f, 0, false, true},
        ElementCase{"OnlyHeightIsSquare", R"(height="150")", 150, 150, 1.0f, 0, false, true},
        ElementCase{"TrimOfMinusTwoIsOne", R"(coefTrimm="-2")", 100, 100, 1.0f, 0, false, true},
        ElementCase{"TrimOfZeroIsOne", R"(coefTrimm="0")", 100, 100, 1.0f, 0, false, true},
        ElementCase{"TrimNotANumberIsOne", R"(coefTrimm="abc")", 100, 100, 1.0f, 0, false, true},
        ElementCase{"TrimOfAHalfStays", R"(coefTrimm="0.5")", 100, 100, 0.5f, 0, false, true},
        ElementCase{"NegativeCornerIsZero", R"(cornerXY="-5")", 100, 100, 1.0f, 0, false, true},
        ElementCase{"ReversalOneSets", R"(lRev="1")", 100, 100, 1.0f, 0, true, true},
        ElementCase{"ReversalTrueClears", R"(lRev="TRUE")", 100, 100, 1.0f, 0, false, true},
        ElementCase{"ReversalZeroClears", R"(lRev="0")", 100, 100, 1.0f, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase
{
    const char* name;
    const char* attributes;
    LoadRefusal::Reason reason;
};

class TileRefusalCases : public TileReadFixture, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(TileRefusalCases, RefusesTheFileAndAppendsNothing)
{
    const RefusalCase& c = GetParam();
    // The returned head is ignored, because a refused read must leave the list empty; the count
    // below checks that.
    Read(std::string("<Tile ") + c.attributes + "/>");
    EXPECT_EQ(refusal.reason, c.reason);
    EXPECT_EQ(tiles.Count(), 0);
}

// 100001 is just past the 100000 mm limit, and 1e39 is more than a float can hold (about 3.4e38).
// 1e30 does fit in a float, yet it is refused as a trim factor. Sizes and corners out of range
// give `OutOfRange`, while a bad angle or trim factor gives `ImproperTile`.
INSTANTIATE_TEST_SUITE_P(
    Tile, TileRefusalCases,
    ::testing::Values(RefusalCase{"WidthBeyondTheLimit", R"(width="100001")", LoadRefusal::Reason::OutOfRange},
                      RefusalCase{"HugeHeight", R"(height="1e39")", LoadRefusal::Reason::OutOfRange},
                      RefusalCase{"CornerBeyondTheLimit", R"(cornerXY="2000000")", LoadRefusal::Reason::OutOfRange},
                      RefusalCase{"AngleBeyondATurn", R"(angle="361")", LoadRefusal::Reason::ImproperTile},
                      RefusalCase{"HugeTrimFactor", R"(coefTrimm="1e30")", LoadRefusal::Reason::ImproperTile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileReadFixture, OnlyTheFirstTileListsChildrenAreTiles)
{
    // Three decoys surround tiles 1 and 2: a `Tile` under `TileArea`, one nested inside `x`, and
    // one in a second `TileList`. A search through all descendants would pick them up and break
    // the count of 2.
    document = Parse(R"(<QuarnDoc><TileArea><Tile/></TileArea><TileList><Tile id="1"/><x><Tile id="9"/></x>)"
                     R"(<Tile id="2"/></TileList><TileList><Tile id="3"/></TileList></QuarnDoc>)");
    ASSERT_FALSE(ReadTileListXml(document.root(), host, lookup, tiles, missing));
    ASSERT_EQ(tiles.Count(), 2);
    EXPECT_EQ(tiles.Head()->catalogueId, 1);
    EXPECT_EQ(tiles.Tail()->catalogueId, 2);
}

TEST_F(TileReadFixture, NoTileListReadsNoTiles)
{
    document = Parse("<QuarnDoc/>");
    // A document without the list is not a refusal, and `missing` stays false as there was no tile
    // to look up.
    EXPECT_FALSE(ReadTileListXml(document.root(), host, lookup, tiles, missing));
    EXPECT_EQ(tiles.Count(), 0);
    EXPECT_FALSE(missing);
}

// A file's unused tiles are read, looked up and checked as every tile is,
// but not kept.
TEST_F(TileReadFixture, KeepsOnlyTheTilesAtPositionsInUse)
{
    document = Parse(R"(<QuarnDoc><TileList><Tile id="1"/><Tile id="2"/><Tile id="3"/></TileList></QuarnDoc>)");
    FileTiles kept;
    // The flags cover two of the three tiles; the third lies past their end and counts as unused.
    // `kept` still gets three slots, with null for the unused ones, so a tile's index matches its
    // place in the file.
    ASSERT_FALSE(ReadUsedTilesXml(document.root(), host, lookup, {false, true}, kept, missing));
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], nullptr);
    ASSERT_NE(kept[1], nullptr);
    EXPECT_EQ(kept[1]->catalogueId, 2);
    EXPECT_EQ(kept[2], nullptr);
    EXPECT_TRUE(missing) << "the unused tiles were looked up too";
    const TilePositions positions(kept);
    // Positions count from 1 while `kept` counts from 0, so position 2 is `kept[1]`. Position 4 is
    // past the three slots and gives null.
    EXPECT_EQ(positions.At(1), nullptr);
    EXPECT_EQ(positions.At(2), kept[1].get());
    EXPECT_EQ(positions.At(4), nullptr);
}

TEST_F(TileReadFixture, AnUnusedTileBeyondTheLimitsStillRefusesTheFile)
{
    document = Parse(R"(<QuarnDoc><TileList><Tile id="1"/><Tile id="2" width="2000000"/></TileList></QuarnDoc>)");
    FileTiles kept;
    // Only the first tile is marked as used, so the refusal comes from the second, which would
    // have been dropped anyway.
    EXPECT_EQ(ReadUsedTilesXml(document.root(), host, lookup, {true}, kept, missing).reason,
              LoadRefusal::Reason::OutOfRange);
}

TEST(TileWriteTest, WritesEveryAttributeInOrderWithItsFormat)
{
    FakeEngineRoles host;
    CAreaTile tile(host);
    tile.catalogueId = 17;
    tile.supplyNumber = "SN";
    tile.databaseName = "fliesen";
    tile.title = "T";
    tile.coefTrimm = 1.2f;
    tile.width = 300.0f;
    tile.height = 200.0f;
    tile.price = 7.5f;
    tile.currency = "Kč";
    tile.cornerCode = 3;
    tile.cornerXY = 4;
    tile.rRev = true;
    tile.tileRotation = 90.0f;
    XmlDocument document = XmlDocument::create(QStringLiteral("QuarnDoc"));
    XmlElement root = document.root();
    TileListWriter writer(root);
    // `Append` returns the position of the element it wrote, counted from 1. With a null database
    // text the three catalogue attributes are still written, but empty.
    EXPECT_EQ(writer.Append(tile, nullptr), 1);
    const TileDatabaseText database{"3", "tex", "cz"};
    EXPECT_EQ(writer.Append(tile, &database), 2);

    const QList<XmlElement> written = root.firstChild(QStringLiteral("TileList")).children();
    ASSERT_EQ(written.size(), 2);
    const QList<std::pair<QString, QString>> expected = {
        {"id", "17"},         {"sn", "SN"},         {"dbName", "fliesen"},   {"dbVersion", ""},   {"dbTextures", ""},
        {"dbLanguage", ""},   {"name", "T"},        {"brand", ""},           {"brandFull", ""},   {"family", ""},
        {"serie", ""},        {"coefTrimm", "1.200000"}, {"width", "300.000000"}, {"height", "200.000000"},
        {"price", "7.50"},    {"currency", "Kč"},   {"cornerCode", "3"},     {"cornerXY", "4"},   {"lRev", "0"},
        {"rRev", "1"},        {"angle", "90.000000"}};
    // Comparing the lists checks the order as well as the text. Floats carry six decimals and the
    // price two, so 1.2 becomes `1.200000` and 7.5 becomes `7.50`. Flags are written as `0` or
    // `1`, and unset texts stay as empty attributes.
    EXPECT_EQ(written[0].attributes(), expected);
    EXPECT_EQ(written[1].attribute("dbVersion"), "3");
    EXPECT_EQ(written[1].attribute("dbTextures"), "tex");
    EXPECT_EQ(written[1].attribute("dbLanguage"), "cz");

    XmlElement none;
    EXPECT_FALSE(WriteTileElement(none, &tile, nullptr));
    XmlElement element = root.appendChild("Tile");
    // With a null tile the write fails before it touches the element, so no half-written
    // attributes remain.
    EXPECT_FALSE(WriteTileElement(element, nullptr, nullptr));
    EXPECT_TRUE(element.attributes().isEmpty());
}

// What the save checks before it writes: a tile whose element the open
// would refuse is named, with what is wrong, and the file is not written.
struct UnopenableCase {
    const char* name;
    std::function<void(CAreaTile&, TileDatabaseText&)> change;
    // A part of the phrase; empty for a tile that opens again.
    const char* says;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// `UnopenableCase`. Without it a failing case would be printed as raw bytes.
void PrintTo(const UnopenableCase& c, std::ostream* out) { *out << c.name; }

class UnopenableTile : public testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenableTile, IsNamedBeforeTheSave)
{
    FakeEngineRoles host;
    // The sound tile is written first, so the check has to go past a good element and name the
    // second one.
    CAreaTile sound(host);
    sound.title = "Dobrá";
    sound.width = sound.height = 300.0f;
    CAreaTile tile(host);
    tile.title = "Zlá";
    tile.width = tile.height = 300.0f;
    TileDatabaseText database{"1", "textury", "CZ"};
    // The change is applied before anything is written, since `Append` turns the tile and the
    // database text into attributes.
    GetParam().change(tile, database);
    XmlDocument document = XmlDocument::create(QStringLiteral("QuarnDoc"));
    XmlElement root = document.root();
    TileListWriter writer(root);
    writer.Append(sound, nullptr);
    writer.Append(tile, &database);
    // The whole phrase is compared, so a change of wording breaks these cases. An empty expected
    // text means no tile was found at fault.
    EXPECT_EQ(UnopenableTileElement(document.root()), QString::fromUtf8(GetParam().says));
}

// XML 1.0 allows tab, line feed and carriage return but no other character below U+0020, which is
// why `A\tB\r\n` passes and U+0001, U+000B and U+001B do not. A forbidden character in the name
// itself is shown as `?` in the phrase. 1e9 is exact as a float, so it prints as
// 1000000000.000000.
INSTANTIATE_TEST_SUITE_P(
    Tiles, UnopenableTile,
    testing::Values(
        UnopenableCase{"ASoundTile", [](CAreaTile&, TileDatabaseText&) {}, ""},
        UnopenableCase{"TabsAndLineEndsAreCarried", [](CAreaTile& t, TileDatabaseText&) { t.supplyNumber = "A\tB\r\n"; }, ""},
        UnopenableCase{"AStartOfHeadingInTheName", [](CAreaTile& t, TileDatabaseText&) { t.title += QChar(1); },
                       "dlaždice „Zlá?“: atribut name obsahuje znak U+0001, který soubor XML nemůže nést"},
        UnopenableCase{"AnEscapeInTheBrand", [](CAreaTile& t, TileDatabaseText&) { t.brand = "Acme\x1b"; },
                       "dlaždice „Zlá“: atribut brand obsahuje znak U+001B, který soubor XML nemůže nést"},
        UnopenableCase{"AVerticalTabInTheCatalogueVersion",
                       [](CAreaTile&, TileDatabaseText& d) { d.version = "1\v2"; },
                       "dlaždice „Zlá“: atribut dbVersion obsahuje znak U+000B, který soubor XML nemůže nést"},
        UnopenableCase{"AWidthPastTheCoordinateLimit", [](CAreaTile& t, TileDatabaseText&) { t.width = 1e9f; },
                       "dlaždice „Zlá“: width 1000000000.000000 mm je za hranicí ±100000 mm"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
