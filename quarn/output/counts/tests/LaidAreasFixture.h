#pragma once
// Areas laid with whole 100 × 100 tiles, for the counts and budgets.
#include "area/CRectTileArea.h"
#include "arealist/CTileAreaList.h"
#include "arealist/tests/FakeAreaListDocument.h"
#include "host/tests/FakeEngineRoles.h"
#include "tile/CAreaTile.h"

#include <gtest/gtest.h>

#include <memory>

struct CatalogueEntry
{
    const char* title;
    float price = 2.5f;
    const char* currency = "Kč";
};

inline std::unique_ptr<CAreaTile> MakeTile(AreaTileRoles host, const CatalogueEntry& entry)
{
    auto tile = std::make_unique<CAreaTile>(host);
    tile->width = tile->height = 100.0f;
    tile->pixelWidth = tile->pixelHeight = 100;
    tile->square = true;
    tile->title = QString::fromUtf8(entry.title);
    tile->brandFull = QStringLiteral("Keramika a.s.");
    tile->brand = QStringLiteral("KER");
    tile->supplyNumber = QStringLiteral("K-100");
    tile->family = QStringLiteral("Rodina");
    tile->serie = QStringLiteral("Řada");
    tile->price = entry.price;
    tile->currency = QString::fromUtf8(entry.currency);
    tile->BuildOutline();
    tile->GetSymmetry();
    return tile;
}

// A rectangle laid from its corner at (20, top) with whole 100 × 100 tiles,
// columns × rows of them; top moves below it, so that the next one covers
// nothing of it.
inline CRectTileArea* MakeLaidRectangle(TileAreaRoles host, int32_t& top, int32_t columns, int32_t rows,
                                        int32_t paveType)
{
    auto* area = new CRectTileArea(host);
    area->SetCorner(true, 20, top);
    area->SetCorner(true, 20 + 100 * columns, top + 100 * rows);
    area->paveRefTileVertex = 0;
    area->paveRefX = 20;
    area->paveRefY = top;
    top += 100 * rows + 100;
    area->paveType = paveType;
    area->isTiled = true;
    return area;
}

class LaidAreasFixture : public ::testing::Test
{
protected:
    // A laid rectangle below the one before, added to the areas.
    CRectTileArea* AddArea(int32_t columns, int32_t rows, int32_t paveType = CTileArea::kOneTile)
    {
        CRectTileArea* area = MakeLaidRectangle(host, m_nextTop, columns, rows, paveType);
        areas.Add(area, false, false);
        return area;
    }

    FakeEngineRoles host;
    FakeAreaListDocument document;
    CTileAreaList areas{host, document};

private:
    int32_t m_nextTop = 20;
};
