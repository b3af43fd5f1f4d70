#pragma once

#include "CalculationXml.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

class COrderInfo;
class CTileCountList;

namespace platform {
class UiServices;
}

// What one build of the offer needs besides the order and the counts.
struct HtmlCalculationInput
{
    CalculationSender sender;
    // [User info] CompanyLogoPath: the logo fitted into "company.jpg".
    QString logoPath;
    // The offer's stylesheet (the bundle's XSL template 4).
    QByteArray stylesheet;
    QImage defaultTilePicture;
    // Fills an empty order date.
    QDate today;
    // One line into the application's log.
    std::function<void(const QString&)> log;
};

// The offer's own folder: "<tempFolder>/<projectName>_HTML/", set in the
// order with the project name. 0 when it was made now; -1 when it could not
// be made or was there already (it is used all the same).
int32_t CreateHtmlFolder(const QString& tempFolder, const QString& projectName, COrderInfo& order);

// Writes "company.jpg" (once per folder), builds the calculation document
// and turns it through the stylesheet into "calculation.html" in the order's
// folder, whose path the order then keeps. 0, or -1 after a message when the
// transformation or the file failed.
int32_t PrepareHtml(const HtmlCalculationInput& input, COrderInfo& order, const CTileCountList& counts,
                    platform::UiServices& ui);

// Copies every picture the offer refers to and the offer itself, named after
// the project, into the folder. The number of files that failed; each
// failure's reason is appended to errors with a line feed.
int32_t SaveHtmlCalculation(const COrderInfo& order, const QString& targetFolder, QString& errors);
