// Finding a tile in the catalogue bar: the boxes are put on the tile's
// database, brand, family and series by the names they show, and the tile
// panel on the tile among that series' tiles.
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentServices.h"
#include "doc/DocumentDatabases.h"
#include "doc/DocumentFrame.h"
#include "doc/parts/ICatalogueBar.h"
#include "doc/ITilePanel.h"

#include "tile/CAreaTile.h"

#include <vector>

namespace {

using Box = ICatalogueBar::CatalogueBox;

} // namespace

int32_t DocumentCatalogue::FindTileInCatalogue(int32_t databasePosition, const CatalogueTileKey& key,
                                               const QString& brand, const QString& family, const QString& serie)
{
    // The panel's catalogue list is closed so that selecting the tile opens it.
    Doc().Frame().tilePanel->EnableTilePanel(false);
    if (CAreaTile* tile = m_tiles.Current())
        tile->FreeImages();
    m_bar.filterOn = false;

    const int32_t databaseItem = databasePosition - 1;
    const bool databaseChanged = databaseItem != Databases().activeIndex;
    // A box whose fill found no rows keeps the names of before: they are not
    // looked in.
    bool brandsListed = true;
    if (databaseChanged) {
        if (SelectDatabase(databaseItem) != 0)
            return kSearchBrandNotFound;
        Databases().activeIndex = databaseItem;
        Doc().Frame().catalogueBar->SelectCatalogueBoxItem(Box::Database, databaseItem);
        if (!ConnectCatalogue()) {
            DropCatalogue();
            Doc().Frame().tilePanel->RefreshTilePanel();
            return kSearchBrandNotFound;
        }
        brandsListed = FillBrandBox(0) == 0;
    }

    // A name its box does not show leaves the box on its all item, as if the
    // user had chosen that there.
    const auto leaveOnAll = [&](Box box, void (DocumentCatalogue::*choose)(int32_t), int32_t result) {
        Doc().Frame().catalogueBar->SelectCatalogueBoxItem(box, 0);
        if (databaseChanged)
            LoadCatalogueTiles();
        (this->*choose)(0);
        return result;
    };
    // Puts the box on the item showing the name, its id the active one;
    // false when no item shows it.
    const auto putOnName = [&](Box box, bool listed, const QString& name, DocumentCatalogueBar::Box& choice) {
        // Item 0 is the all entry.
        const int32_t item = listed ? static_cast<int32_t>(choice.names.indexOf(name)) + 1 : 0;
        if (item == 0)
            return false;
        Doc().Frame().catalogueBar->SelectCatalogueBoxItem(box, item);
        choice.id = choice.ids[item - 1];
        choice.index = item;
        return true;
    };

    if (!putOnName(Box::Brand, brandsListed, brand, m_bar.brand))
        return leaveOnAll(Box::Brand, &DocumentCatalogue::ChooseBrandItem, kSearchBrandNotFound);
    const bool familiesListed = FillFamilyBox(0) == 0;
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Family, true);
    if (!putOnName(Box::Family, familiesListed, family, m_bar.family))
        return leaveOnAll(Box::Family, &DocumentCatalogue::ChooseFamilyItem, kSearchFamilyNotFound);
    const bool seriesListed = FillSeriesBox(0) == 0;
    Doc().Frame().catalogueBar->EnableCatalogueBox(Box::Series, true);
    if (!putOnName(Box::Series, seriesListed, serie, m_bar.serie))
        return leaveOnAll(Box::Series, &DocumentCatalogue::ChooseSeriesItem, kSearchSeriesNotFound);

    if (databaseChanged)
        LoadCatalogueTiles();
    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        Doc().Frame().catalogueBar->EnableCatalogueBox(box, true);
    // With a series chosen and the filter off, this leaves exactly the
    // series' tiles visible and refreshes the panel.
    ApplyTileFilter();
    return Doc().Frame().tilePanel->SelectTileInPanel(key) < 0 ? kSearchTileNotFound : 0;
}
