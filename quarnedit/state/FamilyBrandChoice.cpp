/*
 * Turns the brand dialog's answer into an id and short name without touching the database; the
 * caller must create the brand when the id is -1.
 */
#include "FamilyBrandChoice.h"

std::optional<FamilyBrand> ChooseFamilyBrand(const IdNameList& brands, bool existing, int selected,
                                             const QString& typed)
{
    if (existing) {
        // The sign is tested before the cast: -1 as size_t would be huge.
        if (selected < 0 || static_cast<size_t>(selected) >= brands.size())
            return std::nullopt;
        return FamilyBrand{brands[selected].id, brands[selected].name};
    }
    if (typed.isEmpty())
        return std::nullopt;
    for (const IdNameEntry& brand : brands) {
        if (brand.name.compare(typed, Qt::CaseInsensitive) == 0)
            return FamilyBrand{brand.id, brand.name};
    }
    return FamilyBrand{-1, typed};
}
