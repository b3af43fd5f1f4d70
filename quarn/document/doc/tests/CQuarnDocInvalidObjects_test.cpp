/*
 * Tests how the document throws out areas that lie on no wall and pattern tiles outside the design
 * area, both through RemoveInvalidObjects: false works on the laying, true on the active pattern.
 * The fixture writes walls, areas and undo records straight into the project through
 * DocumentParts, and a test then compares the returned count with what is left. The side effects
 * count as well: a removal empties the undo buffer and marks the project modified, while a call
 * that removes nothing leaves the buffer as it was.
 */
#include "doc/CQuarnDoc.h"
#include "doc/DocumentParts.h"
#include "doc/tests/DocumentTestSupport.h"

#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "undo/CUndoRecord.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct AreaSetup
{
    QRect rect;
    bool noWallCrop = false;
    bool userWall = false;
};

class InvalidObjects : public testing::Test
{
protected:
    CQuarnDoc& Doc() { return *fixture.document; }
    CAreaContour* AddWall(const QRect& rect)
    {
        // The vector holds the wall by a smart pointer, so the raw pointer returned here stays
        // good when a later AddWall makes the vector grow.
        DocumentParts::Project(Doc()).walls.push_back(CAreaContour::FromRectArea(rect));
        return DocumentParts::Project(Doc()).walls.back().get();
    }
    CTileArea* AddArea(const AreaSetup& setup)
    {
        auto* area = new CRectTileArea(Doc());
        area->SetCorner(true, setup.rect.left(), setup.rect.top());
        // QRect::right() is x + width - 1, so the far corner is built from x and width: QRect(100,
        // 100, 100, 100) gives corners (100, 100) and (200, 200). A width of 0 puts both corners
        // on the same x.
        area->SetCorner(true, setup.rect.x() + setup.rect.width(), setup.rect.y() + setup.rect.height());
        area->noWallCrop = setup.noWallCrop;
        area->isUserWallId = setup.userWall;
        DocumentParts::Project(Doc()).tileAreas.Add(area, false, false);
        return area;
    }
    // Follows the links from firstArea, so the pointers come in the list's own order and can be
    // compared directly with the expected ones.
    std::vector<CTileArea*> Areas() const
    {
        std::vector<CTileArea*> areas;
        for (CTileArea* area = DocumentParts::Project(*fixture.document).tileAreas.firstArea; area;
             area = area->nextArea)
            areas.push_back(area);
        return areas;
    }
    void AddUndoRecord() { DocumentParts::Project(Doc()).undo.AddHead(std::make_shared<CUndoRecord>()); }

    DocumentFixture fixture;
};

// ---- Laying mode: areas on no wall ----

struct LayingCase
{
    std::string name;
    std::vector<QRect> walls;
    std::vector<QRect> openings;
    std::vector<AreaSetup> areas;
    // Indexes into areas, bottom to top.
    std::vector<size_t> kept;
};

void PrintTo(const LayingCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the shared fixture, which stays a plain testing::Test so that TEST_F can
// use it too.
class AreasOnNoWall : public InvalidObjects, public testing::WithParamInterface<LayingCase> {};

TEST_P(AreasOnNoWall, AreDeletedAndCounted)
{
    const LayingCase& c = GetParam();
    for (const QRect& r : c.walls)
        AddWall(r);
    for (const QRect& r : c.openings)
        DocumentParts::Project(Doc()).openings.push_back(CAreaContour::FromRectArea(r));
    std::vector<CTileArea*> areas;
    for (const AreaSetup& setup : c.areas)
        areas.push_back(AddArea(setup));
    std::vector<CTileArea*> kept;
    for (const size_t i : c.kept)
        kept.push_back(areas[i]);

    // Two areas with one kept must give 1. The subtraction is unsigned, so a case may not keep
    // more areas than it lays.
    EXPECT_EQ(Doc().RemoveInvalidObjects(false), static_cast<int32_t>(c.areas.size() - c.kept.size()));
    EXPECT_EQ(Areas(), kept);
    EXPECT_EQ(Doc().Project().tileAreas.areaCount, static_cast<int32_t>(kept.size()));
}

const QRect kWall(0, 0, 1000, 1000);

// The area at 990 reaches to 1090 and shares a 10 by 10 corner with the wall ending at 1000, which
// is enough to stay. The area from x 50 to 150 has its left half on the wall before the opening at
// 100, while the one from 200 to 300 lies wholly within 100 to 500 and goes. Either flag saves an
// area off the walls, but both together do not save one of width 0.
const LayingCase kLayingCases[] = {
    {"NoWallsEveryAreaGoes", {}, {}, {{QRect(0, 0, 100, 100)}, {QRect(200, 0, 100, 100)}}, {}},
    {"AreaBesideTheWallGoes", {kWall}, {}, {{QRect(100, 100, 100, 100)}, {QRect(2000, 0, 100, 100)}}, {0}},
    {"AreaReachingOntoTheWallStays", {kWall}, {}, {{QRect(990, 990, 100, 100)}}, {0}},
    {"SecondWallCounts", {kWall, QRect(2000, 0, 500, 500)}, {}, {{QRect(2100, 100, 100, 100)}}, {0}},
    {"NotCutToTheWallsStays", {kWall}, {}, {{QRect(2000, 0, 100, 100), true, false}}, {0}},
    {"BoundToAUserWallStays", {}, {}, {{QRect(2000, 0, 100, 100), false, true}}, {0}},
    {"AreaWithoutSurfaceGoes", {kWall}, {}, {{QRect(100, 100, 0, 200), true, true}}, {}},
    {"AreaAcrossAnOpeningStays", {kWall}, {QRect(100, 100, 400, 400)}, {{QRect(50, 200, 100, 100)}}, {0}},
    {"AreaWhollyInAnOpeningGoes", {kWall}, {QRect(100, 100, 400, 400)}, {{QRect(200, 200, 100, 100)}}, {}},
};

INSTANTIATE_TEST_SUITE_P(InvalidObjects, AreasOnNoWall, testing::ValuesIn(kLayingCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(InvalidObjects, WallsChangedSinceTheLastBuildCount)
{
    AddWall(kWall);
    Doc().BuildOutlineRegions();
    // The outline regions are already built when this wall arrives, so a removal relying on them
    // would delete the area that lies on it.
    AddWall(QRect(2000, 0, 500, 500));
    CTileArea* onNewWall = AddArea({QRect(2100, 100, 100, 100)});

    EXPECT_EQ(Doc().RemoveInvalidObjects(false), 0);
    EXPECT_EQ(Areas(), std::vector<CTileArea*>({onNewWall}));
}

TEST_F(InvalidObjects, RemovalEmptiesTheUndoBufferAndLeavesNoPointerBehind)
{
    CAreaContour* wall = AddWall(kWall);
    CTileArea* on = AddArea({QRect(100, 100, 100, 100)});
    CTileArea* off = AddArea({QRect(2000, 0, 100, 100)});
    // The wall refers to both areas, so the removal has to drop its entry for the deleted one and
    // keep the other.
    wall->areas.emplace_back(on);
    wall->areas.emplace_back(off);
    AddUndoRecord();
    Doc().SetModifiedFlag(false);

    ASSERT_EQ(Doc().RemoveInvalidObjects(false), 1);

    EXPECT_EQ(Doc().Project().undo.GetCount(), 0);
    std::vector<PartPointer<CTileArea*>> onlyOn;
    onlyOn.emplace_back(on);
    EXPECT_EQ(wall->areas, onlyOn);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(InvalidObjects, NothingRemovedKeepsTheUndoBuffer)
{
    AddWall(kWall);
    AddArea({QRect(100, 100, 100, 100)});
    AddUndoRecord();
    EXPECT_EQ(Doc().RemoveInvalidObjects(false), 0);
    EXPECT_EQ(Doc().RemoveInvalidObjects(true), 0);
    EXPECT_EQ(Doc().Project().undo.GetCount(), 1);
}

// ---- Pattern mode: tiles outside the design area ----

std::unique_ptr<CPatternArea> PatternTile(PatternAreaRoles host, QPoint position)
{
    CAreaTile tile(host);
    tile.width = tile.height = 100.0f;
    tile.pixelWidth = tile.pixelHeight = 100;
    // The outline is built once the sizes are set and before the tile goes into the area.
    tile.BuildOutline();
    auto area = std::make_unique<CPatternArea>(host);
    area->SetTile(tile, 5);
    area->SetPosition(position.x(), position.y());
    return area;
}

TEST_F(InvalidObjects, PatternTilesOutsideTheDesignAreaGo)
{
    CPattern* pattern = DocumentParts::Project(Doc()).patterns.Add(1, "Vzor 1", true);
    pattern->areas.Append(PatternTile(Doc(), QPoint(-500, 100)));
    pattern->areas.Append(PatternTile(Doc(), QPoint(400, 300)));
    pattern->areas.Append(PatternTile(Doc(), QPoint(5000, 300)));
    AddUndoRecord();
    Doc().SetModifiedFlag(false);

    EXPECT_EQ(Doc().RemoveInvalidObjects(true), 2);

    // Stops the test here if the list is empty, since the next line reads the area at index 0.
    ASSERT_EQ(pattern->areas.GetCount(), 1);
    EXPECT_EQ(pattern->areas.GetAreaAt(0)->position, QPoint(400, 300));
    EXPECT_EQ(Doc().Project().undo.GetCount(), 0);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(InvalidObjects, PatternModeWithoutAnActivePatternDoesNothing)
{
    CPattern* inactive = DocumentParts::Project(Doc()).patterns.Add(1, "Vzor 1", false);
    // The same position is removed from an active pattern in the test above, so what saves the
    // tile here is the pattern being inactive.
    inactive->areas.Append(PatternTile(Doc(), QPoint(-500, 100)));
    AddUndoRecord();
    Doc().SetModifiedFlag(false);

    EXPECT_EQ(Doc().RemoveInvalidObjects(true), 0);

    EXPECT_EQ(inactive->areas.GetCount(), 1);
    EXPECT_EQ(Doc().Project().undo.GetCount(), 1);
    EXPECT_FALSE(Doc().IsModified());
}

} // namespace
