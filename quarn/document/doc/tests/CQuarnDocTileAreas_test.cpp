// The tile areas of a project file as the document saves and opens them.
#include "doc/tests/DocumentTestSupport.h"
#include "doc/DocumentParts.h"

#include "area/CDecorating.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"

#include "ReaderOutput.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A free wall outline closed by an arc, two openings and two helper lines.
const QByteArray kWallsAndOpenings =
    R"(<?xml version="1.0" encoding="UTF-8"?><QuarnDoc quarn="QUARN 3.1" width="1040" height="940">)"
    R"(<PaveEnvironment><Raster stepX="100" stepY="100" refX="120" refY="2440"/><HLineList>)"
    R"(<HLine aX="20" aY="600" bX="1020" bY="600" type="9" isDomal="0"/>)"
    R"(<HLine aX="500" aY="20" bX="500" bY="920" type="10" isDomal="0"/></HLineList></PaveEnvironment>)"
    R"(<WallList><Wall id="0" sideIndex="0" constructionType="0" offset="0" color="16777215">)"
    R"(<Segment i="0" type="0" aX="20" aY="20" bX="20" bY="20" cX="20" cY="920" dX="20" dY="920"/>)"
    R"(<Segment i="1" type="0" aX="20" aY="920" bX="20" bY="920" cX="1020" cY="920" dX="1020" dY="920"/>)"
    R"(<Segment i="2" type="0" aX="1020" aY="920" bX="1020" bY="920" cX="1020" cY="20" dX="1020" dY="20"/>)"
    R"(<Segment i="3" type="1" cX="520" cY="20" a="500" b="500" sX="1020" sY="20" eX="20" eY="20" ccw="1"/>)"
    R"(</Wall></WallList><HoleList>)"
    R"(<Hole><Segment i="0" type="0" aX="600" aY="100" bX="600" bY="100" cX="700" cY="100" dX="700" dY="100"/>)"
    R"(<Segment i="1" type="0" aX="700" aY="100" bX="700" bY="100" cX="700" cY="200" dX="700" dY="200"/>)"
    R"(<Segment i="2" type="0" aX="700" aY="200" bX="700" bY="200" cX="600" cY="100" dX="600" dY="100"/></Hole>)"
    R"(<Hole><Segment i="0" type="0" aX="800" aY="100" bX="800" bY="100" cX="900" cY="100" dX="900" dY="100"/>)"
    R"(<Segment i="1" type="0" aX="900" aY="100" bX="900" bY="100" cX="900" cY="200" dX="900" dY="200"/>)"
    R"(<Segment i="2" type="0" aX="900" aY="200" bX="900" bY="200" cX="800" cY="100" dX="800" dY="100"/></Hole>)"
    R"(</HoleList></QuarnDoc>)";

// Makes a tile of 100 x 100. The square flag is set before GetSymmetry, which is called for its
// effect on the tile, as its result is not used. Titles are decoded as UTF-8 because the tests use
// accented letters to see them survive the file.
std::unique_ptr<CAreaTile> Tile(AreaTileRoles host, const char* title)
{
    std::unique_ptr<CAreaTile> tile = pattern_test::MakeTile(host, 100, 100);
    tile->square = true;
    tile->GetSymmetry();
    tile->title = QString::fromUtf8(title);
    return tile;
}

// Follows the nextArea links from firstArea, so the order is that of the list, and the tests
// compare areas by index on that basis. The pointers still belong to the document and must not be
// used once it has opened another project.
std::vector<const CTileArea*> Areas(const CQuarnDoc& doc)
{
    std::vector<const CTileArea*> areas;
    for (const CTileArea* area = doc.Project().tileAreas.firstArea; area; area = area->nextArea)
        areas.push_back(area);
    return areas;
}

// Holds one document and the helpers that fill it. BuildProject gives the three areas that most
// tests start from, and their numbers are chosen so that the tests can foresee counts and stored
// texts; a change to one of them has to be followed through the expectations.
class QuarnDocTileAreasTest : public ::testing::Test
{
protected:
    // The walls and openings opened from a file, two patterns and three areas
    // laid on them: one tile with a decor in three places, two alternating
    // tiles, and the first pattern with random rotation.
    void BuildProject()
    {
        // The ASSERT macros return from the function they stand in, which must therefore be void.
        // The file is opened before areas are added, because opening brings in a whole project.
        ASSERT_TRUE(WriteAll(f.FilePath("walls.xml"), kWallsAndOpenings));
        ASSERT_TRUE(doc.OnOpenDocument(f.FilePath("walls.xml")));

        auto* one = new CRectTileArea(doc);
        // The lower right corner is given first on purpose: the loaded rectangle must have (450,
        // 900) as its first corner again, not a sorted pair.
        one->SetCorner(true, 450, 900);
        one->SetCorner(true, 50, 600);
        one->SetPrimaryTile(*Tile(doc, "Bílá"));
        // Set through the area's own tile, since the temporary passed to SetPrimaryTile is gone
        // when that statement ends.
        one->primaryTile->coefTrimm = 1.2f;
        // The laying starts at the rectangle's corner (50, 600), so its 400 x 300 holds 4 x 3 = 12
        // whole tiles, the number the round trip test counts from.
        one->paveRefX = 50;
        one->paveRefY = 600;
        one->isTiled = true;
        // The ampersand has to be escaped in XML, so this name also tests the escaping on the way
        // out and in.
        one->sID = QStringLiteral("Sokl & lišta");
        auto decor = std::make_unique<CDecorating>();
        // SetTile also gives the decor its first place, (150, 650); the two AddPlacement calls
        // make it three, each with a rotation of its own.
        decor->SetTile(*Tile(doc, "Dekor"), 90.0f, 150, 650);
        decor->tile->coefTrimm = 1.1f;
        decor->AddPlacement(250, 750, 0.0f);
        decor->AddPlacement(350, 850, 180.0f);
        // AddDecor takes a raw pointer, so the unique_ptr gives the decor up here and does not
        // delete it.
        one->AddDecor(decor.release());
        DocumentParts::Project(doc).tileAreas.Add(one, false, false);

        auto* two = new CPolygonTileArea(doc);
        for (const QPoint v : {QPoint(550, 600), QPoint(1000, 600), QPoint(1000, 900), QPoint(550, 900)})
            two->AppendVertex(true, v.x(), v.y());
        // Called once after the last vertex, so that what depends on the shape is worked out from
        // the complete outline.
        two->OnShapeChanged();
        two->SetPrimaryTile(*Tile(doc, "Černá"));
        two->SetSecondaryTile(*Tile(doc, "Šedá"), doc);
        two->paveAngle = 45.0f;
        two->gap = 3;
        // 10 + 20 * 256 + 30 * 65536 = 1971210, or 0x1E140A. The round trip test looks for the
        // first form in the file's text and the second in the loaded area, so the three must
        // change together.
        two->gapColor = 10 | (20 << 8) | (30 << 16);
        two->coefWork = 1.05f;
        two->isTiled = true;
        DocumentParts::Project(doc).tileAreas.Add(two, false, false);

        CPattern* pattern = AddPattern(QStringLiteral("Vzor 1"));
        // A trim on a pattern's tile, as opposed to an area's, to see that it too comes back from
        // the file.
        pattern->areas.Areas().front()->tile->coefTrimm = 1.2f;
        // No area uses this pattern, yet it must be saved and loaded like the other one.
        AddPattern(QStringLiteral("Kříž"));
        auto* three = new CPolygonTileArea(doc);
        for (const QPoint v : {QPoint(100, 350), QPoint(900, 350), QPoint(500, 550)})
            three->AppendVertex(true, v.x(), v.y());
        three->OnShapeChanged();
        three->paveType = CTileArea::kPattern;
        // The id is read from the pattern, not written as a number, because AddNew was given none.
        three->patternID = pattern->id;
        three->rndRot = true;
        // Two entries for the two tiles of the pattern, and unequal, so that a swapped or dropped
        // one shows after loading.
        three->patternTileRndRot = {1, 0};
        three->isTiled = true;
        DocumentParts::Project(doc).tileAreas.Add(three, false, false);
    }

    // Two square tiles side by side, gap 3, the origin at the first.
    CPattern* AddPattern(const QString& name)
    {
        CPattern* pattern = DocumentParts::Project(doc).patterns.AddNew(std::make_unique<CPattern>(doc));
        pattern->name = name;
        pattern->gap = 3;
        // The step to the next repeat covers both tiles with their gaps, 2 * (100 + 3) = 206
        // across, and one tile with its gap, 100 + 3 = 103, down. A change of tile size or gap
        // must be carried into both steps and into the second tile's position.
        pattern->nextH = QPoint(206, 0);
        pattern->nextV = QPoint(0, 103);
        pattern->areas.Append(pattern_test::MakeArea(doc, 100, 100, QPoint(0, 0), 3));
        pattern->areas.Append(pattern_test::MakeArea(doc, 100, 100, QPoint(103, 0), 3));
        // Comes after both tiles are appended, as the origin is taken from the tiles present.
        pattern->DefineOrigin();
        return pattern;
    }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
};

TEST_F(QuarnDocTileAreasTest, AProjectWithAreasDecorsAndPatternsLoadsBackEqualAndSavesTheSameBytes)
{
    BuildProject();
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("first.xml")));

    // A second fixture with its own document, so that nothing left in the first one can pass for
    // loaded data. The files stay in the first fixture's folder.
    DocumentFixture other;
    CQuarnDoc& read = *other.document;
    ASSERT_TRUE(read.OnOpenDocument(f.FilePath("first.xml")));
    // The project names no database, and its tiles are built from their
    // elements: only that is announced.
    EXPECT_EQ(other.ui.messageIds(), QList<uint32_t>({59, 33}));

    // The vectors are filled before the second save and point at live areas, so the counts read
    // further down are those after that save.
    const std::vector<const CTileArea*> written = Areas(doc), loaded = Areas(read);
    ASSERT_EQ(loaded.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded[i]->type, written[i]->type);
        EXPECT_EQ(loaded[i]->iID, written[i]->iID);
        EXPECT_EQ(loaded[i]->level, written[i]->level);
        EXPECT_EQ(loaded[i]->paveType, written[i]->paveType);
        EXPECT_EQ(loaded[i]->boundRect, written[i]->boundRect);
        EXPECT_FLOAT_EQ(loaded[i]->coefWork, written[i]->coefWork);
        EXPECT_FALSE(loaded[i]->picked);
    }
    // The cast succeeds only if the loader made the rectangle class again and not a polygon with
    // the same bounds.
    const auto* rectangle = dynamic_cast<const CRectTileArea*>(loaded[0]);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(QPoint(rectangle->x1, rectangle->y1), QPoint(450, 900));
    EXPECT_EQ(loaded[0]->sID, "Sokl & lišta");
    EXPECT_FLOAT_EQ(loaded[0]->primaryTile->coefTrimm, 1.2f);
    ASSERT_EQ(loaded[0]->decors.size(), 1u);
    const CDecorating* decor = loaded[0]->decors.front();
    EXPECT_EQ(decor->tile->title, "Dekor");
    std::vector<QPoint> places;
    for (const CDecorPlacement* placement : decor->placements)
        places.emplace_back(placement->pX, placement->pY);
    // The places must also keep the order in which they were added, the one from SetTile first.
    EXPECT_EQ(places, std::vector<QPoint>({{150, 650}, {250, 750}, {350, 850}}));
    EXPECT_EQ(loaded[1]->secondaryTile->title, "Šedá");
    EXPECT_EQ(loaded[1]->gapColor, 0x1E140Au);
    ASSERT_EQ(read.Project().patterns.GetCount(), 2);
    // The area must point at the pattern as the reading document numbers it, so the id is compared
    // with that of the loaded pattern.
    EXPECT_EQ(loaded[2]->patternID, read.Project().patterns.GetAt(0)->id);
    EXPECT_FLOAT_EQ(read.Project().patterns.GetAt(0)->areas.Areas().front()->tile->coefTrimm, 1.2f);
    EXPECT_TRUE(loaded[2]->rndRot);
    EXPECT_EQ(loaded[2]->patternTileRndRot, std::vector<uint8_t>({1, 0}));
    EXPECT_EQ(read.Project().walls.size(), 1u);
    EXPECT_EQ(read.Project().openings.size(), 2u);
    EXPECT_EQ(read.Project().paveEnv.hlines.Count(), 2);

    // Saving counts the tiles again.
    ASSERT_TRUE(read.OnSaveDocument(f.FilePath("second.xml")));
    EXPECT_EQ(decor->tileCount, 3); // a laid tile for each place
    // The 12 tiles that fit the rectangle less the 3 whose places the decor takes.
    EXPECT_EQ(loaded[0]->primTileCount, 12 - 3);
    EXPECT_EQ(loaded[1]->primTileCount, written[1]->primTileCount);
    EXPECT_GT(loaded[1]->secTileCount, 0);
    ASSERT_EQ(loaded[2]->patternTileCounts.size(), 2u);
    EXPECT_GT(loaded[2]->patternTileCounts[0].first, 0);
    const QByteArray first = ReadAll(f.FilePath("first.xml"));
    // Equal bytes cover what the checks above leave out: an attribute that is lost, changed or
    // reordered by loading would show as a difference, provided the first save wrote it.
    EXPECT_EQ(ReadAll(f.FilePath("second.xml")), first);
    EXPECT_TRUE(first.contains("secTileID=\"-1\""));
    EXPECT_TRUE(first.contains("gapColor=\"1971210\""));

    // An independent reader takes the project and its two pattern files as
    // they are.
    QStringList files = QDir(f.FilePath(".")).entryList({"first*.xml"}, QDir::Files);
    // The project file and one file for each of the two patterns, whose names also begin with
    // "first". The second save's files do not match the filter, so they are not counted.
    ASSERT_EQ(files.size(), 3) << files.join(' ').toStdString();
    // entryList returns bare names, and the reader needs full paths.
    for (QString& file : files)
        file = f.FilePath(file);
    EXPECT_EQ(XmlComplaints(files), QString());
}

// A save counts the areas again only once the project changed: a save of an
// unchanged project takes the counts the last one made.
TEST_F(QuarnDocTileAreasTest, ASaveCountsAgainOnlyAfterTheProjectChanged)
{
    BuildProject();
    // The second area of BuildProject, the one with two alternating tiles.
    CTileArea* two = DocumentParts::Project(doc).tileAreas.firstArea->nextArea;
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("first.xml")));
    const int32_t counted = two->primTileCount;
    // With a count of 0 the comparison at the end could not hold, so the test stops here.
    ASSERT_GT(counted, 0);

    two->primTileCount = -1; // what a new count would overwrite
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("second.xml")));
    EXPECT_EQ(two->primTileCount, -1);

    // Writing the field directly tells the document nothing, so the flag is set by hand to bring
    // about the new count. With a gap of 50 instead of 3 the tiles lie further apart and fewer
    // fit, hence the smaller number.
    two->gap = 50;
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("third.xml")));
    EXPECT_GT(two->primTileCount, 0);
    EXPECT_LT(two->primTileCount, counted);
}

TEST_F(QuarnDocTileAreasTest, StoredNumbersOutOfRangeOrTakenGetTheLowestFreeOnes)
{
    const QByteArray square = R"(<Geometry><Vertex X="100" Y="100"/><Vertex X="300" Y="300"/></Geometry>)";
    QByteArray areas;
    // The five stored ids are 5, 5, 150, -2 and 0. Only the first area has a level that could
    // clash with nothing, and the two picked marks must not survive loading.
    for (const char* stored : {R"(iID="5" level="3" picked="1")", R"(iID="5" level="5" picked="1")",
                               R"(iID="150")", R"(iID="-2")", R"(iID="0")"})
        areas += "<TileArea " + QByteArray(stored) + ">" + square + "</TileArea>";
    QByteArray file = kWallsAndOpenings;
    // The areas go in just before the closing root tag, so the file stays well-formed. The list's
    // own level of 9 does not match its five areas.
    file.replace("</QuarnDoc>", "<TileAreaList level=\"9\">" + areas + "</TileAreaList></QuarnDoc>");
    ASSERT_TRUE(WriteAll(f.FilePath("numbers.xml"), file));

    ASSERT_TRUE(doc.OnOpenDocument(f.FilePath("numbers.xml")));

    std::vector<int32_t> ids, levels;
    for (const CTileArea* area : Areas(doc)) {
        ids.push_back(area->iID);
        levels.push_back(area->level);
        EXPECT_FALSE(area->picked);
    }
    // The first area keeps its 5. The second finds 5 taken and gets 1, the lowest free number;
    // 150, -2 and 0 are out of range and become 2, 3 and 4.
    EXPECT_EQ(ids, std::vector<int32_t>({5, 1, 2, 3, 4}));
    // Stored levels are not kept: the areas are numbered from 0 in file order, and the next level
    // is 5 in place of the stored 9.
    EXPECT_EQ(levels, std::vector<int32_t>({0, 1, 2, 3, 4}));
    EXPECT_EQ(doc.Project().tileAreas.nextLevel, 5);
    EXPECT_EQ(doc.Project().tileAreas.activeArea, nullptr);
    EXPECT_TRUE(doc.Project().tileAreas.selection.empty());
}

// A refused file leaves the open project's areas as they were.
TEST_F(QuarnDocTileAreasTest, AnAreaBeyondTheLimitsRefusesTheFileAndKeepsTheOpenAreas)
{
    BuildProject();
    // BuildProject opens these same walls without trouble, so the area added to them is what makes
    // the file fail.
    QByteArray file = kWallsAndOpenings;
    file.replace("</QuarnDoc>", R"(<TileAreaList><TileArea><Geometry><Vertex X="0" Y="0"/>)"
                                R"(<Vertex X="0" Y="999999"/></Geometry></TileArea></TileAreaList></QuarnDoc>)");
    ASSERT_TRUE(WriteAll(f.FilePath("far.xml"), file));

    EXPECT_FALSE(doc.OnOpenDocument(f.FilePath("far.xml")));
    // The count and the first area's name together show that the list was neither emptied nor
    // replaced before the refusal.
    EXPECT_EQ(doc.Project().tileAreas.areaCount, 3);
    EXPECT_EQ(Areas(doc).front()->sID, "Sokl & lišta");
}

} // namespace
