#pragma once

#include <functional>

class CQuarnDoc;
class QString;
class QWidget;
struct ViewDialogFactories;

namespace platform {
class ResourceBundle;
class UiServices;
}

// Gives the view the offer: its build's inputs from the document's
// settings and the program's bundle (the stylesheet "xsl/4.xsl", the
// default tile picture "bitmaps/141.png"), and the offer dialog printing
// through the system's print dialog. The objects must outlive the view.
void AddOfferDialogs(ViewDialogFactories& dialogs, platform::UiServices& ui, const CQuarnDoc& document,
                     const platform::ResourceBundle& bundle, std::function<void(const QString&)> log,
                     QWidget* parent);
