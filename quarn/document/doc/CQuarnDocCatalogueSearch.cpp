// Finding a tile in the catalogue bar: the boxes are put on the tile's
// database, brand, family and series by the names they show, and the tile
// panel on the tile among that series' tiles.
#include "doc/CQuarnDoc.h"

#include "tile/CAreaTile.h"

#include <vector>

namespace {

using Box = IDocumentFrame::CatalogueBox;

// The box item that shows the name (item 0 is the all entry); 0 when none does.
int32_t ItemShowing(const QStringList& names, const QString& name)
{
    return static_cast<int32_t>(names.indexOf(name)) + 1;
}

} // namespace

int32_t CQuarnDoc::FindTileInCatalogue(int32_t databasePosition, const CatalogueTileKey& key, const QString& brand,
                                       const QString& family, const QString& serie)
{
    // The panel's catalogue list is closed so that selecting the tile opens it.
    m_frame->EnableTilePanel(false);
    if (CAreaTile* tile = m_catalogueTiles.Current())
        tile->FreeImages();
    m_filterOn = false;

    const int32_t databaseItem = databasePosition - 1;
    const bool databaseChanged = databaseItem != m_activeDatabaseIndex;
    // A box whose fill found no rows keeps the names of before: they are not
    // looked in.
    bool brandsListed = true;
    if (databaseChanged) {
        if (SelectDatabase(databaseItem) != 0)
            return kSearchBrandNotFound;
        m_activeDatabaseIndex = databaseItem;
        m_frame->SelectCatalogueBoxItem(Box::Database, databaseItem);
        if (!ConnectCatalogue()) {
            DropCatalogue();
            m_frame->RefreshTilePanel();
            return kSearchBrandNotFound;
        }
        brandsListed = FillBrandBox(0) == 0;
    }

    // A name its box does not show leaves the box on its all item, as if the
    // user had chosen that there.
    const auto leaveOnAll = [&](Box box, void (CQuarnDoc::*choose)(int32_t), int32_t result) {
        m_frame->SelectCatalogueBoxItem(box, 0);
        if (databaseChanged)
            LoadCatalogueTiles();
        (this->*choose)(0);
        return result;
    };
    const auto putOn = [&](Box box, int32_t item, const std::vector<int32_t>& ids, int32_t& activeId,
                           int32_t& index) {
        m_frame->SelectCatalogueBoxItem(box, item);
        activeId = ids[item - 1];
        index = item;
    };

    const int32_t brandItem = brandsListed ? ItemShowing(m_brandNames, brand) : 0;
    if (brandItem == 0)
        return leaveOnAll(Box::Brand, &CQuarnDoc::ChooseBrandItem, kSearchBrandNotFound);
    putOn(Box::Brand, brandItem, m_brandIds, m_brandId, m_brandIndex);
    const bool familiesListed = FillFamilyBox(0) == 0;
    m_frame->EnableCatalogueBox(Box::Family, true);

    const int32_t familyItem = familiesListed ? ItemShowing(m_familyNames, family) : 0;
    if (familyItem == 0)
        return leaveOnAll(Box::Family, &CQuarnDoc::ChooseFamilyItem, kSearchFamilyNotFound);
    putOn(Box::Family, familyItem, m_familyIds, m_familyId, m_familyIndex);
    const bool seriesListed = FillSeriesBox(0) == 0;
    m_frame->EnableCatalogueBox(Box::Series, true);

    const int32_t seriesItem = seriesListed ? ItemShowing(m_serieNames, serie) : 0;
    if (seriesItem == 0)
        return leaveOnAll(Box::Series, &CQuarnDoc::ChooseSeriesItem, kSearchSeriesNotFound);
    putOn(Box::Series, seriesItem, m_serieIds, m_serieId, m_serieIndex);

    if (databaseChanged)
        LoadCatalogueTiles();
    for (const Box box : {Box::Database, Box::Brand, Box::Family, Box::Series})
        m_frame->EnableCatalogueBox(box, true);
    // With a series chosen and the filter off, this leaves exactly the
    // series' tiles visible and refreshes the panel.
    ApplyTileFilter();
    return m_frame->SelectTileInPanel(key) < 0 ? kSearchTileNotFound : 0;
}
