/*
 * Two opposite corners make the area 400 wide and 200 high, so the 100 × 100 tile fits exactly 8
 * times.
 */
#include "WhiteTiledArea.h"

#include "doc/CQuarnDoc.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"

std::unique_ptr<CRectTileArea> WhiteTiledArea(CQuarnDoc& doc)
{
    auto area = std::make_unique<CRectTileArea>(doc);
    area->SetCorner(true, 120, 120);
    area->SetCorner(true, 520, 320);
    area->SetPrimaryTile(*pattern_test::MakeTile(doc, 100, 100));
    area->primaryTile->title = QStringLiteral("Bílá");
    area->isTiled = true;
    return area;
}
