/*
 * Tests two edits made through the document's own calls: adding an opening, which must update the
 * wall surface, and selecting every tile area, which must drop competing selections. Each case
 * builds its own document, performs the edit and reads the resulting regions or selection state.
 * Neither test refreshes anything after the edit, so the document has to do so itself.
 */
#include "DocumentTestSupport.h"
#include "doc/DocumentParts.h"

#include "area/CRectTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/DocumentSetUp.h"
#include "environment/CHLine.h"
#include "region/CRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Each opening added leaves the wall surface at once: the surface is built
// from the opening region that already holds it.
TEST(HostEdits, AnAddedOpeningLeavesTheWallSurface)
{
    DocumentFixture fixture;
    CQuarnDoc& doc = *fixture.document;
    doc.SetUp().AddWall(RectOutline(0, 0, 1000, 800));
    // Needed before the first check, which dereferences the surface; the openings added later need
    // no such call.
    doc.BuildOutlineRegions();
    ASSERT_TRUE(doc.WallSurfaceRegion()->Contains({150, 150}));

    doc.AddOpening(RectOutline(100, 100, 300, 300));
    EXPECT_FALSE(doc.WallSurfaceRegion()->Contains({150, 150}));
    EXPECT_TRUE(doc.WallSurfaceRegion()->Contains({600, 500}));

    doc.AddOpening(RectOutline(500, 400, 700, 600));
    // Checked again because the second opening must join the first in the opening region, not
    // replace it.
    EXPECT_FALSE(doc.WallSurfaceRegion()->Contains({150, 150}));
    EXPECT_FALSE(doc.WallSurfaceRegion()->Contains({600, 500}));
    // Inside the wall but outside both openings, which shows that only the openings were cut away.
    EXPECT_TRUE(doc.WallSurfaceRegion()->Contains({900, 700}));
    EXPECT_TRUE(doc.OpeningRegionModel()->Contains({600, 500}));
}

// Selecting every area drops a selected helper line and opening, as a
// click on an area would; with no area to select they stay selected.
TEST(HostEdits, SelectingEveryAreaDropsTheOtherSelectionsOnlyWhenAnAreaIsSelected)
{
    struct Case
    {
        const char* name;
        int32_t areas;
        bool selected;
    };
    // Each round gets a fresh document, so no selection carries over from the round before.
    for (const Case& c : {Case{"two areas", 2, true}, Case{"no area", 0, false}}) {
        SCOPED_TRACE(c.name);
        DocumentFixture fixture;
        CQuarnDoc& doc = *fixture.document;
        for (int32_t i = 0; i < c.areas; ++i) {
            auto area = std::make_unique<CRectTileArea>(doc);
            // The areas stand side by side with a gap: the first spans 100 to 300, the second 400
            // to 600.
            area->SetCorner(true, 100 + 300 * i, 100);
            area->SetCorner(true, 300 + 300 * i, 300);
            // Ownership passes to the document here. Both flags are false, so any selection seen
            // later comes from SelectAllAreas.
            doc.SetUp().AddTileArea(area.release(), false, false);
        }
        doc.AddOpening(RectOutline(100, 500, 300, 700));
        DocumentParts::Project(doc).selectedOpening = DocumentParts::Project(doc).openings.front().get();
        DocumentParts::Project(doc).paveEnv.hlines.AddHLine(
            std::make_unique<CHLine>(QPoint(0, 900), QPoint(1000, 900), CHLine::kHorizontal));
        // Asserted, because the check that the line loses its selection means nothing unless it
        // was selected first.
        ASSERT_TRUE(DocumentParts::Project(doc).paveEnv.hlines.SelectHLineAt(500, 900));

        doc.SelectAllAreas();

        const ProjectContent& project = std::as_const(doc).Project();
        EXPECT_EQ(int32_t(project.tileAreas.selection.size()), c.areas);
        EXPECT_EQ(project.tileAreas.hasSelection, c.selected);
        // Exactly one side holds a selection afterwards: the areas, or the helper line and the
        // opening.
        EXPECT_EQ(project.paveEnv.hlines.hasSelection, !c.selected);
        EXPECT_EQ(project.selectedOpening != nullptr, !c.selected);
    }
}

} // namespace
