/*
 * Checks the texts the document puts in the frame's status line, the listing of tiles not found in
 * their databases, the checks a new area must pass, and the swap of the active pattern. Each test
 * builds a DocumentFixture, whose frame, view and ui objects record what the document sends them,
 * and sets up project state directly through DocumentParts. The tests then call one document
 * method and read the result from those objects or from the project. Tables of named cases drive
 * the angle, area text, wall fit and validation tests. The wall tests need the outline regions
 * that their SetUp builds after adding the outline.
 */
#include "DocumentTestSupport.h"
#include "doc/DocumentParts.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// ---- The helper line's angle ----

struct AngleCase {
    // The name becomes part of the test's name through the generator below, so it must be unique
    // in the table and hold only letters and digits.
    const char* name;
    QPoint a;
    // The angle is that of the direction from a to b, so swapping the two points turns the
    // expected text by 180°.
    QPoint b;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AngleCase. It makes a failure show the case's name instead of the raw bytes of the struct.
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class AngleStatusTest : public testing::TestWithParam<AngleCase> {};

TEST_P(AngleStatusTest, ReadsCounterClockwiseWithTheVerticalsSnapped)
{
    const AngleCase& c = GetParam();
    DocumentFixture f;
    // A known text beforehand lets the zero-length case prove that the status is really cleared:
    // an untouched line would still read "before", not the empty text.
    f.frame.statusInfo = QStringLiteral("before");
    const CHLine line(c.a, c.b, CHLine::kThroughTwoPoints);
    f.document->ShowAngleStatus(&line);
    // The expected texts hold the degree sign, which takes two bytes in UTF-8, so they are decoded
    // as UTF-8 before the comparison.
    EXPECT_EQ(f.frame.statusInfo, QString::fromUtf8(c.text));
}

// Screen y grows downwards while the angle counts counter-clockwise as seen on the screen. From
// (0, 0) to (100, 100) the line runs 45° below the rightward direction, which reads 360 - 45 =
// 315°. From (100, 100) to (100, -200) y falls, so the line points up and reads 90°.
const AngleCase kAngleCases[] = {
    {"Right", {100, 100}, {300, 100}, "0°"},
    {"StraightUpTheScreen", {100, 100}, {100, -200}, "90°"},
    {"Left", {100, 100}, {-100, 100}, "180°"},
    {"StraightDownTheScreen", {100, 100}, {100, 400}, "270°"},
    {"DownAndRight", {0, 0}, {100, 100}, "315°"},
    {"AlmostUpSnaps", {0, 0}, {7, -1000}, "90°"},         // 89.6°
    {"FurtherFromUpDoesNot", {0, 0}, {24, -1000}, "89°"}, // 88.6°
    {"AlmostDownSnaps", {0, 0}, {-7, 1000}, "270°"},      // 269.6°
    {"ZeroLengthClears", {50, 50}, {50, 50}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, AngleStatusTest, testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Tile and area texts ----

class TileStatusTest : public testing::Test
{
protected:
    // The tile is made by hand and given no database, which the test of missing tiles relies on.
    // Width and height are floats, while the status shows them without decimals.
    std::unique_ptr<CAreaTile> Tile(const char* name, float width, float height)
    {
        auto tile = std::make_unique<CAreaTile>(doc);
        tile->title = QString::fromUtf8(name);
        tile->width = width;
        tile->height = height;
        return tile;
    }

    DocumentFixture f;
    // A reference into the fixture above it: members are initialised in the order they are
    // declared, so f must stay before doc.
    CQuarnDoc& doc = *f.document;
};

TEST_F(TileStatusTest, ATileShowsItsNameAndSizeInWholeMillimetres)
{
    const auto tile = Tile("Dlažba", 300.0f, 600.0f);
    doc.ShowTileText(tile.get());
    EXPECT_EQ(f.frame.statusInfo, QStringLiteral("Dlažba (300x600)"));
    // A null tile is valid input and clears the text of the tile shown before.
    doc.ShowTileText(nullptr);
    EXPECT_EQ(f.frame.statusInfo, QString());
}

TEST_F(TileStatusTest, AnAreaShowsItsPrimaryTileOrThePatternsPrimaryTileOnlyWhenLaid)
{
    CPolygonTileArea area(doc);
    area.primaryTile = Tile("Obklad", 200.0f, 250.0f);
    // Id 7 is the only pattern in the project. The "Pattern" row refers to it, and the
    // "MissingPattern" row asks for 8 to get an id that leads nowhere.
    CPattern* pattern = DocumentParts::Project(doc).patterns.Add(7, QStringLiteral("Vzor"), true);
    auto patternTile = std::make_unique<CPatternArea>(doc);
    const auto source = Tile("Mozaika", 50.0f, 50.0f);
    patternTile->SetTile(*source, 2);
    pattern->areas.PlaceArea(std::move(patternTile), 2, 5);
    QPoint primaryPosition;
    pattern->areas.FindPrimary(primaryPosition);
    // The "Pattern" row needs a primary tile in the pattern, so the test stops here if the search
    // above settled on none.
    ASSERT_NE(pattern->areas.Primary(), nullptr);

    struct Case {
        const char* name;
        bool tiled;
        int32_t paveType;
        int32_t patternId;
        const char* text;
    };
    // The area keeps its own primary tile in each row, so an empty text comes from the laying and
    // not from a lack of a tile. With two tiles the primary one is still shown, and a pattern that
    // is missing does not fall back to the area's own tile.
    const Case cases[] = {
        {"NotLaid", false, CTileArea::kOneTile, -1, ""},
        {"OneTile", true, CTileArea::kOneTile, -1, "Obklad (200x250)"},
        {"TwoTiles", true, CTileArea::kTwoTiles, -1, "Obklad (200x250)"},
        {"Pattern", true, CTileArea::kPattern, 7, "Mozaika (50x50)"},
        {"MissingPattern", true, CTileArea::kPattern, 8, ""},
        {"OtherLaying", true, 4, -1, ""},
    };
    // One area serves each row in turn, so a row sets all three fields again, and the status is
    // reset to keep an earlier row's text from passing for this one's.
    for (const Case& c : cases) {
        area.isTiled = c.tiled;
        area.paveType = c.paveType;
        area.patternID = c.patternId;
        f.frame.statusInfo = QStringLiteral("before");
        doc.ShowAreaStatus(&area);
        EXPECT_EQ(f.frame.statusInfo, QString::fromUtf8(c.text)) << c.name;
    }
}

TEST_F(TileStatusTest, TheSelectionShowsItsLastAreaOrInPatternDesignItsLastPatternTile)
{
    CPolygonTileArea first(doc);
    CPolygonTileArea last(doc);
    for (CPolygonTileArea* area : {&first, &last}) {
        area->isTiled = true;
        area->paveType = CTileArea::kOneTile;
    }
    first.primaryTile = Tile("Obklad", 200.0f, 250.0f);
    last.primaryTile = Tile("Dlažba", 300.0f, 600.0f);
    // The selection gets pointers to areas on the test's stack, which the project's area list does
    // not hold.
    auto& selection = DocumentParts::Project(doc).tileAreas.selection;
    selection.emplace_back(&first);
    selection.emplace_back(&last);
    CPattern* pattern = DocumentParts::Project(doc).patterns.Add(1, QStringLiteral("Vzor"), true);
    auto patternTile = std::make_unique<CPatternArea>(doc);
    const auto source = Tile("Mozaika", 50.0f, 50.0f);
    patternTile->SetTile(*source, 2);
    // The raw pointer is taken before the move below empties patternTile; SelectOnly needs it
    // afterwards.
    CPatternArea* placed = patternTile.get();
    pattern->areas.PlaceArea(std::move(patternTile), 2, 5);
    pattern->areas.SelectOnly(placed);

    doc.UpdateSelectionStatus();
    EXPECT_EQ(f.frame.statusInfo, QStringLiteral("Dlažba (300x600)"));
    f.view.patternMode = true;
    doc.UpdateSelectionStatus();
    EXPECT_EQ(f.frame.statusInfo, QStringLiteral("Mozaika (50x50)"));
    // The view's patternMode is still true here, so the change back to the area's text comes from
    // the missing view alone.
    doc.SetView(nullptr); // without a view the areas count
    doc.UpdateSelectionStatus();
    EXPECT_EQ(f.frame.statusInfo, QStringLiteral("Dlažba (300x600)"));
    // The document belongs to the fixture and outlives the two local areas, so their pointers must
    // leave the selection before the test body ends.
    DocumentParts::Project(doc).tileAreas.selection.clear();
}

TEST_F(TileStatusTest, TilesNotFoundInTheirDatabasesAreListedWithTheProjectAndCompany)
{
    doc.SetPathName(QStringLiteral("/projekty/koupelna.xml"));
    DocumentParts::Settings(doc).userInfo.company = QStringLiteral("Obklady s.r.o.");
    // With no area in the project there is nothing to list: the user gets message 69, and the
    // frame's list is not opened, so missingTilesShown keeps its -1.
    doc.ShowTilesNotLoaded(QString());
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{69});
    EXPECT_EQ(f.frame.missingTilesShown, -1);

    auto* area = new CPolygonTileArea(doc);
    area->paveType = CTileArea::kOneTile;
    area->primaryTile = Tile("Ztracená", 100.0f, 100.0f); // from no database
    // The area is handed to the project's list and not deleted here.
    DocumentParts::Project(doc).tileAreas.Add(area, false, false);
    doc.ShowTilesNotLoaded(QString());
    EXPECT_EQ(f.frame.missingTilesShown, 1);
    EXPECT_EQ(f.frame.missingTilesProject, QStringLiteral("/projekty/koupelna.xml"));
    EXPECT_EQ(f.frame.missingTilesCompany, QStringLiteral("Obklady s.r.o."));
    EXPECT_EQ(f.frame.status, QString()); // the message pane is ready again
    // A project name passed in takes precedence; the empty one in the call before made the
    // document use its path name.
    doc.ShowTilesNotLoaded(QStringLiteral("Koupelna"));
    EXPECT_EQ(f.frame.missingTilesProject, QStringLiteral("Koupelna"));
}

// ---- The checks of a new area ----

// One wall outline from (100, 100) to (1100, 1100); laying thickness 10, so
// the band beside the outline is 20 wide.
class NewAreaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DocumentParts::Settings(doc).paveSettings.thickness = 10;
        DocumentParts::Project(doc).walls.push_back(CAreaContour::FromRectArea(QRect(100, 100, 1000, 1000)));
        // The regions are built from the walls and the thickness, so both must be set first.
        doc.BuildOutlineRegions();
    }

    std::unique_ptr<CRectTileArea> Rect(QPoint corner1, QPoint corner2)
    {
        auto area = std::make_unique<CRectTileArea>(doc);
        area->SetCorner(true, corner1.x(), corner1.y());
        area->SetCorner(true, corner2.x(), corner2.y());
        // Cleared so that a true value after FitsWallOutline can only have been set by that call.
        area->noWallCrop = false;
        return area;
    }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
};

// One rectangle with the answer expected from FitsWallOutline, and the noWallCrop flag the call
// should leave on the area as a side effect.
struct FitCase {
    const char* name;
    QPoint corner1;
    QPoint corner2;
    bool fits;
    bool exemptFromCrop;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class WallFitTest : public NewAreaTest, public testing::WithParamInterface<FitCase> {};

TEST_P(WallFitTest, AcceptsWhatLiesWithinTheOutlineGrownByTheBand)
{
    const FitCase& c = GetParam();
    const auto area = Rect(c.corner1, c.corner2);
    EXPECT_EQ(doc.FitsWallOutline(*area), c.fits);
    EXPECT_EQ(area->noWallCrop, c.exemptFromCrop);
}

// The outline spans 100 to 1100 and the band widens it to 80 to 1120. A rectangle from 1105 to
// 1118 shares nothing with the outline itself but stays below 1120, so it fits and is exempt from
// the crop. One reaching 1125 passes the band's edge and is refused. One from 90 to 500 overlaps
// the outline, so it fits and is still cropped.
const FitCase kFitCases[] = {
    {"Inside", {200, 200}, {500, 500}, true, false},
    {"OverTheEdgeIntoTheBand", {90, 90}, {500, 500}, true, false},
    {"WhollyInTheBandBesideACorner", {1105, 1105}, {1115, 1118}, true, true},
    {"WhollyInTheBandBeforeTheCorner", {82, 85}, {95, 99}, true, true},
    {"CrossingTheBandsOuterEdge", {1105, 1105}, {1125, 1118}, false, false},
    {"FarAway", {3000, 3000}, {3500, 3500}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, WallFitTest, testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewAreaTest, AnotherOutlineCanTakeWhatTheFirstRefuses)
{
    // The rectangle lies wholly inside this second outline and far from the first, so a search
    // that stopped at the first refusal would fail here.
    DocumentParts::Project(doc).walls.push_back(CAreaContour::FromRectArea(QRect(3000, 3000, 1000, 1000)));
    EXPECT_TRUE(doc.FitsWallOutline(*Rect({3100, 3100}, {3500, 3500})));
}

TEST_F(NewAreaTest, TheChecksRunInOrderAndNameTheFirstFailure)
{
    struct Case {
        const char* name;
        QPoint corner1;
        QPoint corner2;
        int32_t code;
    };
    // The wall check comes before the shape check. The first row is large enough and fails only by
    // its place. The second is 9 x 300 = 2700 in surface, so its width alone fails it; the third
    // is 30 x 30 = 900, refused for its surface. The 10 x 13 rectangle in the band passes the
    // walls and is stopped by the shape check.
    const Case cases[] = {
        {"OffTheWalls", {3000, 3000}, {3500, 3500}, CQuarnDoc::kAreaOffWalls},
        {"NineUnitsWide", {200, 200}, {209, 500}, CQuarnDoc::kAreaShapeInvalid},
        {"SurfaceOf900", {200, 200}, {230, 230}, CQuarnDoc::kAreaShapeInvalid},
        {"InTheBandButTooSmall", {1105, 1105}, {1115, 1118}, CQuarnDoc::kAreaShapeInvalid},
        {"OnTheWall", {200, 200}, {500, 500}, CQuarnDoc::kAreaValid},
    };
    for (const Case& c : cases) {
        const auto area = Rect(c.corner1, c.corner2);
        // A start value that matches no expected code, so the check must write its own in the
        // valid case too.
        int32_t code = -1;
        EXPECT_EQ(doc.ValidateNewArea(*area, code), c.code == CQuarnDoc::kAreaValid) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
}

TEST_F(NewAreaTest, AnUnfinishedShapeIsNotValid)
{
    CRectTileArea oneCorner(doc);
    oneCorner.SetCorner(true, 200, 200);
    CPolygonTileArea noVertices(doc);
    // The flags and the surface are set by hand to look finished, which leaves the lack of
    // vertices as the reason for the refusal.
    noVertices.shapeDefined = noVertices.shapeChanged = true;
    noVertices.surface = 5000.0f;
    EXPECT_FALSE(CQuarnDoc::IsAreaShapeValid(&oneCorner));
    EXPECT_FALSE(CQuarnDoc::IsAreaShapeValid(&noVertices));
    EXPECT_FALSE(CQuarnDoc::IsAreaShapeValid(nullptr));
    EXPECT_TRUE(CQuarnDoc::IsAreaShapeValid(Rect({200, 200}, {300, 300}).get()));
}

// ---- The active pattern from a file ----

TEST(ReplaceActivePatternTest, TheNewPatternTakesTheActivesPlaceAndTheUndoBufferEmpties)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    DocumentParts::Project(doc).patterns.Add(3, QStringLiteral("A"), false);
    // Added second, so that the replacement can be checked to land at index 1 and not merely at
    // the front.
    CPattern* active = DocumentParts::Project(doc).patterns.Add(4, QStringLiteral("B"), true);
    active->usage = 2;
    // A record must be there beforehand, or the count of 0 at the end would prove nothing.
    doc.AddUndoRecord(std::make_shared<CUndoRecord>());
    doc.SetModifiedFlag(false);

    // The new pattern gets only a name: the id 4 and the usage 2 checked below must be taken over
    // from the pattern it replaces, so that areas referring to id 4 still find a pattern.
    auto read = std::make_unique<CPattern>(doc);
    read->name = QStringLiteral("Ze souboru");
    CPattern* replacement = read.get();
    EXPECT_EQ(doc.ReplaceActivePattern(std::move(read)), 0);

    EXPECT_EQ(doc.Project().patterns.Active(), replacement);
    EXPECT_EQ(doc.Project().patterns.GetAt(1), replacement);
    EXPECT_EQ(replacement->id, 4);
    EXPECT_EQ(replacement->usage, 2);
    EXPECT_EQ(doc.Project().undo.GetCount(), 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST(ReplaceActivePatternTest, WithoutAnActivePatternNothingChanges)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    DocumentParts::Project(doc).patterns.Add(3, QStringLiteral("A"), false);
    DocumentParts::Project(doc).patterns.SetActive(nullptr);
    doc.AddUndoRecord(std::make_shared<CUndoRecord>());
    doc.SetModifiedFlag(false);

    // The result is 0 here as it is after a successful replacement, so a caller cannot tell the
    // two apart by it.
    EXPECT_EQ(doc.ReplaceActivePattern(std::make_unique<CPattern>(doc)), 0);
    EXPECT_FALSE(doc.IsModified());

    EXPECT_EQ(doc.Project().patterns.GetCount(), 1);
    EXPECT_EQ(doc.Project().patterns.GetAt(0)->name, QStringLiteral("A"));
    // The undo step stays, unlike after a real replacement: nothing it could refer to has changed.
    EXPECT_EQ(doc.Project().undo.GetCount(), 1);
}

} // namespace
