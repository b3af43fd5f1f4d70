/*
 * Passes maker address lookups on to the document's catalogue and turns its status code into plain
 * text: zero gives the address that was found, another code an empty string.
 */
#include "DocumentBrandAddresses.h"

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"

QString DocumentBrandAddresses::GetBrandWebAddress(int databaseIndex, const QString& shortName,
                                                   const QString& fullName)
{
    QString address;
    // On a nonzero code, text already written to address is dropped.
    if (m_document.Catalogue().GetBrandWebAddress(databaseIndex, shortName, fullName, address) != 0)
        return {};
    return address;
}

QString DocumentBrandAddresses::GetBrandWebAddressFromDb(const QString& databaseName, const QString& shortName,
                                                         const QString& fullName)
{
    QString address;
    if (m_document.Catalogue().GetBrandWebAddressFromDb(databaseName, shortName, fullName, address) != 0)
        return {};
    return address;
}
