/*
 * Checks a search for a tile by database, brand, family, series and tile key: it moves the
 * catalogue boxes down level by level as far as the names match, and stops at the first that is
 * missing. SetUp writes and opens two catalogues, then leaves the boxes on another choice with the
 * filter on, so that each search has an old state to replace. The test compares the result code,
 * the frame's boxes, the document's bar and the visible tiles with a row of the table.
 */
#include "doc/tests/CatalogueDocumentFixture.h"
#include "doc/DocumentParts.h"

#include "tile/CAreaTile.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"

#include <gtest/gtest.h>

namespace {

using Box = ICatalogueBar::CatalogueBox;

struct SearchCase
{
    const char* name;
    int32_t databasePosition; // 1-based
    const char* brand;
    const char* family;
    const char* serie;
    CatalogueTileKey key;
    // 0 when the tile is found, otherwise the code of the first level that failed.
    int32_t result;
    // The items the boxes end on: database, brand, family, series.
    std::array<int32_t, 4> items;
    // Compared as a list, so the order of the titles counts as well.
    QStringList visible;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// What is visible when no brand is chosen, ordered by brand, family and title, although SetUp adds
// brands and families the other way round.
const QStringList kFirstDatabaseTiles{"Acme Klasik A",  "Acme Klasik B",  "Acme Moderna A", "Acme Moderna B",
                                      "Beta Klasik A",  "Beta Klasik B",  "Beta Moderna A", "Beta Moderna B"};

// Item 0 is "all", so Acme is 1, Beta 2 and Klasik 1. "UnknownFamily" thus ends on {0, 2, 0, 0}
// with the four Beta tiles visible, while a missing tile still leaves all boxes set, at {0, 2, 1,
// 1}. The size is part of the key: "Beta Klasik A" exists at 200 × 200, so asking for 300 × 200
// finds nothing.
const SearchCase kCases[] = {
    {"UnknownBrand", 1, "Omega", "Klasik", "Klasik série", {"Beta Klasik A", "S", 200, 200},
     DocumentCatalogue::kSearchBrandNotFound, {0, 0, 0, 0}, kFirstDatabaseTiles},
    {"UnknownFamily", 1, "Beta", "Rustik", "Klasik série", {"Beta Klasik A", "S", 200, 200},
     DocumentCatalogue::kSearchFamilyNotFound, {0, 2, 0, 0},
     {"Beta Klasik A", "Beta Klasik B", "Beta Moderna A", "Beta Moderna B"}},
    {"SeriesOfAnotherFamily", 1, "Beta", "Klasik", "Moderna série", {"Beta Klasik A", "S", 200, 200},
     DocumentCatalogue::kSearchSeriesNotFound, {0, 2, 1, 0}, {"Beta Klasik A", "Beta Klasik B"}},
    {"TileOfAnotherSeries", 1, "Beta", "Klasik", "Klasik série", {"Beta Moderna A", "S", 200, 200},
     DocumentCatalogue::kSearchTileNotFound, {0, 2, 1, 1}, {"Beta Klasik A", "Beta Klasik B"}},
    {"TileOfAnotherSize", 1, "Beta", "Klasik", "Klasik série", {"Beta Klasik A", "S", 300, 200},
     DocumentCatalogue::kSearchTileNotFound, {0, 2, 1, 1}, {"Beta Klasik A", "Beta Klasik B"}},
    {"Found", 1, "Beta", "Klasik", "Klasik série", {"Beta Klasik B", "S", 300, 200}, 0, {0, 2, 1, 1},
     {"Beta Klasik A", "Beta Klasik B"}},
    {"FoundInAnotherDatabase", 2, "Zeta", "Rustik", "Rustik série", {"Zeta Rustik A", "Z", 200, 200}, 0,
     {1, 1, 1, 1}, {"Zeta Rustik A", "Zeta Rustik B"}},
    {"BrandMissingFromAnotherDatabase", 2, "Beta", "Klasik", "Klasik série", {"Beta Klasik A", "S", 200, 200},
     DocumentCatalogue::kSearchBrandNotFound, {1, 0, 0, 0}, {"Zeta Rustik A", "Zeta Rustik B"}},
};

class CatalogueSearchTest : public testing::TestWithParam<SearchCase>, public CatalogueDocumentFixture
{
protected:
    // "tiles": brands Acme and Beta, each with the families Klasik and
    // Moderna of one series each, holding an "A" tile of 200 × 200 and a "B"
    // tile of 300 × 200. "other": brand Zeta, family Rustik.
    void SetUp() override
    {
        {
            TestCatalogue catalogue(DatabasePath("tiles"));
            for (const char* brand : {"Beta", "Acme"}) {
                const int32_t id = catalogue.Brand(brand);
                for (const char* family : {"Moderna", "Klasik"}) {
                    const int32_t serie = catalogue.Serie(catalogue.Family(id, family), QString(family) + " série");
                    catalogue.Tile(serie, QStringLiteral("%1 %2 A").arg(brand, family), "S", 200, 200);
                    catalogue.Tile(serie, QStringLiteral("%1 %2 B").arg(brand, family), "S", 300, 200);
                }
            }
        }
        {
            TestCatalogue catalogue(DatabasePath("other"));
            const int32_t serie = catalogue.Serie(catalogue.Family(catalogue.Brand("Zeta"), "Rustik"), "Rustik série");
            catalogue.Tile(serie, "Zeta Rustik A", "Z", 200, 200);
            catalogue.Tile(serie, "Zeta Rustik B", "Z", 300, 200);
        }
        // The order of adding fixes the positions: "tiles" is database 1 at box item 0, "other" is
        // database 2 at item 1.
        AddOpenDatabase("tiles");
        AddOpenDatabase("other");
        doc.Catalogue().ReloadCatalogueBars(0);
        f.frame.panelTiles = &doc.Catalogue().Tiles();
        // A search starts from another brand and family, with the filter on.
        Choose(Box::Brand, 1, &DocumentCatalogue::OnBrandSelected);
        // The family comes after the brand, because its box holds the chosen brand's families.
        // Items 1 and 2 are Acme and Moderna, where no case ends.
        Choose(Box::Family, 2, &DocumentCatalogue::OnFamilySelected);
        DocumentParts::CatalogueBar(doc).filterOn = true;
    }

    // The handler is passed as a member pointer and has to be the one belonging to the box;
    // nothing here checks the pair.
    void Choose(Box box, int32_t item, int32_t (DocumentCatalogue::*react)())
    {
        f.frame.boxes[int(box)].selected = item;
        (doc.Catalogue().*react)();
    }

    QStringList VisibleTitles() const
    {
        QStringList titles;
        for (const CAreaTile* tile = doc.Catalogue().Tiles().Head(); tile; tile = tile->next) {
            if (tile->visible)
                titles << tile->title;
        }
        return titles;
    }
};

TEST_P(CatalogueSearchTest, PutsTheBoxesOnWhatTheCatalogueHas)
{
    const SearchCase& c = GetParam();
    // Counted after SetUp, whose own choices may already have refreshed the panel.
    const int32_t panelRefreshes = f.frame.tilePanelRefreshes;

    EXPECT_EQ(doc.Catalogue().FindTileInCatalogue(c.databasePosition, c.key, c.brand, c.family, c.serie), c.result);

    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        EXPECT_EQ(f.frame.boxes[int(box)].selected, c.items[int(box)]) << "box " << int(box);
    EXPECT_EQ(doc.Databases().activeIndex, c.items[0]);
    EXPECT_EQ(doc.Catalogue().Bar().brand.index, c.items[1]);
    EXPECT_EQ(doc.Catalogue().Bar().family.index, c.items[2]);
    EXPECT_EQ(doc.Catalogue().Bar().serie.index, c.items[3]);
    // A box is usable while the box above it has a choice.
    EXPECT_EQ(f.frame.boxes[int(Box::Family)].enabled, c.items[1] > 0);
    // In "UnknownFamily" the family item is 0, so the family box is enabled by the brand but the
    // series box is not.
    EXPECT_EQ(f.frame.boxes[int(Box::Series)].enabled, c.items[2] > 0);
    EXPECT_EQ(VisibleTitles(), c.visible);
    EXPECT_EQ(doc.Catalogue().Tiles().VisibleCount(), c.visible.size());
    // The filter goes off in the failed searches as well as in the successful ones.
    EXPECT_FALSE(doc.Catalogue().Bar().filterOn);
    EXPECT_GT(f.frame.tilePanelRefreshes, panelRefreshes);
    // The active database follows the box even when the brand is missing from it; numbers start at
    // 1 and items at 0, hence the + 1.
    EXPECT_EQ(doc.Databases().activeDatabase, doc.TileDatabases().Database(c.items[0] + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, CatalogueSearchTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

} // namespace
