/*
 * Checks how a pattern is written to its own XML file and read back. WritePatternFileXml turns a
 * CPattern into a Pattern element with a TileList followed by a PatternAreaList, whose areas name
 * their tiles by position. ReadPatternFileXml takes such an element back into a pattern, asking a
 * lookup for the tiles and setting a flag when they are missing. Part of the tests make the round
 * trip, while the parameterized ones feed in hand-made files. A file is either read, where an area
 * that cannot be used is dropped, or refused with false, and then the pattern must keep its old
 * name and no areas.
 */
#include "projectfile/PatternFileXml.h"

#include "projectfile/tests/NoDatabaseLookup.h"
#include "host/tests/FakeEngineRoles.h"
#include "projectfile/tests/XmlTestSupport.h"

#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"

#include "tile/CAreaTile.h"

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using projectfile_test::AttributeNames;
using projectfile_test::Parse;
using platform::XmlDocument;
using platform::XmlElement;

// GoogleTest builds a new fixture for each test, so the flag starts false and the fake settings
// carry nothing over from one test to the next.
struct PatternFile : testing::Test
{
    // A pattern of two tiles side by side, gap 3, its origin defined at the
    // first, the second the primary tile.
    void FillPattern(CPattern& pattern)
    {
        // The numbers depend on each other. The first tile starts at x 100, is 200 wide and has a
        // gap of 3 after it, so the second starts at 303; the horizontal step is 200 + 3 + 100 + 3
        // = 306. The tests compare 303 and 306 as text, so a changed size has to be carried
        // through.
        pattern.id = 4;
        pattern.name = QStringLiteral("Kříž");
        pattern.gap = 3;
        pattern.usage = 5;
        pattern.origin = QPoint(100, 100);
        pattern.nextV = QPoint(0, 203);
        pattern.nextH = QPoint(306, 0);
        pattern.areas.Append(pattern_test::MakeArea(host, 200, 100, QPoint(100, 100), pattern.gap));
        pattern.areas.Append(pattern_test::MakeArea(host, 100, 100, QPoint(303, 100), pattern.gap));
        // The primary is an index into the list, so it is set after both areas are appended. Being
        // 1, it also tells a primary kept by the file from the fallback to area 0.
        pattern.areas.SetPrimaryIndex(1);
        pattern.originUpdated = true;
    }

    FakeEngineRoles host;
    NoDatabaseLookup lookup;
    // Output of the reader; as it starts false, a true after a read was set by that read.
    bool tilesMissing = false;
};

// The order of attributes and elements belongs to what is tested: the whole list of names is
// compared, so adding, dropping or moving an attribute fails here.
TEST_F(PatternFile, WrittenInTheFilesOrder)
{
    CPattern pattern(host);
    FillPattern(pattern);
    const XmlDocument document = WritePatternFileXml(pattern, QStringLiteral("QUARN 3.1"), NoOpenDatabase);
    const XmlElement root = document.root();

    EXPECT_EQ(root.name(), "Pattern");
    EXPECT_EQ(AttributeNames(root), QStringList({"quarn", "gap", "originX", "originY", "nextVX", "nextVY", "nextHX",
                                                 "nextHY", "id", "name", "usage", "originUpdated"}));
    EXPECT_EQ(root.attribute("nextHX"), "306");
    EXPECT_EQ(root.attribute("usage"), "5");
    EXPECT_EQ(root.attribute("originUpdated"), "1");
    const XmlElement areas = root.firstChild().nextSibling();
    ASSERT_EQ(root.firstChild().name(), "TileList");
    EXPECT_EQ(document.elements("Tile").size(), 2);
    EXPECT_EQ(document.elements("Tile").at(1).attribute("width"), "100.000000");
    ASSERT_EQ(areas.name(), "PatternAreaList");
    EXPECT_EQ(areas.attribute("primaryAreaId"), "1");
    const XmlElement second = areas.firstChild().nextSibling();
    EXPECT_EQ(AttributeNames(second), QStringList({"patternAreaId", "tileListIndex", "originX", "originY"}));
    // The two numberings differ. Area ids count from 0, while tileListIndex counts from 1, because
    // 0 there means an area without a tile. The second area therefore has id 1 and names tile 2.
    EXPECT_EQ(second.attribute("patternAreaId"), "1");
    EXPECT_EQ(second.attribute("tileListIndex"), "2");
    EXPECT_EQ(second.attribute("originX"), "303");
}

TEST_F(PatternFile, EmptyPatternHasNoPrimaryAndReadsBackEmpty)
{
    CPattern empty(host);
    const XmlDocument document = WritePatternFileXml(empty, QStringLiteral("QUARN 3.1"), NoOpenDatabase);
    // The second argument comes back when the attribute is absent, so this proves that
    // primaryAreaId is left out and not written as -1 or as an empty text.
    EXPECT_EQ(document.elements("PatternAreaList").at(0).attribute("primaryAreaId", "none"), "none");

    CPattern read(host);
    EXPECT_TRUE(ReadPatternFileXml(document.root(), read, lookup, tilesMissing));
    EXPECT_TRUE(read.areas.IsEmpty());
}

TEST_F(PatternFile, ReadsBackAsWrittenKeepingItsOwnId)
{
    CPattern pattern(host);
    FillPattern(pattern);
    const XmlDocument document = WritePatternFileXml(pattern, QStringLiteral("QUARN 3.1"), NoOpenDatabase);

    CPattern read(host);
    // The file carries id 4. The 7 must survive the read, because the id belongs to the pattern
    // that is read into.
    read.id = 7;
    ASSERT_TRUE(ReadPatternFileXml(document.root(), read, lookup, tilesMissing));

    EXPECT_EQ(read.id, 7);
    EXPECT_EQ(read.name, pattern.name);
    EXPECT_EQ(read.gap, 3);
    EXPECT_EQ(read.origin, pattern.origin);
    EXPECT_EQ(read.nextV, pattern.nextV);
    EXPECT_EQ(read.nextH, pattern.nextH);
    EXPECT_TRUE(read.originUpdated);
    EXPECT_EQ(read.usage, 0); // counted from the host's areas, not the file's 5
    // The lookup finds no tile in a database, yet the read succeeds. Missing tiles are reported
    // through the flag and are no reason to refuse the file.
    EXPECT_TRUE(tilesMissing);
    // An ASSERT, because the loop below dereferences the areas of both patterns by index and must
    // not run on a shorter list.
    ASSERT_EQ(read.areas.GetCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        const CPatternArea& a = *read.areas.GetAreaAt(i);
        const CPatternArea& b = *pattern.areas.GetAreaAt(i);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.outline, b.outline);
        EXPECT_EQ(a.gapContour, b.gapContour);
        EXPECT_EQ(a.Tile().width, b.Tile().width);
    }
    EXPECT_EQ(read.areas.PrimaryIndex(), 1);
    // The offset is not in the file but worked out on reading, from the primary area: 100 - 303 =
    // -203. The first area lies left of the primary, hence the minus.
    EXPECT_EQ(read.areas.GetAreaAt(0)->offset, QPoint(-203, 0));
    // Writing the read pattern again must give the same bytes except for the two values that
    // differ by rule, id 7 for 4 and usage 0 for 5. The replacements even out these two, so a
    // difference anywhere else in the text fails.
    EXPECT_EQ(WritePatternFileXml(read, QStringLiteral("QUARN 3.1"), NoOpenDatabase).toBytes().replace("id=\"7\"", "id=\"4\""),
              document.toBytes().replace("usage=\"5\"", "usage=\"0\""));
}

// Hand-made files: what each reads as.
struct ReadCase
{
    std::string name;
    std::string tiles;
    // An empty text leaves the element out altogether, which is not the same as an empty list:
    // without PatternAreaList the file is damaged, with an empty one it is an empty pattern.
    std::string areas;
    bool read;
    std::vector<int32_t> areaWidths; // of the areas read, in order
    // Position in the list of areas read, not a patternAreaId; -1 when there are no areas.
    int32_t primary;
};

// GoogleTest finds this by argument lookup and shows the case's name in failures instead of the
// bytes of the structure.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// The base is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PatternFileRead : public PatternFile, public testing::WithParamInterface<ReadCase> {};

// The case table below copies these strings while it is initialized. Within one source file such
// objects are initialized in order of definition, so the strings must stay above the table.
const std::string kTwoTiles =
    R"(<TileList><Tile width="100.000000" height="100.000000"/><Tile width="200.000000" height="100.000000"/></TileList>)";

TEST_P(PatternFileRead, AsTheFileSays)
{
    const ReadCase& c = GetParam();
    const XmlDocument document = Parse(R"(<Pattern gap="2" originX="10" originY="10" nextVX="0" nextVY="102" )"
                                       R"(nextHX="202" nextHY="0" id="3" name="P" originUpdated="1">)" +
                                       c.tiles + c.areas + "</Pattern>");
    CPattern pattern(host);
    // A refused file must leave this name in place, which shows that the reader does not fill the
    // pattern before it knows the file to be sound.
    pattern.name = QStringLiteral("before");

    EXPECT_EQ(ReadPatternFileXml(document.root(), pattern, lookup, tilesMissing), c.read);

    std::vector<int32_t> widths;
    for (const auto& area : pattern.areas.Areas())
        widths.push_back(static_cast<int32_t>(area->Tile().width));
    EXPECT_EQ(widths, c.areaWidths);
    EXPECT_EQ(pattern.areas.PrimaryIndex(), c.primary);
    EXPECT_EQ(pattern.name, c.read ? "P" : "before");
}

std::string Repeated(int32_t count, const std::string& element)
{
    std::string text;
    for (int32_t i = 0; i < count; ++i)
        text += element;
    return text;
}

const std::string kSmallTile = R"(<Tile width="10" height="10"/>)";
// 10,000 x 10,000 mm are exactly 100 square metres. One area of it is still read; an additional
// area of the 10 x 10 mm tile passes the limit.
const std::string kTenMetreTile = R"(<Tile width="10000" height="10000"/>)";
const std::string kAreaOfTile1 = R"(<PatternArea patternAreaId="0" tileListIndex="1" originX="10" originY="10"/>)";

// Ids and positions are easily confused here. In NoPrimaryIdTakesAreaZero the area with id 0
// stands second, so the expected primary is position 1. In PrimaryNamingNoAreaChosenAgain no area
// has id 9 and the choice falls on the area at (10, 10), the pattern's origin, again position 1.
// An area without a tile or outside the workspace is dropped and the rest is read, while an index
// past the tiles refuses the whole file.
const ReadCase kReadCases[] = {
    {"EveryAreaItsTile", kTwoTiles,
     R"(<PatternAreaList primaryAreaId="1"><PatternArea patternAreaId="0" tileListIndex="2" originX="10" originY="10"/>)"
     R"(<PatternArea patternAreaId="1" tileListIndex="1" originX="212" originY="10"/></PatternAreaList>)",
     true, {200, 100}, 1},
    {"NoPrimaryIdTakesAreaZero", kTwoTiles,
     R"(<PatternAreaList><PatternArea patternAreaId="1" tileListIndex="1" originX="10" originY="10"/>)"
     R"(<PatternArea patternAreaId="0" tileListIndex="2" originX="112" originY="10"/></PatternAreaList>)",
     true, {100, 200}, 1},
    {"PrimaryNamingNoAreaChosenAgain", kTwoTiles,
     R"(<PatternAreaList primaryAreaId="9"><PatternArea patternAreaId="0" tileListIndex="1" originX="112" originY="10"/>)"
     R"(<PatternArea patternAreaId="1" tileListIndex="2" originX="10" originY="10"/></PatternAreaList>)",
     true, {100, 200}, 1},
    {"IndexZeroIsAnAreaWithoutTile", kTwoTiles,
     R"(<PatternAreaList><PatternArea patternAreaId="0" tileListIndex="0" originX="10" originY="10"/>)"
     R"(<PatternArea patternAreaId="1" tileListIndex="2" originX="112" originY="10"/></PatternAreaList>)",
     true, {200}, 0},
    {"EmptyListsAnEmptyPattern", "<TileList/>", "<PatternAreaList/>", true, {}, -1},
    {"IndexPastTheTilesIsDamaged", kTwoTiles,
     R"(<PatternAreaList><PatternArea patternAreaId="0" tileListIndex="1" originX="10" originY="10"/>)"
     R"(<PatternArea patternAreaId="1" tileListIndex="3" originX="112" originY="10"/></PatternAreaList>)",
     false, {}, -1},
    {"AreasWithoutTileListAreDamaged", "",
     R"(<PatternAreaList><PatternArea patternAreaId="0" tileListIndex="1"/></PatternAreaList>)", false, {}, -1},
    {"NoAreaListIsDamaged", kTwoTiles, "", false, {}, -1},
    {"PositionBeyondTheLimitIsDamaged", kTwoTiles,
     R"(<PatternAreaList><PatternArea patternAreaId="0" tileListIndex="1" originX="100001" originY="10"/>)"
     R"(</PatternAreaList>)",
     false, {}, -1},
    {"ImproperTileIsDamaged", R"(<TileList><Tile width="100" height="100" angle="1000"/></TileList>)",
     R"(<PatternAreaList><PatternArea patternAreaId="0" tileListIndex="1" originX="10" originY="10"/>)"
     R"(</PatternAreaList>)",
     false, {}, -1},
    {"TileOutsideTheDesignWorkspaceDropped", kTwoTiles,
     R"(<PatternAreaList><PatternArea patternAreaId="0" tileListIndex="1" originX="10" originY="10"/>)"
     R"(<PatternArea patternAreaId="1" tileListIndex="2" originX="-5000" originY="10"/></PatternAreaList>)",
     true, {100}, 0},
    // Limits that keep an open short: tiles, areas and the surface they cover.
    {"MoreTilesThanAPatternHoldsIsDamaged", "<TileList>" + Repeated(10'001, kSmallTile) + "</TileList>",
     "<PatternAreaList>" + kAreaOfTile1 + "</PatternAreaList>", false, {}, -1},
    {"MoreAreasThanAPatternHoldsIsDamaged", "<TileList>" + kSmallTile + "</TileList>",
     "<PatternAreaList>" + Repeated(10'001, kAreaOfTile1) + "</PatternAreaList>", false, {}, -1},
    {"HundredSquareMetresOfTilesRead", "<TileList>" + kTenMetreTile + "</TileList>",
     "<PatternAreaList>" + kAreaOfTile1 + "</PatternAreaList>", true, {10'000}, 0},
    {"MoreThanHundredSquareMetresIsDamaged", "<TileList>" + kTenMetreTile + kSmallTile + "</TileList>",
     "<PatternAreaList>" + kAreaOfTile1 + R"(<PatternArea patternAreaId="1" tileListIndex="2" originX="10" originY="10"/>)"
         + "</PatternAreaList>",
     false, {}, -1},
};
// GoogleTest takes the case names into the test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PatternFileRead, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PatternFile, RootValuesBeyondTheLimitsAreDamaged)
{
    // One attribute is wrong at a time and both lists are empty, which alone would read as an
    // empty pattern, so the refusal can come from that attribute only. The limit is 100,000 either
    // way; 2000000000 would still fit in 32 bits.
    for (const char* attribute : {"gap=\"-1\"", "originX=\"-100001\"", "nextVY=\"2000000000\"", "nextHX=\"100001\""}) {
        const XmlDocument document =
            Parse(std::string("<Pattern ") + attribute + "><TileList/><PatternAreaList/></Pattern>");
        CPattern pattern(host);
        EXPECT_FALSE(ReadPatternFileXml(document.root(), pattern, lookup, tilesMissing)) << attribute;
    }
}

TEST_F(PatternFile, TheAreasOfOneTileShareItsTurnedPicture)
{
    // Turning a large tile costs; a pattern may place it up to its surface
    // limit. The tile is turned for its first area only.
    std::string areas;
    // Five areas a row, 400 apart: area 7 lies at x 10 + 400 * 2 = 810 and y 10 + 400 * 1 = 410.
    // Turned by 45 degrees, the 300 x 150 tile takes about 318 in both directions and so fits its
    // place.
    for (int32_t i = 0; i < 10; ++i)
        areas += "<PatternArea patternAreaId=\"" + std::to_string(i) + "\" tileListIndex=\"1\" originX=\""
                 + std::to_string(10 + 400 * (i % 5)) + "\" originY=\"" + std::to_string(10 + 400 * (i / 5))
                 + "\"/>";
    const XmlDocument document =
        Parse(R"(<Pattern gap="0" originX="10" originY="10" nextVX="0" nextVY="800" nextHX="2000" nextHY="0">)"
              R"(<TileList><Tile width="300" height="150" angle="45"/></TileList><PatternAreaList primaryAreaId="0">)"
              + areas + "</PatternAreaList></Pattern>");
    CPattern pattern(host);
    ASSERT_TRUE(ReadPatternFileXml(document.root(), pattern, lookup, tilesMissing));
    ASSERT_EQ(pattern.areas.GetCount(), 10);
    const CAreaTile& first = pattern.areas.GetAreaAt(0)->Tile();
    // Null pictures would all have the same null data pointer and pass the comparison below, so a
    // picture must be there first.
    ASSERT_FALSE(first.ScaledPicture().isNull());
    for (int32_t i = 1; i < 10; ++i) {
        const CAreaTile& tile = pattern.areas.GetAreaAt(i)->Tile();
        // Equal addresses mean that the areas share one set of pixels. constBits is used because
        // bits would detach the copy and give it pixels of its own.
        EXPECT_EQ(tile.ScaledPicture().constBits(), first.ScaledPicture().constBits()) << i;
        EXPECT_EQ(tile.ScaledOutline(), first.ScaledOutline()) << i;
    }
}

TEST_F(PatternFile, PatternElementFoundBelowTheRoot)
{
    const XmlDocument document = Parse(R"(<Wrapper><Pattern name="deep"><TileList/><PatternAreaList/></Pattern></Wrapper>)");
    CPattern pattern(host);
    EXPECT_TRUE(ReadPatternFileXml(document.root(), pattern, lookup, tilesMissing));
    EXPECT_EQ(pattern.name, "deep");
    // The temporary document lives to the end of the whole expression, so its root stays valid
    // during the call. A file with no Pattern element at any depth is refused.
    EXPECT_FALSE(ReadPatternFileXml(Parse("<QuarnDoc/>").root(), pattern, lookup, tilesMissing));
}

} // namespace
