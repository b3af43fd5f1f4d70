#pragma once

#include <QString>

class CQuarnDoc;
class CQuarnSettings;
class IPrinterChoice;
class ITablePrintSettings;

namespace platform {
class Clock;
class UiServices;
}

// What every budget dialog needs of the program: the dialogs and messages,
// today's date, the printouts and the settings read at export time.
struct BudgetDialogContext
{
    platform::UiServices& ui;
    const platform::Clock& clock;
    IPrinterChoice& printers;
    ITablePrintSettings& printSettings;
    // A default printer was found: the "Tisk..." buttons that depend on it.
    bool printerAvailable = true;
    // Company and the makers' section switch.
    const CQuarnSettings& settings;
    // The document's title, which names the printouts.
    QString documentTitle;
};

// The context over the document's services, settings and title.
BudgetDialogContext BudgetContextOf(CQuarnDoc& document, IPrinterChoice& printers, ITablePrintSettings& printSettings,
                                    bool printerAvailable);
