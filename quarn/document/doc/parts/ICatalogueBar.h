#pragma once

#include <QString>

#include <cstdint>

// The catalogue (database) bar: its database, brand, family and series
// boxes. Without windows the boxes are empty and nothing is selected.
class ICatalogueBar
{
public:
    enum class CatalogueBox { Database, Brand, Family, Series };

    virtual ~ICatalogueBar() = default;

    // Shows or hides the bar (docked again when shown).
    virtual void ShowDatabaseBar(bool /*show*/) {}
    virtual void ClearCatalogueBox(CatalogueBox /*box*/) {}
    virtual void AddCatalogueBoxItem(CatalogueBox /*box*/, const QString& /*text*/) {}
    virtual void SelectCatalogueBoxItem(CatalogueBox /*box*/, int32_t /*index*/) {}
    // The selected item, -1 when none.
    virtual int32_t SelectedCatalogueBoxItem(CatalogueBox /*box*/) const { return -1; }
    virtual void EnableCatalogueBox(CatalogueBox /*box*/, bool /*enable*/) {}
};
