#pragma once

#include "offer/OfferDialogs.h"

#include <cstdint>
#include <functional>

class QPrinter;
class QString;
namespace platform {
class ProcessLauncher;
}

// The program's dialogs that the output commands open, and the launcher of
// the programs that open their files; the program sets them, and a command
// whose dialog is missing is not offered.
struct OutputDialogFactories
{
    // A printer can be used (empty: printing is offered).
    std::function<bool()> printerAvailable;
    // The application's printer settings: a print dialog starts from them
    // and they keep the printer and paper it confirmed.
    std::function<void(QPrinter&)> applyPrinterSettings;
    std::function<void(const QPrinter&)> keepPrinterChoice;
    // Show the laying budget of the project, and that of the selected area.
    std::function<void()> projectBudget;
    std::function<void()> areaBudget;
    // Reads the host project's list file and shows the summed budget of its
    // projects; not 0 when the file is no valid host project.
    std::function<int32_t(const QString& listPath)> hostProjectBudget;
    OfferDialogs offer;
    // The DXF export's settings dialog; true when the user confirmed it and
    // the document's DXF settings hold what it showed.
    std::function<bool()> dxfExportSettings;
    // Opens the exported drawings; null: they are not opened.
    platform::ProcessLauncher* launcher = nullptr;
};
