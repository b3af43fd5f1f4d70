/*
 * Checks the tile budget added up from the counts stored in project documents, without laying any
 * tile again. Tests write a list and its documents, call one of the reading functions with the
 * callback from Show, and then look at the lines it recorded. The functions cover a list by its
 * path, the open project, one document and one area. How often the callback ran matters too, since
 * an empty budget and no budget are different results.
 */
#include "StoredTileCounts.h"

#include "HostProjectFixture.h"

#include "records/CTileCount.h"

namespace {

// The tile every file lists first, at the price given.
QByteArray Tile(const char* price, const char* database = "KV")
{
    // The price and the database name are the only parts that vary, so two tiles made here differ
    // in nothing else.
    return QStringLiteral(R"(<Tile name="Bianco" brandFull="Rako a.s." brand="RAKO" width="200.000000" )"
                          R"(height="250.000000" currency="CZK" price="%1" dbName="%2" sn="S1"/>)")
        .arg(QLatin1String(price), QLatin1String(database))
        .toUtf8();
}

QByteArray Document(const QByteArray& tiles, const QByteArray& areas, const QByteArray& patterns = {})
{
    return "<QuarnDoc><TileList>" + tiles + "</TileList><TileAreaList>" + areas + "</TileAreaList><PatternList>"
           + patterns + "</PatternList></QuarnDoc>";
}

// The part of a count record that the tests compare; amounts are in cents.
struct Line
{
    QString name;
    int64_t count, cut, k;
    int64_t countPriceCents, kPriceCents;
};

// Copies the values out, so a test needs nothing of the list once the callback has returned.
QList<Line> Lines(const CTileCountList& counts)
{
    QList<Line> lines;
    for (const auto& record : counts.Records())
        lines.append({record->title, record->count, record->cutCount, record->kCount, record->countPriceCents,
                      record->kPriceCents});
    return lines;
}

class StoredTileCountsTest : public HostProjectTestBase
{
protected:
    // The callback keeps a pointer to the fixture and overwrites the last result at each call;
    // only showCount adds up.
    ShowStoredBudget Show()
    {
        return [this](const QString& file, const CTileCountList& counts) {
            shownFile = file;
            shown = Lines(counts);
            ++showCount;
        };
    }

    QString shownFile;
    QList<Line> shown;
    // Tells a budget shown without lines from one that was not shown at all.
    int showCount = 0;
};

// Ten whole, two cut and one K piece of tile 1. Tile numbers count from 1 in the document's own
// tile list.
const QByteArray kPrimaryArea =
    R"(<TileArea iID="3" sID="Podlaha" paveType="1" primTileID="1" primTileCount="10" primTileCountCut="2" primTileCountK="1"/>)";
// Only decors store counts here. Tile 9 is beyond the one-tile list these tests write, so its 50
// pieces must never appear in a sum.
const QByteArray kDecorArea =
    R"(<TileArea iID="7" sID="Obklad" paveType="0" bDecoratings="1"><DecoratingList>)"
    R"(<Decorating tileID="1" tileCount="4" tileCountCut="0" tileCountK="3"/><Decorating tileID="9" tileCount="50"/>)"
    R"(</DecoratingList></TileArea>)";

TEST_F(StoredTileCountsTest, OneTileInTwoFilesIsOneLineAndAnotherPriceASecond)
{
    WriteList({{"byt_0.xml", 1}, {"byt_1.xml", 1}, {"byt_2.xml", 1}});
    Write(InFolder("byt_0.xml"), Document(Tile("12.50"), kPrimaryArea));
    // Another database, the same tile: it adds to the first line.
    Write(InFolder("byt_1.xml"), Document(Tile("12.50", "Jiná"), kDecorArea));
    Write(InFolder("byt_2.xml"), Document(Tile("13"), kPrimaryArea));
    EXPECT_EQ(DomalProjectBudget(fixture.ui, project.listPath, Show()), 0);
    EXPECT_EQ(shownFile, project.listPath);
    ASSERT_EQ(shown.size(), 2);
    // 10 pieces from the first file and 4 decors from the second; the K pieces are 1 + 3.
    EXPECT_EQ(shown[0].count, 14);
    EXPECT_EQ(shown[0].cut, 2);
    EXPECT_EQ(shown[0].k, 4);
    // 14 pieces at 12.50 are 175.00, and 4 K pieces are 50.00. The third file's 10 pieces at 13
    // make 130.00 on a line of their own.
    EXPECT_EQ(shown[0].countPriceCents, 17500);
    EXPECT_EQ(shown[0].kPriceCents, 5000);
    EXPECT_EQ(shown[1].count, 10);
    EXPECT_EQ(shown[1].countPriceCents, 13000);

    // The project's own list read the same way.
    shown.clear();
    ReadProjectTileCounts(project, Show());
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(shownFile, project.listPath);
}

TEST_F(StoredTileCountsTest, ABrokenFileReportsTheProjectAndShowsNoBudget)
{
    WriteList({{"byt_0.xml", 1}, {"byt_1.xml", 1}});
    Write(InFolder("byt_0.xml"), Document(Tile("1"), kPrimaryArea));
    Write(InFolder("byt_1.xml"), "<QuarnDoc>");
    // The result is 0 although a document failed: the list itself could be read. The good first
    // file is not shown as a partial budget, which would look complete.
    EXPECT_EQ(DomalProjectBudget(fixture.ui, project.listPath, Show()), 0);
    EXPECT_EQ(showCount, 0);
    EXPECT_EQ(fixture.ui.messageIds().last(), 68u);

    // A file with another root is no project list, and gives -1 as a missing file does.
    Write(fixture.FilePath("jiny.xml"), "<QuarnDoc/>");
    EXPECT_EQ(DomalProjectBudget(fixture.ui, fixture.FilePath("jiny.xml"), Show()), -1);
    EXPECT_EQ(DomalProjectBudget(fixture.ui, fixture.FilePath("chybi.xml"), Show()), -1);
}

// Two documents each storing the largest 32-bit count: the budget adds
// them without overflow.
TEST_F(StoredTileCountsTest, CountsOfManyDocumentsAddBeyond32Bits)
{
    // 2147483647 twice is 4294967294, which a signed 32-bit sum cannot hold. All three counts are
    // at the limit, as each is added separately.
    const QByteArray area = R"(<TileArea iID="1" paveType="1" primTileID="1" primTileCount="2147483647" )"
                            R"(primTileCountCut="2147483647" primTileCountK="2147483647"/>)";
    WriteList({{"byt_0.xml", 1}, {"byt_1.xml", 1}});
    Write(InFolder("byt_0.xml"), Document(Tile("1"), area));
    Write(InFolder("byt_1.xml"), Document(Tile("1"), area));
    EXPECT_EQ(DomalProjectBudget(fixture.ui, project.listPath, Show()), 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].count, 4'294'967'294);
    EXPECT_EQ(shown[0].cut, 4'294'967'294);
    EXPECT_EQ(shown[0].k, 4'294'967'294);
}

// One way in which an area stores its counts, with the lines the budget must then have.
struct AreaCase
{
    const char* name;
    QByteArray area;
    QList<int32_t> counts; // per line: count
};

// Found by GoogleTest when it prints a parameter, so a failure shows the case's name instead of
// the raw bytes of the struct.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class StoredAreas : public StoredTileCountsTest, public testing::WithParamInterface<AreaCase>
{
};

TEST_P(StoredAreas, CountWhatTheirLayingStored)
{
    // Tile 1 is "Bianco" and tile 2 is "Nero", so counts of different tiles end on different
    // lines.
    const QByteArray tiles = Tile("2") + R"(<Tile name="Nero" brandFull="Rako a.s." width="200" height="250" price="2"/>)";
    // Pattern 4 has a file with a single tile, pattern 5 is listed but has no file, and id 6, used
    // by the last case, is not listed at all.
    const QByteArray patterns = R"(<Pattern id="4" name="Kříž"/><Pattern id="5" name="chybi"/>)";
    WriteList({{"byt_0.xml", 1}});
    Write(InFolder("byt_0.xml"), Document(tiles, GetParam().area, patterns));
    Write(InFolder("byt_0_Kříž.xml"), R"(<Pattern><TileList><Tile name="Vzor" width="10" height="10"/></TileList></Pattern>)");
    ReadProjectTileCounts(project, Show());
    QList<int32_t> counts;
    for (const Line& line : shown)
        counts.append(line.count);
    EXPECT_EQ(counts, GetParam().counts);
}

// The paveType decides which counts are used: type 1 ignores a stored secondary tile, type 2 reads
// it, and type 3 takes its counts from the pattern, matched by position. With one tile in pattern
// 4, the 8 is counted and the 9 after it has no tile. Where the pattern's file is missing, that
// area's 4 decors are left out too, while the next area still gives 3.
const AreaCase kAreaCases[] = {
    {"SecondaryWithoutPrimary",
     R"(<TileArea paveType="2" primTileID="-1" primTileCount="5" secTileID="2" secTileCount="6"/>)", {6}},
    {"NoSecondaryForOneTile", R"(<TileArea paveType="1" primTileID="1" primTileCount="5" secTileID="2" secTileCount="6"/>)", {5}},
    {"ATileBeyondTheList", R"(<TileArea paveType="1" primTileID="3" primTileCount="5"/>)", {}},
    {"DecorsSwitchedOff",
     R"(<TileArea paveType="1" primTileID="1" primTileCount="5" bDecoratings="0"><DecoratingList>)"
     R"(<Decorating tileID="2" tileCount="4"/></DecoratingList></TileArea>)",
     {5}},
    {"PatternTilesBeyondThePatternAddNothing",
     R"(<TileArea paveType="3" patternID="4"><PatternTilesCountList><TileCount tileCount="8"/><TileCount tileCount="9"/>)"
     R"(</PatternTilesCountList></TileArea>)",
     {8}},
    {"AMissingPatternFileSkipsTheDecorsToo",
     R"(<TileArea paveType="3" patternID="5" bDecoratings="1"><DecoratingList><Decorating tileID="1" tileCount="4"/>)"
     R"(</DecoratingList></TileArea><TileArea paveType="1" primTileID="2" primTileCount="3"/>)",
     {3}},
    {"APatternIdOfNoPatternUsesNoEarlierFile",
     R"(<TileArea paveType="3" patternID="4"><PatternTilesCountList><TileCount tileCount="8"/></PatternTilesCountList></TileArea>)"
     R"(<TileArea paveType="3" patternID="6"><PatternTilesCountList><TileCount tileCount="9"/></PatternTilesCountList></TileArea>)",
     {8}},
};

// The case name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(HostProject, StoredAreas, testing::ValuesIn(kAreaCases),
                         [](const testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

TEST_F(StoredTileCountsTest, AHostObjectNamesItsDocumentAndArea)
{
    WriteList({{"byt_0.xml", 1}});
    Write(InFolder("byt_0.xml"), Document(Tile("1"), kPrimaryArea + kDecorArea));
    ReadDocTileCounts(project, QStringLiteral("byt_0.xml:3"), Show());
    EXPECT_EQ(shownFile, InFolder("byt_0.xml") + " (7,Obklad)");
    // Both areas of the document are added, 10 + 4, although the object's name ends in the number
    // of one.
    EXPECT_EQ(shown.value(0).count, 14);
    // Here the number after the colon selects the area with that iID, so only the 4 decors count.
    ReadAreaTileCounts(project, QStringLiteral("byt_0.xml:7"), Show());
    EXPECT_EQ(shownFile, InFolder("byt_0.xml"));
    EXPECT_EQ(shown.value(0).count, 4);
    // No area has iID 8; the callback still runs, with no lines.
    ReadAreaTileCounts(project, QStringLiteral("byt_0.xml:8"), Show());
    EXPECT_TRUE(shown.isEmpty());
    // A name that leads out of the folder shows no budget.
    ReadDocTileCounts(project, QStringLiteral("../byt_0.xml:3"), Show());
    // The three calls above each showed a budget; the fourth did not reach the callback.
    EXPECT_EQ(showCount, 3);
}

} // namespace
