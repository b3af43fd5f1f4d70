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

// The offer's own folder, set in the order with the project name:
// "<tempFolder>/<projectName>_HTML/", numbered ("_HTML_2", ...) when that
// name is taken, as the folder is deleted with all it holds after the
// dialog. The project name is made one file-name component; an empty or
// relative tempFolder means the system's temporary folder. 0 when the folder
// was made; -1 when it could not be (the output folder is then empty or
// names no folder).
int32_t CreateHtmlFolder(const QString& tempFolder, const QString& projectName, COrderInfo& order);

// Writes "company.jpg" (once per folder), builds the calculation document
// and turns it through the stylesheet into "calculation.html" in the order's
// folder, whose path the order then keeps. 0, or -1 after a message when the
// transformation or the file failed.
int32_t PrepareHtml(const HtmlCalculationInput& input, COrderInfo& order, const CTileCountList& counts,
                    platform::UiServices& ui);

// Copies every picture the offer refers to and the offer itself, named after
// the project, into the folder, all of them replacing the earlier files
// together: when one cannot be written none is, and the earlier offer stays
// whole. A picture missing from the output folder is left out. The number
// of files not saved; each failure's text for the user is appended to
// errors with a line feed. A save of the offer into the folder that a crash
// interrupted is finished first, and the user told how (an information box
// through ui); one that cannot be finished fails this save (1).
int32_t SaveHtmlCalculation(const COrderInfo& order, const QString& targetFolder, QString& errors,
                            platform::UiServices& ui);
