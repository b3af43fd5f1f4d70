#pragma once

#include <QString>

// One maker of the tiles of a budget, as the budget print lists it.
struct BrandLink {
    QString shortName;  // tl_Brand.ShortName
    QString fullName;   // tl_Brand.FullName
    QString webAddress; // tl_Brand.Internet; empty when the catalogue has none
};
