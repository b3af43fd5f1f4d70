#pragma once

#include "text/BrandWebAddressSource.h"

class CQuarnDoc;

// The makers' web addresses from the document's tile databases; a database
// error was shown by the document and gives an empty address.
class DocumentBrandAddresses final : public BrandWebAddressSource
{
public:
    explicit DocumentBrandAddresses(CQuarnDoc& document) : m_document(document) {}

    QString GetBrandWebAddress(int databaseIndex, const QString& shortName, const QString& fullName) override;
    QString GetBrandWebAddressFromDb(const QString& databaseName, const QString& shortName,
                                     const QString& fullName) override;

private:
    CQuarnDoc& m_document;
};
