#pragma once

#include "doc/tests/DocumentTestSupport.h"

#include "area/CRectTileArea.h"
#include "pattern/CPattern.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"
#include "doc/DocumentSetUp.h"

// A new project for the laying dialogs and the tile panel: rectangular
// areas in the default workspace, plain tiles of a size and patterns of
// square tiles.
class LayingTestProject
{
public:
    LayingTestProject() { EXPECT_TRUE(doc.OnNewDocument()); }
    ~LayingTestProject() { DocumentSetUp(doc).RemoveAllAreas(); }

    static std::unique_ptr<CAreaTile> Tile(AreaTileRoles host, int32_t width, int32_t height,
                                           float rotation = 0.0f)
    {
        std::unique_ptr<CAreaTile> tile = pattern_test::MakeTile(host, width, height);
        tile->tileRotation = rotation;
        return tile;
    }

    // An area from (x1, y1) to (x2, y2) in plan coordinates, on top of the
    // list; selected alone or added to the selection.
    CRectTileArea* AddArea(QRect corners, bool select = true, bool addToSelection = false)
    {
        auto* area = new CRectTileArea(doc);
        area->SetCorner(true, corners.left(), corners.top());
        area->SetCorner(true, corners.right(), corners.bottom());
        area->OnShapeChanged();
        DocumentSetUp(doc).AddTileArea(area, select, addToSelection);
        return area;
    }

    // A finished pattern of that many 100 × 100 tiles in a row, gap 3.
    CPattern* AddPattern(int tiles, bool finished = true)
    {
        CPattern* pattern = DocumentSetUp(doc).AddPattern(std::make_unique<CPattern>(doc));
        pattern->gap = 3;
        for (int i = 0; i < tiles; ++i)
            pattern->areas.Append(pattern_test::MakeArea(doc, 100, 100, QPoint(103 * i, 0), 3));
        if (finished && tiles > 0)
            pattern->DefineOrigin();
        pattern->originUpdated = finished;
        return pattern;
    }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
};
