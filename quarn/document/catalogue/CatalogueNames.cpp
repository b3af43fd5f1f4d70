/*
 * Sorts two parallel lists by name through a list of positions, so that each id moves with its
 * name.
 */
#include "catalogue/CatalogueNames.h"

#include <algorithm>
#include <numeric>

int32_t SortCatalogueNames(std::vector<int32_t>& ids, QStringList& names)
{
    if (static_cast<qsizetype>(ids.size()) != names.size())
        return -2;
    std::vector<size_t> order(ids.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // QString's operator< compares UTF-16 code units.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return names[qsizetype(a)] < names[qsizetype(b)]; });
    std::vector<int32_t> sortedIds;
    QStringList sortedNames;
    // Names b, B, a with ids 1, 2, 3 give the order 1, 2, 0: names B, a, b and ids 2, 3, 1.
    for (const size_t i : order) {
        sortedIds.push_back(ids[i]);
        sortedNames << names[qsizetype(i)];
    }
    ids = std::move(sortedIds);
    names = std::move(sortedNames);
    return 0;
}
