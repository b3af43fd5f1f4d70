// Finding a tile in the catalogue bar: the boxes are put on the tile's
// database, brand, family and series by the names they show, and the tile
// panel on the tile among that series' tiles.
#include "doc/CQuarnDoc.h"
#include "doc/ICatalogueBar.h"
#include "doc/ITilePanel.h"

#include "tile/CAreaTile.h"

#include <vector>

namespace {

using Box = ICatalogueBar::CatalogueBox;

} // namespace

int32_t CQuarnDoc::FindTileInCatalogue(int32_t databasePosition, const CatalogueTileKey& key, const QString& brand,
                                       const QString& family, const QString& serie)
{
    // The panel's catalogue list is closed so that selecting the tile opens it.
    m_frame.tilePanel->EnableTilePanel(false);
    if (CAreaTile* tile = m_tileDatabases.catalogueTiles.Current())
        tile->FreeImages();
    m_tileDatabases.filterOn = false;

    const int32_t databaseItem = databasePosition - 1;
    const bool databaseChanged = databaseItem != m_tileDatabases.activeIndex;
    // A box whose fill found no rows keeps the names of before: they are not
    // looked in.
    bool brandsListed = true;
    if (databaseChanged) {
        if (SelectDatabase(databaseItem) != 0)
            return kSearchBrandNotFound;
        m_tileDatabases.activeIndex = databaseItem;
        m_frame.catalogueBar->SelectCatalogueBoxItem(Box::Database, databaseItem);
        if (!ConnectCatalogue()) {
            DropCatalogue();
            m_frame.tilePanel->RefreshTilePanel();
            return kSearchBrandNotFound;
        }
        brandsListed = FillBrandBox(0) == 0;
    }

    // A name its box does not show leaves the box on its all item, as if the
    // user had chosen that there.
    const auto leaveOnAll = [&](Box box, void (CQuarnDoc::*choose)(int32_t), int32_t result) {
        m_frame.catalogueBar->SelectCatalogueBoxItem(box, 0);
        if (databaseChanged)
            LoadCatalogueTiles();
        (this->*choose)(0);
        return result;
    };
    // Puts the box on the item showing the name, its id the active one;
    // false when no item shows it.
    const auto putOnName = [&](Box box, bool listed, const QString& name, const QStringList& names,
                               const std::vector<int32_t>& ids, int32_t& activeId, int32_t& index) {
        // Item 0 is the all entry.
        const int32_t item = listed ? static_cast<int32_t>(names.indexOf(name)) + 1 : 0;
        if (item == 0)
            return false;
        m_frame.catalogueBar->SelectCatalogueBoxItem(box, item);
        activeId = ids[item - 1];
        index = item;
        return true;
    };

    if (!putOnName(Box::Brand, brandsListed, brand, m_tileDatabases.brandNames, m_tileDatabases.brandIds,
                   m_tileDatabases.brandId, m_tileDatabases.brandIndex))
        return leaveOnAll(Box::Brand, &CQuarnDoc::ChooseBrandItem, kSearchBrandNotFound);
    const bool familiesListed = FillFamilyBox(0) == 0;
    m_frame.catalogueBar->EnableCatalogueBox(Box::Family, true);
    if (!putOnName(Box::Family, familiesListed, family, m_tileDatabases.familyNames, m_tileDatabases.familyIds,
                   m_tileDatabases.familyId, m_tileDatabases.familyIndex))
        return leaveOnAll(Box::Family, &CQuarnDoc::ChooseFamilyItem, kSearchFamilyNotFound);
    const bool seriesListed = FillSeriesBox(0) == 0;
    m_frame.catalogueBar->EnableCatalogueBox(Box::Series, true);
    if (!putOnName(Box::Series, seriesListed, serie, m_tileDatabases.serieNames, m_tileDatabases.serieIds,
                   m_tileDatabases.serieId, m_tileDatabases.serieIndex))
        return leaveOnAll(Box::Series, &CQuarnDoc::ChooseSeriesItem, kSearchSeriesNotFound);

    if (databaseChanged)
        LoadCatalogueTiles();
    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        m_frame.catalogueBar->EnableCatalogueBox(box, true);
    // With a series chosen and the filter off, this leaves exactly the
    // series' tiles visible and refreshes the panel.
    ApplyTileFilter();
    return m_frame.tilePanel->SelectTileInPanel(key) < 0 ? kSearchTileNotFound : 0;
}
