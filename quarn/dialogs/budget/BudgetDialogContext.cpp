/*
 * Bundles a document's services, settings and title for the budget dialogs; the referenced objects
 * must outlive the context, while the title is its own QString.
 */
#include "BudgetDialogContext.h"

#include "doc/CQuarnDoc.h"

#include <utility>

BudgetDialogContext BudgetContextOf(CQuarnDoc& document, IPrinterChoice& printers, ITablePrintSettings& printSettings,
                                    bool printerAvailable)
{
    const CQuarnSettings& settings = std::as_const(document).Settings();
    return {document.Ui(), document.Time(), printers, printSettings, printerAvailable, settings, document.Title()};
}
