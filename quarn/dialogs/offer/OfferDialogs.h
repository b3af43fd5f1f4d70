#pragma once

#include "calculation/HtmlCalculation.h"
#include "calculation/HtmlCalculationRun.h"
#include "ui/ModalDialog.h"

#include <functional>
#include <memory>

class CQuarnDoc;
class QString;
class QWidget;

namespace platform {
class ResourceBundle;
class UiServices;
}

// The offer as the program builds it: its build's inputs and its dialog.
struct OfferDialogs
{
    // The program's share of the build (its name, the stylesheet, the
    // default tile picture, the log).
    std::function<HtmlCalculationInput()> input;
    std::function<std::unique_ptr<platform::ModalDialog>(const HtmlCalculationRun&)> dialog;
};

// The offer's inputs from the document's settings and the program's bundle
// (the stylesheet "xsl/4.xsl", the default tile picture "bitmaps/141.png"),
// and the offer dialog printing through the system's print dialog. The
// objects must outlive what the functions are given to.
OfferDialogs MakeOfferDialogs(platform::UiServices& ui, const CQuarnDoc& document,
                              const platform::ResourceBundle& bundle, std::function<void(const QString&)> log,
                              QWidget* parent);
