#pragma once

#include <QString>

// Where the brand list reads a maker's web address: the tile databases of the
// project document. An implementation reports its own database errors and
// then answers an empty text, as it does for a brand without an address.
class BrandWebAddressSource {
public:
    virtual ~BrandWebAddressSource() = default;

    // From the tile database open in the project's slot databaseIndex.
    virtual QString GetBrandWebAddress(int databaseIndex, const QString& shortName, const QString& fullName) = 0;

    // From the tile database file of that name in the database folder.
    virtual QString GetBrandWebAddressFromDb(const QString& databaseName, const QString& shortName,
                                             const QString& fullName) = 0;
};
