#include "BudgetDialogContext.h"

#include "doc/CQuarnDoc.h"

BudgetDialogContext BudgetContextOf(CQuarnDoc& document, IPrinterChoice& printers, ITablePrintSettings& printSettings,
                                    bool printerAvailable)
{
    return {document.Ui(), document.Time(), printers, printSettings, printerAvailable, document.Settings(),
            document.Title()};
}
