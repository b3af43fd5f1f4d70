#pragma once

#include "xml/XmlDocument.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

class COrderInfo;
class CTileCountList;

// The company logo's file name in the offer's folder; the header names it.
inline const QString kCompanyLogo = QStringLiteral("company.jpg");

// Who sends the offer, from the settings ([User info]) and the program.
struct CalculationSender
{
    // The program's name and version as the root's "quarn" attribute.
    QString applicationName;
    QString company;
    std::array<QString, 4> companyLines;
    // [User info] CompanyLogo: the header names "company.jpg".
    bool companyLogo = false;
};

// Builds the calculation document that the offer's stylesheet reads: the
// sender, the order's customer and project, one element per tile-count
// record, a price block per currency (the rows' printed prices added up, with
// the VAT), the information block and the selected previews, each as the
// order's switches ask. Writes the tile pictures (fitted into the order's
// tile-picture box) into the order's output folder, and
// defaultTilePicture as "default_tile.jpg" once for tiles whose picture does
// not load; the order's written-files list then names every picture the
// document refers to. The document is kept in memory only. 0, or -1 without
// a place for the document.
int32_t WriteCalculationXml(const CalculationSender& sender, COrderInfo& order, const CTileCountList& counts,
                            const QImage& defaultTilePicture, platform::XmlDocument* document);
