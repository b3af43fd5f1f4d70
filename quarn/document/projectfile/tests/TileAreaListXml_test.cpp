/*
 * Checks the tiled areas of a project file in both directions. WriteTileAreaListXml writes the
 * areas and hands their tiles to a TileListWriter, which numbers them from 1, and the areas name
 * tiles by these positions. Reading runs the other way: the tiles are read first, then
 * ReadTileAreaListXml builds the areas and gives each its own copy of the tiles it names. An area
 * without a usable outline is left out quietly, while values beyond the limits refuse the whole
 * file. CheckTileAreaListXml must come to the same refusals without handing out areas.
 */
#include "projectfile/TileAreaListXml.h"

#include "projectfile/tests/NoDatabaseLookup.h"
#include "projectfile/tests/XmlTestSupport.h"

#include "area/CDecorating.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "arealist/CTileAreaList.h"
#include "arealist/tests/FakeAreaListDocument.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/CPatternList.h"
#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"
#include "tilelist/CTileList.h"

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"
#include "xml/XmlStreamedDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <limits>
#include <string>

namespace {

using projectfile_test::Parse;
using platform::XmlDocument;
using platform::XmlElement;

// Builds a square tile with one pixel per unit of size. The outline is built last, since it
// depends on the sizes set before.
std::unique_ptr<CAreaTile> MakeTile(AreaTileRoles host, float size, const char* title, float coefTrimm = 1.0f)
{
    auto tile = std::make_unique<CAreaTile>(host);
    tile->width = tile->height = size;
    tile->pixelWidth = tile->pixelHeight = static_cast<uint32_t>(size);
    tile->square = true;
    tile->title = QString::fromUtf8(title);
    tile->coefTrimm = coefTrimm;
    tile->BuildOutline();
    return tile;
}

// The first corner begins the rectangle and the second completes it. With one corner set the area
// counts as still being drawn and is not written. The raw pointer goes to the area list through
// Add in the tests.
CRectTileArea* MakeRectangle(TileAreaRoles host, QPoint first, QPoint second)
{
    auto* area = new CRectTileArea(host);
    area->SetCorner(true, first.x(), first.y());
    area->SetCorner(true, second.x(), second.y());
    return area;
}

// Areas written into a project root, as the document writes them.
struct AreaWriteFixture : ::testing::Test
{
    // Writes into the fixture's single document, so a test calls this once, either directly or
    // through WrittenArea. The lambda answers that no tile has any text from a database.
    XmlElement Write()
    {
        XmlElement root = document.root();
        TileListWriter tiles(root);
        WriteTileAreaListXml(root, areas, patterns, tiles,
                             [](const CAreaTile&) { return std::optional<TileDatabaseText>(); });
        return root;
    }
    XmlElement WrittenArea(int32_t index)
    {
        const QList<XmlElement> written = Write().firstChild(QStringLiteral("TileAreaList")).children();
        // An index past the written areas gives a null element, which lets a test ask whether an
        // area was left out.
        return index < written.size() ? written[index] : XmlElement();
    }

    FakeEngineRoles host;
    FakeAreaListDocument areaDocument;
    // Takes both host and areaDocument, which must stay declared above it to be constructed first.
    CTileAreaList areas{host, areaDocument};
    CPatternList patterns{host};
    XmlDocument document = XmlDocument::create(QStringLiteral("QuarnDoc"));
};

// Tiles are numbered in the order they are met: primary, secondary and decors of the first area,
// then the next area. That gives 1, 2 and 3 for the first area and 4 for the second area's
// primary, and the tile list must hold the same tiles in the same places.
TEST_F(AreaWriteFixture, TilesArePositionedPrimarySecondaryAndDecorsAreaByArea)
{
    CRectTileArea* first = MakeRectangle(host, {100, 100}, {600, 600});
    first->primaryTile = MakeTile(host, 100, "Primární");
    first->secondaryTile = MakeTile(host, 100, "Sekundární");
    auto decor = std::make_unique<CDecorating>();
    decor->SetTile(*MakeTile(host, 100, "Dekor"), 0.0f, 150, 150);
    first->AddDecor(decor.release());
    CRectTileArea* second = MakeRectangle(host, {700, 100}, {900, 300});
    second->primaryTile = MakeTile(host, 200, "Druhá");
    second->primTileCount = 7;
    second->rndRot = true;
    // Set on purpose without a secondary tile; the file must still say 0 for it.
    second->secTileRndRot = true;
    areas.Add(first, false, false);
    areas.Add(second, false, false);

    const XmlElement root = Write();
    const XmlElement list = root.firstChild(QStringLiteral("TileAreaList"));
    const QList<XmlElement> written = list.children();
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0].attribute("primTileID"), "1");
    EXPECT_EQ(written[0].attribute("secTileID"), "2");
    const XmlElement decorating = written[0].firstChild("DecoratingList").firstChild("Decorating");
    EXPECT_EQ(decorating.attribute("tileID"), "3");
    EXPECT_EQ(written[0].attribute("bDecoratings"), "1");
    EXPECT_EQ(written[1].attribute("primTileID"), "4");
    EXPECT_EQ(written[1].attribute("primTileCount"), "7");
    // No secondary tile: -1 and zeros, whatever the area's flags say.
    for (const char* name : {"secTileRndRot", "secTileCount", "secTileCountCut", "secTileCountK"})
        EXPECT_EQ(written[1].attribute(name), "0") << name;
    EXPECT_EQ(written[1].attribute("secTileID"), "-1");
    EXPECT_TRUE(written[1].firstChild("DecoratingList").isNull());
    EXPECT_EQ(list.attribute("level"), "2");

    const QList<XmlElement> tiles = root.firstChild(QStringLiteral("TileList")).children();
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(tiles[0].attribute("name"), "Primární");
    EXPECT_EQ(tiles[2].attribute("name"), "Dekor");
    EXPECT_EQ(tiles[3].attribute("name"), "Druhá");
    // The children in their order: pattern tiles, decors, outline.
    QStringList names;
    for (const XmlElement& child : written[0].children())
        names.append(child.name());
    EXPECT_EQ(names, QStringList({"PatternTilesCountList", "DecoratingList", "Geometry"}));
}

// The document saves area by area, each area and its tiles turned into
// text as soon as they are written: the bytes are those of the whole
// document. A writer told to stop writes no further area.
TEST_F(AreaWriteFixture, WrittenAreaByAreaTheBytesAreThoseOfTheWholeDocument)
{
    CRectTileArea* first = MakeRectangle(host, {100, 100}, {600, 600});
    // The name holds characters that XML must escape and some outside ASCII, so a difference in
    // escaping or encoding between the two ways of writing would show.
    first->sID = QStringLiteral("Koupelna – podlaha & <stěna> \"A\"");
    first->primaryTile = MakeTile(host, 100, "Primární");
    first->secondaryTile = MakeTile(host, 100, "Sekundární");
    auto decor = std::make_unique<CDecorating>();
    decor->SetTile(*MakeTile(host, 100, "Dekor"), 0.0f, 150, 150);
    first->AddDecor(decor.release());
    CRectTileArea* second = MakeRectangle(host, {700, 100}, {900, 300});
    second->primaryTile = MakeTile(host, 200, "Druhá");
    CRectTileArea* third = MakeRectangle(host, {100, 700}, {300, 900});
    for (CRectTileArea* area : {first, second, third})
        areas.Add(area, false, false);
    const auto noDatabase = [](const CAreaTile&) { return std::optional<TileDatabaseText>(); };
    // The whole document is built first and serves as the expected text.
    Write();
    const QByteArray whole = document.toBytes();

    // The tile list is written straight out, the area list set aside in
    // the test's folder until the tiles are written.
    QByteArray text;
    // Declared before the streamed document, so the folder outlives it and is still there when the
    // document is destroyed.
    QTemporaryDir spill;
    platform::XmlStreamedDocument streamed(
        QStringLiteral("QuarnDoc"), 0,
        [&text](QByteArrayView piece) {
            text += piece;
            return true;
        },
        spill.path());
    XmlElement root = streamed.root();
    TileListWriter tiles(root);
    int32_t written = 0;
    // Called after each area, with the area list so far. The tiles are flushed before the areas,
    // and the result tells the writer whether to go on.
    WriteTileAreaListXml(root, areas, patterns, tiles, noDatabase, [&](const XmlElement& list) {
        ++written;
        return streamed.flushChildren(tiles.List()) && streamed.flushChildren(list);
    });
    EXPECT_EQ(written, 3);
    // Must come before the comparison: the area list has been set aside and reaches the text only
    // when the document is finished.
    ASSERT_TRUE(streamed.finish());
    EXPECT_EQ(text, whole);

    XmlDocument stopped = XmlDocument::create(QStringLiteral("QuarnDoc"));
    XmlElement stoppedRoot = stopped.root();
    TileListWriter stoppedTiles(stoppedRoot);
    // The callback is asked after an area is written, so a refusal at the first call still leaves
    // one area in the list, with its primary, secondary and decor tile.
    WriteTileAreaListXml(stoppedRoot, areas, patterns, stoppedTiles, noDatabase,
                         [](const XmlElement&) { return false; });
    EXPECT_EQ(stoppedRoot.firstChild(QStringLiteral("TileAreaList")).children().size(), 1);
    EXPECT_EQ(stoppedTiles.List().children().size(), 3) << "the first area's tiles alone";
}

TEST_F(AreaWriteFixture, AttributesAreWrittenInTheFilesOrderAndFormats)
{
    // The second corner lies above and left of the first, so a writer that sorted the corners
    // would be found out below.
    CRectTileArea* area = MakeRectangle(host, {100, 50}, {20, 10});
    area->primaryTile = MakeTile(host, 100, "A", 1.2f);
    area->primTileCount = 25;
    // Red sits in the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210, the decimal number
    // expected in the file.
    area->gapColor = 10 | (20 << 8) | (30 << 16);
    area->paveAngle = 45.0f;
    area->sID = QStringLiteral("Sokl & lišta");
    areas.Add(area, false, false);

    const XmlElement written = WrittenArea(0);
    // 25 pieces at a factor of 1.2 give 31 and not 30, because 1.2 as a float lies slightly above
    // 1.2 and the product is rounded up.
    EXPECT_EQ(written.attribute("primTileCountK"), "31");
    EXPECT_EQ(written.attribute("gapColor"), "1971210");
    EXPECT_EQ(written.attribute("paveAngle"), "45.000000");
    EXPECT_EQ(written.attribute("coefWork"), "1.000000");
    EXPECT_EQ(written.attribute("sID"), "Sokl & lišta");
    QStringList names;
    // The names are compared as one ordered line, so a new attribute has to be placed here too.
    for (const auto& [name, value] : written.attributes())
        names.append(name);
    EXPECT_EQ(names.join(' ').toStdString(),
              "primTileID primTileRndRot primTileCount primTileCountCut primTileCountK secTileID secTileRndRot "
              "secTileCount secTileCountCut secTileCountK coefWork patternID dx dy paveType offsetType paveRefX "
              "paveRefY paveAngle gap gapColor picked isTiled paveRefTileVertex paveRefOffsetX paveRefOffsetY "
              "bDecoratings rndRot noWallCrop noHoleCrop autoCoefWork changeDMOrientation sID iID level type "
              "isUserWallId userWallId userSideIndex userIcType wallId construction");
    // A rectangle keeps its corners as entered.
    const XmlElement geometry = written.firstChild("Geometry");
    // For a rectangle the count is -1, although two vertices follow; readers have to count the
    // Vertex elements.
    EXPECT_EQ(geometry.attribute("vertexCount"), "-1");
    const QList<XmlElement> vertices = geometry.children();
    ASSERT_EQ(vertices.size(), 2);
    EXPECT_EQ(vertices[0].attribute("X"), "100");
    EXPECT_EQ(vertices[0].attribute("Y"), "50");
    EXPECT_EQ(vertices[1].attribute("X"), "20");
    EXPECT_EQ(vertices[1].attribute("Y"), "10");
}

// A decor added while the flag was off still goes into the file.
TEST_F(AreaWriteFixture, DecorsAreWrittenWhateverTheAreasFlagSays)
{
    CRectTileArea* area = MakeRectangle(host, {0, 0}, {500, 500});
    auto decor = std::make_unique<CDecorating>();
    // The tile passed in is a temporary that ends with this statement, so the decor works on a
    // copy of its own, and the factor has to be set on that copy. The two last numbers are the
    // first placement.
    decor->SetTile(*MakeTile(host, 100, "Dekor"), 90.0f, 50, 60);
    decor->tile->coefTrimm = 1.1f;
    decor->AddPlacement(150, 60, 180.0f);
    decor->tileCount = 10;
    area->AddDecor(decor.release());
    // Switched off after the first decor is added. The writer goes by the decors that are there,
    // not by this flag, and writes 1.
    area->bDecoratings = false;
    area->AddDecor(new CDecorating()); // never given a tile: nothing to name
    areas.Add(area, false, false);

    const XmlElement written = WrittenArea(0);
    EXPECT_EQ(written.attribute("bDecoratings"), "1");
    const QList<XmlElement> decors = written.firstChild("DecoratingList").children();
    ASSERT_EQ(decors.size(), 1);
    // 10 pieces at 1.1 give exactly 11 after rounding to float.
    EXPECT_EQ(decors[0].attribute("tileCountK"), "11");
    const QList<XmlElement> places = decors[0].children();
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[1].attribute("pX"), "150");
    EXPECT_EQ(places[1].attribute("angle"), "180.000000");
}

// One corner does not make a rectangle, so the list is written without the area and index 0 finds
// nothing.
TEST_F(AreaWriteFixture, AnAreaStillBeingDrawnIsNotWritten)
{
    auto* area = new CRectTileArea(host);
    area->SetCorner(true, 10, 10);
    areas.Add(area, false, false);
    EXPECT_TRUE(WrittenArea(0).isNull());
}

// Pattern tiles count with their own trimming factor; a pattern or pattern
// tile that is missing counts with 1.0. A tile's random rotation needs the
// area's.
TEST_F(AreaWriteFixture, PatternTilesCountWithTheirPatternsTrimmingFactors)
{
    CPattern* pattern = patterns.Add(4, QStringLiteral("Vzor 4"), false);
    auto patternTile = std::make_unique<CPatternArea>(host);
    patternTile->SetTile(*MakeTile(host, 100, "Vzorová"), 5);
    patternTile->tile->coefTrimm = 1.2f;
    pattern->areas.Append(std::move(patternTile));
    // Pattern 4 exists and pattern 9 does not. The second area thus shows the fallback: its 25
    // pieces count with a factor of 1.0 and stay 25, while the first area's 25 at 1.2 become 31.
    for (const int32_t patternId : {4, 9}) {
        CRectTileArea* area = MakeRectangle(host, {0, 0}, {500, 500});
        area->paveType = CTileArea::kPattern;
        area->patternID = patternId;
        area->rndRot = patternId == 4;
        // Two counts although the pattern has one tile. The second has no tile to take a factor
        // from and stays at 25. The first number in a pair is the count, the second the pieces to
        // be cut.
        area->patternTileCounts = {{25, 3}, {25, 0}};
        // One flag per pattern tile, in the same order as the counts. For pattern 9 the area's own
        // rotation is off, so its first flag is written as 0 in spite of the 1.
        area->patternTileRndRot = {1, 0};
        areas.Add(area, false, false);
    }

    const QList<XmlElement> written = Write().firstChild(QStringLiteral("TileAreaList")).children();
    ASSERT_EQ(written.size(), 2);
    const QList<XmlElement> found = written[0].firstChild("PatternTilesCountList").children();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].attribute("tileCountK"), "31");
    EXPECT_EQ(found[0].attribute("tileCountCut"), "3");
    EXPECT_EQ(found[0].attribute("tileRndRot"), "1");
    EXPECT_EQ(found[1].attribute("tileCountK"), "25"); // the pattern has one tile only
    EXPECT_EQ(found[1].attribute("tileRndRot"), "0");
    const QList<XmlElement> missing = written[1].firstChild("PatternTilesCountList").children();
    ASSERT_EQ(missing.size(), 2);
    EXPECT_EQ(missing[0].attribute("tileCountK"), "25");
    EXPECT_EQ(missing[0].attribute("tileRndRot"), "0"); // random rotation is off
}

// A count multiplied by the area's working factor and the tile's trimming factor, with the whole
// number expected.
struct CountKCase
{
    const char* name;
    int32_t count;
    float coefWork;
    float coefTrimm;
    int32_t expected;
};

class TileCountKCases : public ::testing::TestWithParam<CountKCase>
{};

// The product has to be kept in float. 10 * 1.1 rounds to exactly 11 there, whereas in double the
// same factor gives a little more than 11 and would round up to 12. A product beyond the 32-bit
// range stops at its maximum, and one that is not a number gives 0.
TEST_P(TileCountKCases, RoundsTheFloatProductUp)
{
    const CountKCase& c = GetParam();
    EXPECT_EQ(TileCountK(c.count, c.coefWork, c.coefTrimm), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, TileCountKCases,
    ::testing::Values(CountKCase{"TwentyFiveAtOnePointTwoLieJustAboveThirty", 25, 1.0f, 1.2f, 31},
                      CountKCase{"TenAtOnePointOneAreExactlyEleven", 10, 1.0f, 1.1f, 11},
                      CountKCase{"TenWithWorkOnePointZeroFive", 10, 1.05f, 1.0f, 11},
                      CountKCase{"NoPieces", 0, 1.0f, 1.1f, 0},
                      CountKCase{"BeyondThirtyTwoBits", 1000000, 1.0e9f, 100.0f,
                                 std::numeric_limits<int32_t>::max()},
                      CountKCase{"NotANumber", 5, std::numeric_limits<float>::quiet_NaN(), 1.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Reading ----

const char* const kTwoTiles =
    R"(<TileList><Tile name="První" width="100" coefTrimm="1.25"/><Tile name="Druhá" width="200" coefTrimm="1.5"/>)"
    R"(</TileList>)";
// Two opposite corners, so this outline fits areas read as rectangles; a polygon needs at least
// three vertices.
const char* const kSquare = R"(<Geometry vertexCount="-1"><Vertex X="0" Y="0"/><Vertex X="1000" Y="1000"/></Geometry>)";

// The positions a file's areas and decors name, and only those, are the
// tiles a load keeps.
TEST(TilePositionsInUseTest, AreThePrimarySecondaryAndDecorTilesOfEveryArea)
{
    const XmlDocument document =
        Parse(R"(<QuarnDoc><TileArea primTileID="9"/><TileAreaList><TileArea primTileID="2" secTileID="-1">)"
              R"(<DecoratingList><Decorating tileID="5"/></DecoratingList></TileArea>)"
              R"(<TileArea primTileID="0" secTileID="3"/><TileArea primTileID="2000000000"/>)"
              R"(</TileAreaList></QuarnDoc>)");
    EXPECT_EQ(TilePositionsInUse(document.root()), (std::vector<bool>{false, true, true, false, true}));
}

struct AreaReadFixture : ::testing::Test
{
    // The areas of a file holding two tiles and the given `TileArea` elements.
    LoadRefusal Read(const std::string& tileAreas)
    {
        document = Parse(std::string("<QuarnDoc>") + kTwoTiles + "<TileAreaList>" + tileAreas +
                         "</TileAreaList></QuarnDoc>");
        bool missing = false;
        EXPECT_FALSE(ReadTileListXml(document.root(), host, lookup, tiles, missing));
        return ReadTileAreaListXml(document.root(), host, tiles, areas);
    }
    // Gives null unless exactly one area was read. The pointer belongs to the areas member and
    // holds as long as that entry does.
    const CTileArea* Only(const std::string& tileArea)
    {
        EXPECT_FALSE(Read(tileArea));
        return areas.size() == 1 ? areas.front().area.get() : nullptr;
    }

    // Tiles read without a database ask only the catalogue, for the picture
    // that stands in for theirs.
    FakeEngineRoles host;
    NoDatabaseLookup lookup;
    CTileList tiles{host};
    // Kept as a member so that a test can run the check on the very document that was just read.
    XmlDocument document;
    std::vector<LoadedTileArea> areas;
};

// Most attributes are given a value other than the one a missing attribute would leave, so a
// skipped one shows. Id and picked state come back beside the area, in LoadedTileArea, and not
// inside it.
TEST_F(AreaReadFixture, AnAreaReadsItsTilesLayingAndDecorsInFileOrder)
{
    const CTileArea* area = Only(
        R"(<TileArea primTileID="2" secTileID="-1" coefWork="0.500000" paveType="1" paveAngle="30.000000" )"
        R"(gap="3" gapColor="1971210" iID="7" sID="Sokl" picked="1" bDecoratings="1" rndRot="1" primTileRndRot="1" )"
        R"(paveRefX="40" paveRefY="-60" dx="5" dy="-5" isUserWallId="1" userWallId="12" userSideIndex="2" )"
        R"(userIcType="1" wallId="4" construction="2" noWallCrop="1" autoCoefWork="1" changeDMOrientation="1" )"
        R"(paveRefTileVertex="0" paveRefOffsetX="7" paveRefOffsetY="-8" type="0">)"
        R"(<PatternTilesCountList/><DecoratingList><Decorating tileID="1">)"
        R"(<Placement pX="10" pY="20" angle="90.000000"/><Placement pX="30" pY="40" angle="0.000000"/>)"
        R"(<Placement pX="50" pY="60" angle="180.000000"/></Decorating></DecoratingList>)" +
        std::string(kSquare) + "</TileArea>");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(areas.front().id, 7);
    EXPECT_TRUE(areas.front().picked);
    ASSERT_NE(area->primaryTile, nullptr);
    EXPECT_EQ(area->primaryTile->title, "Druhá");
    // Position 2 is the last tile in the list. The title is the same but the object is not, so a
    // change to the area's tile leaves the list alone.
    EXPECT_NE(area->primaryTile.get(), tiles.Tail()); // a copy of its own
    EXPECT_FLOAT_EQ(area->primaryTile->coefTrimm, 1.5f);
    EXPECT_EQ(area->secondaryTile, nullptr);
    EXPECT_FLOAT_EQ(area->coefWork, 0.5f);
    EXPECT_FLOAT_EQ(area->paveAngle, 30.0f);
    EXPECT_EQ(area->gapColor, 0x1E140Au);
    EXPECT_EQ(area->sID, "Sokl");
    EXPECT_EQ(QPoint(area->paveRefX, area->paveRefY), QPoint(40, -60));
    EXPECT_EQ(QPoint(area->dx, area->dy), QPoint(5, -5));
    EXPECT_EQ(area->userWallId, 12);
    EXPECT_EQ(area->userIcType, 1);
    EXPECT_EQ(area->wallId, 4);
    EXPECT_EQ(area->construction, 2);
    EXPECT_TRUE(area->rndRot && area->primTileRndRot && area->changeDMOrientation && area->autoCoefWork);
    // The 0 has to be taken from the file; a missing attribute gives 1.
    EXPECT_EQ(area->paveRefTileVertex, 0);
    EXPECT_EQ(QPoint(area->paveRefOffsetX, area->paveRefOffsetY), QPoint(7, -8));
    EXPECT_TRUE(area->shapeDefined && area->shapeChanged);
    ASSERT_EQ(area->decors.size(), 1u);
    const CDecorating* decor = area->decors.front();
    ASSERT_NE(decor->tile, nullptr);
    EXPECT_EQ(decor->tile->title, "První");
    EXPECT_FLOAT_EQ(decor->tile->coefTrimm, 1.25f);
    std::vector<QPoint> places;
    for (const CDecorPlacement* placement : decor->placements)
        places.emplace_back(placement->pX, placement->pY);
    // The placements keep the order of the file, and the first one's angle is checked below on
    // that ground.
    EXPECT_EQ(places, std::vector<QPoint>({{10, 20}, {30, 40}, {50, 60}}));
    EXPECT_FLOAT_EQ(decor->placements.front()->angle, 90.0f);
}

// What one `TileArea` element reads as; each case checks the part it is about.
struct ReadCase
{
    const char* name;
    std::string element;
    // A plain function pointer, so the lambdas in the table may not capture anything. It gets null
    // when the area was left out.
    bool (*holds)(const CTileArea* area);
};

class AreaReadCases : public AreaReadFixture, public ::testing::WithParamInterface<ReadCase>
{};

// Leaving out an area is not a refusal, so Read has to succeed in all these cases, including those
// that expect no area.
TEST_P(AreaReadCases, ReadsByTheFilesRules)
{
    const ReadCase& c = GetParam();
    ASSERT_FALSE(Read(c.element));
    EXPECT_TRUE(c.holds(areas.empty() ? nullptr : areas.front().area.get()));
}

// The stated count of 7 is wrong on purpose; four vertices follow.
const std::string kPolygon4 = R"(<Geometry vertexCount="7"><Vertex X="0" Y="0"/><Vertex X="500" Y="0"/>)"
                              R"(<Vertex X="500" Y="500"/><Vertex X="0" Y="500"/></Geometry>)";

// A null area gives false here as well, since a dynamic_cast of null is null.
bool IsPolygonOf(const CTileArea* area, int32_t count)
{
    const auto* polygon = dynamic_cast<const CPolygonTileArea*>(area);
    return polygon && polygon->VertexCount() == count;
}

bool IsRectangle(const CTileArea* area) { return dynamic_cast<const CRectTileArea*>(area) != nullptr; }

// An area type other than 1 is read as a rectangle. Working factors that are zero, negative or no
// number at all become 1.0. Positions count from 1, so with two tiles in the file 0, -2 and 3 name
// none, and the area is still read without that tile.
INSTANTIATE_TEST_SUITE_P(
    TileArea, AreaReadCases,
    ::testing::Values(
        ReadCase{"PolygonCountsItsVerticesNotVertexCount", R"(<TileArea type="1">)" + kPolygon4 + "</TileArea>",
                 [](const CTileArea* a) { return IsPolygonOf(a, 4); }},
        ReadCase{"PolygonOfTwoVerticesIsLeftOut",
                 R"(<TileArea type="1"><Geometry><Vertex X="0" Y="0"/><Vertex X="9" Y="9"/></Geometry></TileArea>)",
                 [](const CTileArea* a) { return a == nullptr; }},
        ReadCase{"RectangleOfOneVertexIsLeftOut", R"(<TileArea><Geometry><Vertex X="0" Y="0"/></Geometry></TileArea>)",
                 [](const CTileArea* a) { return a == nullptr; }},
        ReadCase{"AreaWithoutGeometryIsLeftOut", R"(<TileArea type="1" primTileID="1"/>)",
                 [](const CTileArea* a) { return a == nullptr; }},
        ReadCase{"TypeZeroIsARectangle", R"(<TileArea type="0">)" + kPolygon4 + "</TileArea>", IsRectangle},
        ReadCase{"TypeTwoIsARectangle", R"(<TileArea type="2">)" + kPolygon4 + "</TileArea>", IsRectangle},
        ReadCase{"NoTypeIsARectangleOfItsFirstTwoVertices", "<TileArea>" + kPolygon4 + "</TileArea>",
                 [](const CTileArea* a) {
                     // Of the four vertices the first two are taken as corners, so the second
                     // corner is (500, 0) and the rest is ignored.
                     const auto* r = dynamic_cast<const CRectTileArea*>(a);
                     return r && QPoint(r->x2, r->y2) == QPoint(500, 0);
                 }},
        ReadCase{"CoefWorkZeroReadsOne", R"(<TileArea coefWork="0">)" + std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) { return a->coefWork == 1.0f; }},
        ReadCase{"CoefWorkNegativeReadsOne", R"(<TileArea coefWork="-2">)" + std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) { return a->coefWork == 1.0f; }},
        ReadCase{"CoefWorkNotANumberReadsOne", R"(<TileArea coefWork="abc">)" + std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) { return a->coefWork == 1.0f; }},
        ReadCase{"UserWallIdOnlyWithItsFlag",
                 R"(<TileArea isUserWallId="0" userWallId="12">)" + std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) { return !a->isUserWallId && a->userWallId == 0; }},
        ReadCase{"MissingFlagsReadOffAndTheReferenceVertexOne", "<TileArea>" + std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) {
                     return !a->noWallCrop && !a->autoCoefWork && !a->isTiled && a->paveRefTileVertex == 1;
                 }},
        ReadCase{"PatternRandomRotationWithoutTileCountsGoesOff",
                 R"(<TileArea paveType="3" rndRot="1"><PatternTilesCountList/>)" + std::string(kSquare) +
                     "</TileArea>",
                 [](const CTileArea* a) { return !a->rndRot && a->patternTileRndRot.empty(); }},
        ReadCase{"PatternTileFlagsReadWithRandomRotation",
                 R"(<TileArea paveType="3" rndRot="1" patternID="4"><PatternTilesCountList><TileCount tileRndRot="0"/>)"
                 R"(<TileCount tileRndRot="1"/></PatternTilesCountList>)" +
                     std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) {
                     // The flags are taken from the file and the counts are not; patternTileCounts
                     // stays empty after a read.
                     return a->rndRot && a->patternID == 4 && a->patternTileRndRot == std::vector<uint8_t>({0, 1}) &&
                            a->patternTileCounts.empty();
                 }},
        ReadCase{"PatternTileFlagsIgnoredWithoutRandomRotation",
                 R"(<TileArea paveType="3" rndRot="0"><PatternTilesCountList><TileCount tileRndRot="1"/>)"
                 R"(</PatternTilesCountList>)" +
                     std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) { return a->patternTileRndRot.empty(); }},
        ReadCase{"DecorsIgnoredWithoutTheirFlag",
                 R"(<TileArea bDecoratings="0"><DecoratingList><Decorating tileID="1"><Placement pX="1" pY="1"/>)"
                 R"(</Decorating></DecoratingList>)" +
                     std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) { return a->decors.empty(); }},
        ReadCase{"DecorNamingNoTileOrWithoutPlaceIsDropped",
                 R"(<TileArea bDecoratings="1"><DecoratingList><Decorating tileID="3"><Placement pX="1" pY="1"/>)"
                 R"(</Decorating><Decorating tileID="0"><Placement pX="1" pY="1"/></Decorating>)"
                 R"(<Decorating tileID="1"/><Decorating tileID="2"><Placement pX="5" pY="6"/></Decorating>)"
                 R"(</DecoratingList>)" +
                     std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) {
                     // Three of the four decors fall away: tile 3 is past the list, 0 names
                     // nothing and the decor of tile 1 has no placement. The one left names tile
                     // 2.
                     return a->decors.size() == 1 && a->decors.front()->tile->title == "Druhá" &&
                            a->decors.front()->placements.size() == 1;
                 }},
        ReadCase{"PositionZeroNamesNoTile",
                 R"(<TileArea primTileID="0" secTileID="-2">)" + std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) { return !a->primaryTile && !a->secondaryTile; }},
        ReadCase{"PositionPastTheListNamesNoTile",
                 R"(<TileArea primTileID="3" secTileID="1">)" + std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) {
                     return !a->primaryTile && a->secondaryTile && a->secondaryTile->title == "První";
                 }},
        ReadCase{"MissingPositionsNameNoTile", "<TileArea>" + std::string(kSquare) + "</TileArea>",
                 [](const CTileArea* a) { return !a->primaryTile && !a->secondaryTile; }}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty list and a missing one are both a project without areas, not a damaged file.
TEST_F(AreaReadFixture, NoListOrAnEmptyOneReadsNoArea)
{
    EXPECT_FALSE(Read(""));
    EXPECT_TRUE(areas.empty());
    document = Parse("<QuarnDoc/>");
    EXPECT_FALSE(ReadTileAreaListXml(document.root(), host, tiles, areas));
    EXPECT_TRUE(areas.empty());
}

// The database's answer for every tile of the file: a 300 x 200 mm tile
// with a texture of its own.
class TexturedTileLookup : public IProjectTileLookup
{
public:
    explicit TexturedTileLookup(AreaTileRoles host) : m_host(host) {}
    // Answers any query with a new tile, so pictures shared later cannot come from one tile object
    // handed out twice.
    std::unique_ptr<CAreaTile> LoadProjectTile(const ProjectTileQuery&, uint8_t&) override
    {
        auto tile = std::make_unique<CAreaTile>(m_host);
        tile->width = 300.0f;
        tile->height = 200.0f;
        tile->pixelWidth = 300;
        tile->pixelHeight = 200;
        tile->databaseNumber = 0;
        // The stored name has a backslash, while the test creates the file under forward slashes;
        // the loader has to bring the two together.
        tile->textureFile = QStringLiteral("Kreta\\k30.png");
        tile->BuildOutline();
        return tile;
    }

private:
    AreaTileRoles m_host;
};

// Each area holds a copy of its tile; the copies of one tile hold one
// texture and one picture at the tile's size, not one each (thousands of
// areas laying one tile took a picture each).
TEST(AreasOfOneTile, ShareTheTilesPictures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Textures/kat/Kreta")));
    QImage texture(60, 40, QImage::Format_RGB32);
    // One plain colour makes the texture recognizable, and PNG keeps it exactly, so a single pixel
    // is enough for the comparison below.
    texture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(texture.save(folder.path() + QStringLiteral("/Textures/kat/Kreta/k30.png")));
    FakeEngineRoles roles;
    roles.settings.settings[{"Default paths", "TextureDir"}] = folder.path() + QStringLiteral("/Textures");
    // Entry 0 belongs to the tile's databaseNumber 0. Together with TextureDir and the tile's
    // textureFile it leads to Textures/kat/Kreta/k30.png.
    roles.catalogue.textureFolders[0] = QStringLiteral("kat");
    FakeEngineRoles& host = roles;
    TexturedTileLookup lookup(host);
    const std::string area = std::string(R"(<TileArea primTileID="1">)") + kSquare + "</TileArea>";
    const XmlDocument document = Parse(R"(<QuarnDoc><TileList><Tile id="1"/></TileList><TileAreaList>)" + area + area
                                       + area + "</TileAreaList></QuarnDoc>");
    FileTiles tiles;
    bool missing = false;
    // Reads just the tiles at positions some area names. The areas are then built from these, so
    // this call has to come first.
    ASSERT_FALSE(ReadUsedTilesXml(document.root(), host, lookup, TilePositionsInUse(document.root()), tiles, missing));
    std::vector<LoadedTileArea> areas;
    ASSERT_FALSE(ReadTileAreaListXml(document.root(), host, TilePositions(tiles), areas));

    ASSERT_EQ(areas.size(), 3u);
    const CAreaTile& first = *areas.front().area->primaryTile;
    EXPECT_EQ(first.LoadedPicture().pixelColor(5, 5), QColor(10, 200, 30)) << "the texture, not a stand-in";
    // The 60 x 40 texture is brought to the tile's size of 300 x 200.
    EXPECT_EQ(first.ScaledPicture().size(), QSize(300, 200));
    for (const LoadedTileArea& loaded : areas) {
        const CAreaTile& copy = *loaded.area->primaryTile;
        // Copies of a QImage have the same cache key as long as they share their data, and get a
        // new one when changed. Equal keys therefore mean one picture in memory for all three
        // areas.
        EXPECT_EQ(copy.LoadedPicture().cacheKey(), first.LoadedPicture().cacheKey());
        EXPECT_EQ(copy.ScaledPicture().cacheKey(), first.ScaledPicture().cacheKey());
    }
}

struct RangeCase
{
    const char* name;
    std::string element;
    // Which limit was broken; the load and the check must both give this reason.
    LoadRefusal::Reason reason;
};

class AreaRangeCases : public AreaReadFixture, public ::testing::WithParamInterface<RangeCase>
{};

TEST_P(AreaRangeCases, RefusesTheFileAlsoWhenTheAreasAreOnlyChecked)
{
    EXPECT_EQ(Read(GetParam().element).reason, GetParam().reason);
    // Runs on the document and tiles left by Read, so both functions see the same input. A limit
    // added to one has to be added to the other.
    EXPECT_EQ(CheckTileAreaListXml(document.root(), host, tiles).reason, GetParam().reason);
}

// Squares of 100,000 mm a side, centred on the origin. Their vertices lie at 50,000 and stay
// within the limit for coordinates, so what can go wrong is the total length of the outlines.
std::string ManyLargeSquares(int32_t count)
{
    std::string squares;
    for (int32_t i = 0; i < count; ++i)
        squares += R"(<TileArea><Geometry><Vertex X="-50000" Y="-50000"/><Vertex X="50000" Y="50000"/>)"
                   R"(</Geometry></TileArea>)";
    return squares;
}

// The reason depends on the kind of value: positions and gaps give OutOfRange, angles beyond a
// turn give ImproperTile, and the sum of the outlines gives EdgesTooLong. One bad placement is
// enough to refuse the file, even after a good one in the same decor.
INSTANTIATE_TEST_SUITE_P(
    TileArea, AreaRangeCases,
    ::testing::Values(
        RangeCase{"VertexBeyondTheLimit",
                  R"(<TileArea><Geometry><Vertex X="0" Y="0"/><Vertex X="100001" Y="9"/></Geometry></TileArea>)",
                  LoadRefusal::Reason::OutOfRange},
        RangeCase{"LayingReferenceBeyondTheLimit", R"(<TileArea paveRefY="-2147483648">)" + std::string(kSquare) +
                                                        "</TileArea>",
                  LoadRefusal::Reason::OutOfRange},
        RangeCase{"GapBeyondTheLimit", R"(<TileArea gap="999999">)" + std::string(kSquare) + "</TileArea>",
                  LoadRefusal::Reason::OutOfRange},
        RangeCase{"DecorPlaceBeyondTheLimit",
                  R"(<TileArea bDecoratings="1"><DecoratingList><Decorating tileID="1"><Placement pX="1" pY="1"/>)"
                  R"(<Placement pX="1" pY="300000"/></Decorating></DecoratingList>)" +
                      std::string(kSquare) + "</TileArea>",
                  LoadRefusal::Reason::OutOfRange},
        RangeCase{"LayingAngleBeyondATurn", R"(<TileArea paveAngle="720">)" + std::string(kSquare) + "</TileArea>",
                  LoadRefusal::Reason::ImproperTile},
        RangeCase{"DecorAngleBeyondATurn",
                  R"(<TileArea bDecoratings="1"><DecoratingList><Decorating tileID="1">)"
                  R"(<Placement pX="1" pY="1" angle="-1e300"/></Decorating></DecoratingList>)" +
                      std::string(kSquare) + "</TileArea>",
                  LoadRefusal::Reason::ImproperTile},
        // Each square is 400 m round; 51 of them pass 20 km.
        RangeCase{"OutlinesLongerThanTheLimitTogether", ManyLargeSquares(51), LoadRefusal::Reason::EdgesTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

// 50 squares of 400 m make exactly 20 km, which still passes, so the limit itself is allowed. The
// check without areas has to agree here too.
TEST_F(AreaReadFixture, OutlinesWithinTheLimitTogetherAreRead)
{
    EXPECT_FALSE(Read(ManyLargeSquares(50)));
    EXPECT_EQ(areas.size(), 50u);
    EXPECT_FALSE(CheckTileAreaListXml(document.root(), host, tiles));
}

} // namespace
