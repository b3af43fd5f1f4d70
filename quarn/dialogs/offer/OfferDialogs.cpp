/*
 * Bundles two functions for the offer: one gathers the build's inputs, the other creates the
 * dialog with a printer choice of its own. Nothing is read or created until they are called.
 */
#include "OfferDialogs.h"

#include "CDPrintHtml.h"
#include "UiPrinterChoice.h"

#include "doc/CQuarnDoc.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"
#include "AppStringIds.h"

OfferDialogs MakeOfferDialogs(platform::UiServices& ui, const CQuarnDoc& document,
                              const platform::ResourceBundle& bundle, std::function<void(const QString&)> log,
                              QWidget* parent)
{
    OfferDialogs dialogs;
    // The document is captured by reference and read at each call, so a change of its settings
    // shows in the next build; the log is copied in.
    dialogs.input = [&document, &bundle, log] {
        const CQuarnSettings::UserInfo& user = document.Settings().userInfo;
        HtmlCalculationInput input;
        input.sender.applicationName = platform::LoadStr(kStrProduct);
        input.sender.company = user.company;
        input.sender.companyLines = {user.companyInfo1, user.companyInfo2, user.companyInfo3, user.companyInfo4};
        input.sender.companyLogo = user.companyLogo;
        // Without the logo switched on the path stays unset, even if the settings hold one.
        if (user.companyLogo)
            input.logoPath = user.companyLogoPath;
        input.stylesheet = bundle.readFile(QStringLiteral("xsl/4.xsl"));
        input.defaultTilePicture = QImage::fromData(bundle.readFile(QStringLiteral("bitmaps/141.png")));
        input.log = log;
        return input;
    };
    dialogs.dialog = [&ui, parent](const HtmlCalculationRun& run) {
        return std::unique_ptr<platform::ModalDialog>(
            std::make_unique<CDPrintHtml>(ui, run, std::make_unique<UiPrinterChoice>(ui, parent), parent));
    };
    return dialogs;
}
